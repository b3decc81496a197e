// The drive box, directory list, file list and filter box: small controls on
// the file system that link to one another (drive box -> directory list ->
// file list <- filter box).
//
// Directories are full ANSI paths without a trailing '/'; the root is "/".
// Names cross into ANSI through AnsiFileName: a file, directory or volume
// whose native name the code page cannot represent is not listed, so that no
// line can name another file than the one it shows.  Hidden entries (names
// beginning with '.') are not listed either.  A directory that cannot be read
// lists nothing and raises nothing.
//
// The user's choice of a directory (a double click or Enter on a line of the
// directory list, a drive chosen in the drive box) makes it the process's
// current directory; the program's SetDirectory and SetDrive do not.
#pragma once

#include "ListControls.h"

#include <QPointer>
#include <QRegularExpression>

#include <string>
#include <vector>

namespace glimmerand {

class TDirectoryListBox;
class TFileListBox;

// The process's current directory in ANSI, or the nearest directory above it
// whose name the code page can represent ("/" when there is none).
std::string CurrentAnsiDirectory();

// ---- Drive box ------------------------------------------------------------------
// The volumes: the root and the mounted file systems, each shown by its mount
// point (and its label in brackets when it has one).
class TDriveComboBox : public TComboBox {
  Q_OBJECT
public:
  explicit TDriveComboBox(QWidget* parent = nullptr);

  // The mount point of the chosen volume ("/" for the root).
  std::string Drive() const;
  // Chooses the volume that holds path ("/" or any path on the root gives the
  // root).  When that is another volume, the linked directory list goes to its
  // top directory.  Runs no handler.
  void SetDrive(const std::string& path);

  // The directory list follows the user's choice of a volume; the box shows
  // the volume of the list's directory.
  void SetDirList(TDirectoryListBox* list);
  TDirectoryListBox* DirList() const { return DirListLink; }

  // Reads the mounted volumes again (also done when the list opens).
  void UpdateDrives();
  // The mount points listed, in the order shown.
  const std::vector<std::string>& MountPoints() const { return Volumes; }

  void showPopup() override;

protected:
  void UserChanged() override;

private:
  friend class TDirectoryListBox;
  // Selects the volume that holds a directory, without handlers.
  void ShowVolumeOf(const std::string& directory);
  int VolumeIndexOf(const std::string& path) const;
  std::vector<std::string> Volumes;
  QPointer<TDirectoryListBox> DirListLink;
};

// ---- Directory list ---------------------------------------------------------------
// The chain of directories from the root to the current directory, each
// indented below its parent with an open folder, then the current
// directory's subdirectories with closed folders, sorted as the user reads
// them.  The current directory's line is selected.
class TDirectoryListBox : public TListBox {
  Q_OBJECT
public:
  explicit TDirectoryListBox(QWidget* parent = nullptr);

  // Starts at the process's current directory.
  std::string Directory() const { return DirectoryValue; }
  // Shows path (a relative path counts from the current directory); a path
  // that is no existing directory shows the nearest directory above it that
  // exists.  Updates the linked file list and drive box and runs OnChange when
  // the directory changed.
  void SetDirectory(const std::string& path);
  // The full path of a line.
  std::string ItemPath(int index) const;
  // Reads the subdirectories again.
  void Update();

  void SetFileList(TFileListBox* list);
  TFileListBox* FileList() const { return FileListLink; }

  // The directory changed (by the program or by the user).
  std::function<void()> OnChange;

protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool UserKey(QKeyEvent* event) override;

private:
  friend class TDriveComboBox;
  // The user chose a directory: it is shown and becomes the current directory.
  void Choose(const std::string& path);
  void ReadLines();
  std::string DirectoryValue;
  QPointer<TFileListBox> FileListLink;
  QPointer<TDriveComboBox> DriveBox;
};

// ---- File list --------------------------------------------------------------------
// The names (without directory) of the directory's files that match the mask,
// sorted as the user reads them.  The mask holds patterns with '*' and '?'
// separated by ';', matched without regard to letter case; "*.*" and "*"
// match every file.
class TFileListBox : public TListBox {
  Q_OBJECT
public:
  explicit TFileListBox(QWidget* parent = nullptr);

  // Starts at the process's current directory.
  std::string Directory() const { return DirectoryValue; }
  void SetDirectory(const std::string& path);  // reads the files again
  std::string Mask() const { return MaskValue; }
  void SetMask(const std::string& mask);  // reads the files again
  // Reads the files again; the selected name stays selected while it is listed.
  void Update();

  // The full path of the selected file; empty when none is selected.
  std::string FileName() const;
  // Selects the listed file of that name; a path with a directory makes that
  // the list's directory first.  Selects nothing when no such file is listed.
  void SetFileName(const std::string& fileName);
  // The full path of the listed file at index.
  std::string FullPath(int index) const;

  // The files were read again (by whatever cause), or the user changed the
  // selection.
  std::function<void()> OnChange;

protected:
  void UserSelected() override;

private:
  void ReadFiles();
  bool Matches(const QString& name) const;
  std::string DirectoryValue;
  std::string MaskValue = "*.*";
  std::vector<QRegularExpression> Patterns;
  bool MatchesAll = true;
  int LastSelected = -1;
};

// ---- Filter box ----------------------------------------------------------------------
// The entries of a filter "Description|mask|Description|mask|..."; the user's
// choice of an entry becomes the linked file list's mask.
class TFilterComboBox : public TComboBox {
  Q_OBJECT
public:
  explicit TFilterComboBox(QWidget* parent = nullptr);

  std::string Filter() const { return FilterValue; }
  // Lists the descriptions and selects the first entry.
  void SetFilter(const std::string& filter);
  // The chosen entry's mask; "*.*" when none is chosen.
  std::string Mask() const;
  // The list takes the chosen entry's mask now and at each choice of the user.
  void SetFileList(TFileListBox* list);
  TFileListBox* FileList() const { return FileListLink; }

protected:
  void UserChanged() override;

private:
  std::string FilterValue;
  std::vector<std::string> Masks;
  QPointer<TFileListBox> FileListLink;
};

}  // namespace glimmerand
