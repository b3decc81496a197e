// The directory window: a small modal window in which the user chooses a
// drive and a directory.  One instance lives as long as the program and keeps
// the directory last shown between uses.
#pragma once

#include "FormBase.h"

#include <string>

namespace glimmerand {

class TButton;
class TDirectoryListBox;
class TDriveComboBox;
class TLabel;

class Tfm_SelectdirectoryWindow : public TForm {
  Q_OBJECT
public:
  // Created hidden, centred on the screen, on the process's current directory.
  explicit Tfm_SelectdirectoryWindow(QWidget* owner = nullptr);

  TLabel* LabelHint;
  TLabel* LabelDrive;
  TDriveComboBox* DriveComboBoxDrive;
  TLabel* LabelDirectories;
  TDirectoryListBox* DirectoryListBox;
  TButton* bt_Ok;
  TButton* bt_Cancel;

  // The list shows path; an empty path leaves it as it is.  A directory that
  // no longer exists shows the nearest directory above it that does.
  void SetDirectory(const std::string& path);
  // The directory shown, as a full path without a trailing '/' (the root is "/").
  std::string GetDirectory() const;

  // Trims the client area to 10 pixels beyond the Cancel button.
  void FormCreate();
};

// The program's one directory window, made at start-up.
extern Tfm_SelectdirectoryWindow* fm_SelectdirectoryWindow;

}  // namespace glimmerand
