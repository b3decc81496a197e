/*
 * Builds the window's controls in code and passes the directory in and out through the list box;
 * no copy is kept here. GetDirectory takes no account of how the window was closed, so a caller
 * has to look at the modal result before using the path.
 */
#include "selectdirectorywindow.h"

#include "Accessibility.h"
#include "Controls.h"
#include "Dialogs.h"
#include "FileCtrls.h"

namespace glimmerand {

Tfm_SelectdirectoryWindow* fm_SelectdirectoryWindow = nullptr;

Tfm_SelectdirectoryWindow::Tfm_SelectdirectoryWindow(QWidget* owner) : TForm(owner) {
  setObjectName(QStringLiteral("fm_SelectdirectoryWindow"));
  SetCaption("Directory selection");
  SetClientSize(400, 380);

  LabelHint = Make<TLabel>(this, "LabelHint", 8, 8, 377, 13,
                           "Select a drive and a directory, click on ok to confirm your choice.");
  LabelDrive = Make<TLabel>(this, "LabelDrive", 8, 32, 30, 13, "Drive:");
  DriveComboBoxDrive = Make<TDriveComboBox>(this, "DriveComboBoxDrive", 8, 48, 377, 21);
  LabelDirectories = Make<TLabel>(this, "LabelDirectories", 8, 78, 56, 13, "Directories:");
  DirectoryListBox = Make<TDirectoryListBox>(this, "DirectoryListBox", 8, 94, 377, 225);
  DriveComboBoxDrive->SetDirList(DirectoryListBox);
  bt_Ok = Make<TButton>(this, "bt_Ok", 229, 328, 75, 25, "&Ok");
  bt_Ok->ModalResult = mrOk;
  bt_Cancel = Make<TButton>(this, "bt_Cancel", 310, 328, 75, 25, "&Cancel");
  bt_Cancel->ModalResult = mrCancel;
  NameFieldsByTheirLabels({{LabelDrive, DriveComboBoxDrive}, {LabelDirectories, DirectoryListBox}});

  // The handler is set before Create() and the window is centred last, because FormCreate changes
  // the size that the centring has to go by.
  OnCreate = [this] { FormCreate(); };
  Create();
  CenterOnScreen();
}

void Tfm_SelectdirectoryWindow::FormCreate() {
  // With Cancel at 310, 328 and 75 by 25 in size, the client area becomes 395 by 363.
  SetClientWidth(bt_Cancel->x() + bt_Cancel->width() + 10);
  SetClientHeight(bt_Cancel->y() + bt_Cancel->height() + 10);
}

void Tfm_SelectdirectoryWindow::SetDirectory(const std::string& path) {
  if (path.empty()) return;
  DirectoryListBox->SetDirectory(path);
}

std::string Tfm_SelectdirectoryWindow::GetDirectory() const {
  return DirectoryListBox->Directory();
}

}  // namespace glimmerand
