/*
 * Fills four linked controls from the disk and passes each change along the links. The directory
 * list is the hub: its SetDirectory settles on an existing directory, rebuilds its lines, then
 * updates the file list and the drive box. The filter box pushes only a mask into the file list,
 * which rereads its directory for each new mask or directory. User actions on directories and
 * drives go through Choose, which adds the change of the process's directory to what SetDirectory
 * does. Combo entries and their mount points or masks sit in parallel vectors, so both must be
 * rebuilt together.
 */
#include "FileCtrls.h"

#include "AnsiCodePage.h"
#include "AnsiStrings.h"
#include "Forms.h"
#include "SysUtils.h"

#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStorageInfo>
#include <QStyle>
#include <QStyledItemDelegate>

#include <unistd.h>

#include <algorithm>

namespace glimmerand {

namespace {

// Item data of a directory line: its full path as ANSI bytes, and under LevelRole its depth, 0 for
// the root. ReadLines writes both, ItemPath reads the path and the delegate reads the depth.
constexpr int PathRole = Qt::UserRole + 2;
constexpr int LevelRole = Qt::UserRole + 3;
constexpr int IndentPixels = 10;

QString NativeQString(const std::string& ansiPath) {
  return QString::fromUtf8(NativeFileName(ansiPath));
}

// The ANSI names of a directory's entries of one kind, sorted as the user
// reads them; names the code page cannot represent are left out.
std::vector<std::string> AnsiEntries(const std::string& directory, QDir::Filters kind,
                                     const std::function<bool(const QString&)>& wanted = {}) {
  std::vector<std::string> names;
  // QDir takes an empty path as the current directory, so without this return an empty name would
  // list the wrong files.
  if (directory.empty()) return names;
  const QStringList entries =
      QDir(NativeQString(directory)).entryList(kind | QDir::NoDotAndDotDot, QDir::NoSort);
  for (const QString& entry : entries) {
    // The filter sees the native name, before the conversion to ANSI.
    if (wanted && !wanted(entry)) continue;
    std::string ansi;
    if (AnsiFileName(entry.toUtf8().toStdString(), ansi)) names.push_back(std::move(ansi));
  }
  AnsiSortText(names);
  return names;
}

std::string JoinPath(const std::string& directory, const std::string& name) {
  return IncludeTrailingPathDelimiter(directory) + name;
}

// A full path without a trailing delimiter; the root stays "/".
std::string NormalDirectory(const std::string& path) {
  // Expansion comes first, so relative and absolute spellings of a directory end in one form that
  // can be compared with ==.
  return ExcludeTrailingPathDelimiter(ExpandFileName(path));
}

// Indents each line of the directory list by its depth.
class TIndentDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem shifted(option);
    // Only the left edge moves, so the right edge stays in place and the line narrows. At level 3
    // the line starts 30 pixels further right.
    shifted.rect.setLeft(option.rect.left() + Indent(index));
    QStyledItemDelegate::paint(painter, shifted, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Adds the width that paint takes away; otherwise deep lines would be measured too narrow and
    // their text cut short.
    return QStyledItemDelegate::sizeHint(option, index) + QSize(Indent(index), 0);
  }

private:
  static int Indent(const QModelIndex& index) {
    return index.data(LevelRole).toInt() * IndentPixels;
  }
};

}  // namespace

std::string CurrentAnsiDirectory() {
  std::vector<char> buffer(4096);
  if (!::getcwd(buffer.data(), buffer.size())) return "/";
  std::string native = buffer.data();
  std::string ansi;
  // Drops one trailing component at a time until the rest converts: if only "c" in "/a/b/c" has no
  // ANSI form, the result is "/a/b". A slash at position 0 means that only the root is left.
  while (!AnsiFileName(native, ansi)) {
    const std::size_t slash = native.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return "/";
    native.resize(slash);
  }
  return ExcludeTrailingPathDelimiter(ansi);
}

// ---- Drive box --------------------------------------------------------------------

TDriveComboBox::TDriveComboBox(QWidget* parent) : TComboBox(parent) {
  SetStyle(csDropDownList);
  // The volumes must be read before ShowVolumeOf can search them.
  UpdateDrives();
  ShowVolumeOf(CurrentAnsiDirectory());
}

std::string TDriveComboBox::Drive() const {
  const int index = ItemIndex();
  return index >= 0 ? Volumes[static_cast<std::size_t>(index)] : std::string("/");
}

void TDriveComboBox::UpdateDrives() {
  // The choice is remembered by mount point, not by index, because a volume mounted or removed
  // meanwhile shifts the indexes.
  const std::string chosen = ItemIndex() >= 0 ? Drive() : std::string();
  std::vector<std::pair<std::string, std::string>> others;  // mount point, label
  std::string rootLabel;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady()) continue;
    std::string point;
    if (!AnsiFileName(volume.rootPath().toUtf8().toStdString(), point)) continue;
    const std::string label = QStringToAnsi(volume.name());
    // The root is kept out of the list and only its label is noted. It is put in front after the
    // sort, so it is entry 0 even when the system does not report it. Of several volumes on one
    // mount point, the first reported is kept.
    if (point == "/") {
      rootLabel = label;
    } else if (DirectoryExists(point) &&
               std::none_of(others.begin(), others.end(),
                            [&](const auto& other) { return other.first == point; })) {
      others.emplace_back(point, label);
    }
  }
  std::stable_sort(others.begin(), others.end(), [](const auto& a, const auto& b) {
    return AnsiCompareText(a.first, b.first) < 0;
  });
  others.insert(others.begin(), {"/", rootLabel});
  Clear();
  Volumes.clear();
  for (const auto& [point, label] : others) {
    Volumes.push_back(point);
    Add(label.empty() ? point : point + " [" + label + "]");
  }
  // A volume that has gone is not found, and nothing is selected in its place here.
  const auto kept = std::find(Volumes.begin(), Volumes.end(), chosen);
  if (kept != Volumes.end()) SetItemIndex(static_cast<int>(kept - Volumes.begin()));
}

// Finds the longest mount point that is path itself or a directory above it. The character after
// the prefix must be a delimiter: "/mnt/data" (9 characters) holds "/mnt/data/x" and wins over
// "/", but it does not hold "/mnt/data2", where character 9 is '2'. As "/" holds every path, -1
// comes back only when no volumes are listed.
int TDriveComboBox::VolumeIndexOf(const std::string& path) const {
  int best = -1;
  std::size_t bestLength = 0;
  for (std::size_t i = 0; i < Volumes.size(); ++i) {
    const std::string& point = Volumes[i];
    const bool holds = point == "/" || path == point ||
                       (path.size() > point.size() && path.compare(0, point.size(), point) == 0 &&
                        path[point.size()] == PathDelim);
    if (holds && (best < 0 || point.size() > bestLength)) {
      best = static_cast<int>(i);
      bestLength = point.size();
    }
  }
  return best;
}

void TDriveComboBox::ShowVolumeOf(const std::string& directory) {
  SetItemIndex(VolumeIndexOf(directory));
}

void TDriveComboBox::SetDrive(const std::string& path) {
  const int index = VolumeIndexOf(NormalDirectory(path));
  // A path on the volume already chosen leaves the directory list where it is, rather than sending
  // it to the top.
  if (index < 0 || index == ItemIndex()) return;
  SetItemIndex(index);
  if (DirListLink) DirListLink->SetDirectory(Volumes[static_cast<std::size_t>(index)]);
}

void TDriveComboBox::SetDirList(TDirectoryListBox* list) {
  DirListLink = list;
  if (!list) return;
  // The link runs both ways: the list needs the box to show the new volume when its directory
  // changes.
  list->DriveBox = this;
  ShowVolumeOf(list->Directory());
}

void TDriveComboBox::showPopup() {
  HandleEvent([&] { UpdateDrives(); });
  TComboBox::showPopup();
}

void TDriveComboBox::UserChanged() {
  // Choose rather than SetDirectory, since this is the user's choice and must also move the
  // process's current directory.
  if (DirListLink && ItemIndex() >= 0) DirListLink->Choose(Drive());
  TComboBox::UserChanged();
}

// ---- Directory list -------------------------------------------------------------------

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : TListBox(parent) {
  // An item view does not own its delegate, so the list is made its parent to have it deleted.
  setItemDelegate(new TIndentDelegate(this));
  DirectoryValue = CurrentAnsiDirectory();
  ReadLines();
}

void TDirectoryListBox::ReadLines() {
  Clear();
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  auto addLine = [&](const std::string& text, const std::string& path, int level,
                     const QIcon& icon) {
    QListWidgetItem* line = item(Add(text));
    // Kept as raw bytes so that the ANSI path comes back from ItemPath unchanged, without a
    // conversion through QString.
    line->setData(PathRole, QByteArray(path.data(), static_cast<qsizetype>(path.size())));
    line->setData(LevelRole, level);
    line->setIcon(icon);
  };
  // The chain from the root down to the directory.
  addLine("/", "/", 0, open);
  int level = 0;
  std::size_t start = 1;
  // For "/usr/lib" this adds "usr" with path "/usr" at level 1, then "lib" with path "/usr/lib" at
  // level 2; subdirectories follow at level 3. For "/" the loop does not run.
  while (start < DirectoryValue.size()) {
    std::size_t end = DirectoryValue.find(PathDelim, start);
    if (end == std::string::npos) end = DirectoryValue.size();
    addLine(DirectoryValue.substr(start, end - start), DirectoryValue.substr(0, end), ++level,
            open);
    start = end + 1;
  }
  // Taken before the subdirectories are added, while the last line is still the directory itself.
  const int current = Count() - 1;
  for (const std::string& name : AnsiEntries(DirectoryValue, QDir::Dirs))
    addLine(name, JoinPath(DirectoryValue, name), level + 1, closed);
  SetItemIndex(current);
}

std::string TDirectoryListBox::ItemPath(int index) const {
  // Must come before the next line, because item() returns null for a row that does not exist.
  Item(index);  // the index check
  return item(index)->data(PathRole).toByteArray().toStdString();
}

void TDirectoryListBox::Update() { ReadLines(); }

void TDirectoryListBox::SetDirectory(const std::string& path) {
  std::string directory = NormalDirectory(path);
  while (directory != "/" && !DirectoryExists(directory)) directory = ExtractFileDir(directory);
  // With no change of directory only the lines are read again; the linked controls and OnChange
  // are left alone.
  if (directory == DirectoryValue) {
    ReadLines();
    return;
  }
  DirectoryValue = directory;
  ReadLines();
  if (FileListLink) FileListLink->SetDirectory(DirectoryValue);
  // ShowVolumeOf only moves the selection. SetDrive would call back into SetDirectory and send the
  // list to the volume's top. OnChange comes last, so its handler finds the linked controls
  // already up to date.
  if (DriveBox) DriveBox->ShowVolumeOf(DirectoryValue);
  if (OnChange) OnChange();
}

void TDirectoryListBox::SetFileList(TFileListBox* list) {
  FileListLink = list;
  if (list) list->SetDirectory(DirectoryValue);
}

void TDirectoryListBox::Choose(const std::string& path) {
  // SetDirectory may settle on a directory above path, so chdir below uses DirectoryValue, the one
  // shown. OnChange has already run by then, and its handler still sees the old current directory.
  SetDirectory(path);
  // A directory that cannot be entered stays shown, and the current
  // directory stays where it was.
  if (::chdir(NativeFileName(DirectoryValue).c_str()) != 0) return;
}

void TDirectoryListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  TListBox::mouseDoubleClickEvent(event);
  HandleEvent([&] {
    if (event->button() == Qt::LeftButton && ItemIndex() >= 0) Choose(ItemPath(ItemIndex()));
  });
}

bool TDirectoryListBox::UserKey(QKeyEvent* event) {
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
  if (ItemIndex() >= 0) Choose(ItemPath(ItemIndex()));
  // Enter counts as handled even when no line is selected.
  return true;
}

// ---- File list ----------------------------------------------------------------------------

TFileListBox::TFileListBox(QWidget* parent) : TListBox(parent) {
  DirectoryValue = CurrentAnsiDirectory();
  ReadFiles();
}

void TFileListBox::SetDirectory(const std::string& path) {
  // Existence is not checked here; a missing directory gives an empty list.
  DirectoryValue = NormalDirectory(path);
  ReadFiles();
}

// Compiles the mask once, for use on every name. "*.txt; *.md" gives two patterns, as blanks
// around a part are trimmed. "*.*" needs the MatchesAll flag because as a pattern it would demand
// a dot and miss "README". An empty mask leaves no pattern and no flag, so it lists nothing.
void TFileListBox::SetMask(const std::string& mask) {
  MaskValue = mask;
  Patterns.clear();
  MatchesAll = false;
  const QString patterns = AnsiToQString(mask);
  for (const QString& part : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString pattern = part.trimmed();
    if (pattern == QLatin1String("*") || pattern == QLatin1String("*.*")) MatchesAll = true;
    else if (!pattern.isEmpty())
      Patterns.emplace_back(QRegularExpression::wildcardToRegularExpression(pattern),
                            QRegularExpression::CaseInsensitiveOption);
  }
  ReadFiles();
}

bool TFileListBox::Matches(const QString& name) const {
  if (MatchesAll) return true;
  return std::any_of(Patterns.begin(), Patterns.end(), [&](const QRegularExpression& pattern) {
    return pattern.match(name).hasMatch();
  });
}

void TFileListBox::Update() { ReadFiles(); }

// Rebuilds the list and restores the selection by name, since indexes may have shifted. OnChange
// runs even when the names are the same as before, so a handler that always calls Update, SetMask
// or SetDirectory on this list would recurse without end.
void TFileListBox::ReadFiles() {
  const std::string selected = ItemIndex() >= 0 ? Item(ItemIndex()) : std::string();
  Clear();
  for (const std::string& name :
       AnsiEntries(DirectoryValue, QDir::Files, [this](const QString& n) { return Matches(n); }))
    Add(name);
  if (!selected.empty()) {
    const std::vector<std::string> names = Items();
    const auto kept = std::find(names.begin(), names.end(), selected);
    if (kept != names.end()) SetItemIndex(static_cast<int>(kept - names.begin()));
  }
  LastSelected = ItemIndex();
  if (OnChange) OnChange();
}

std::string TFileListBox::FullPath(int index) const {
  return JoinPath(DirectoryValue, Item(index));
}

std::string TFileListBox::FileName() const {
  const int index = ItemIndex();
  return index >= 0 ? FullPath(index) : std::string();
}

void TFileListBox::SetFileName(const std::string& fileName) {
  // A bare name is looked up in the present directory. The comparison avoids a second read, and
  // its OnChange, when the path already lies there.
  if (!ExtractFilePath(fileName).empty() &&
      NormalDirectory(ExtractFileDir(fileName)) != DirectoryValue)
    SetDirectory(ExtractFileDir(fileName));
  const std::string name = ExtractFileName(fileName);
  const std::vector<std::string> names = Items();
  const auto exact = std::find(names.begin(), names.end(), name);
  // An exact match goes first, so that among names differing only in letter case the one asked for
  // is selected; IndexOf decides only when there is none.
  SetItemIndex(exact != names.end() ? static_cast<int>(exact - names.begin()) : IndexOf(name));
  LastSelected = ItemIndex();
}

void TFileListBox::UserSelected() {
  TListBox::UserSelected();
  // LastSelected also follows selections made by the program, so choosing the same line again is
  // not reported as a change.
  if (ItemIndex() == LastSelected) return;
  LastSelected = ItemIndex();
  if (OnChange) OnChange();
}

// ---- Filter box -----------------------------------------------------------------------------

TFilterComboBox::TFilterComboBox(QWidget* parent) : TComboBox(parent) {
  SetStyle(csDropDownList);
  SetFilter("All files (*.*)|*.*");
}

void TFilterComboBox::SetFilter(const std::string& filter) {
  FilterValue = filter;
  Clear();
  Masks.clear();
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The <= lets a filter that ends in '|' yield a last empty part. Parts are then taken in pairs
  // and an odd one is dropped: "Text|*.txt|" gives three parts and one entry. An empty filter
  // gives no entry, and Mask falls back to "*.*".
  while (start <= filter.size()) {
    std::size_t end = filter.find('|', start);
    if (end == std::string::npos) end = filter.size();
    parts.push_back(filter.substr(start, end - start));
    start = end + 1;
  }
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    Add(parts[i]);
    Masks.push_back(parts[i + 1]);
  }
  // The selection must be set before Mask is read for the linked list.
  SetItemIndex(Count() > 0 ? 0 : -1);
  if (FileListLink) FileListLink->SetMask(Mask());
}

std::string TFilterComboBox::Mask() const {
  const int index = ItemIndex();
  return index >= 0 ? Masks[static_cast<std::size_t>(index)] : std::string("*.*");
}

void TFilterComboBox::SetFileList(TFileListBox* list) {
  FileListLink = list;
  if (list) list->SetMask(Mask());
}

void TFilterComboBox::UserChanged() {
  if (FileListLink) FileListLink->SetMask(Mask());
  TComboBox::UserChanged();
}

}  // namespace glimmerand
