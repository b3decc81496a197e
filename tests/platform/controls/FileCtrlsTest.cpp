#include "AnsiStrings.h"
#include "FileCtrls.h"
#include "SysUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace glimmerand;
using glimmerand::test::TempDir;
using glimmerand::test::WriteWholeFile;

namespace {

using Lines = std::vector<std::string>;

const char* const PhotoMask = "*.bmp;*.dib;*.gif;*.jif;*.jpg;*.rle;*.tga;*.pcx";
// Native (UTF-8) names: one the code page holds (é), and Cyrillic, which it does not.
const char* const NativeCafe = "caf\xC3\xA9.jpg";
const char* const AnsiCafe = "caf\xE9.jpg";
const char* const NativePhoto = "\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE";

std::string Cwd() {
  char buffer[4096];
  return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// A directory with pictures, other files and subdirectories; the current
// directory comes back after each test.
struct Tree {
  TempDir Dir;
  std::string Root;  // ANSI
  std::string SavedCwd = Cwd();

  Tree() {
    EXPECT_TRUE(AnsiFileName(Dir.Path(), Root));
    for (const char* name :
         {"b.JPG", "a.jpg", "c.bmp", "d.txt", ".hidden.jpg", "Zeta.Gif", "x.jpeg", NativeCafe})
      WriteWholeFile(Dir.File(name), "x");
    WriteWholeFile(Dir.File(std::string(NativePhoto) + ".jpg"), "x");
    for (const char* name : {"sub.jpg", "alpha", "Beta", ".git", NativePhoto})
      ::mkdir(Dir.File(name).c_str(), 0755);
    ::mkdir(Dir.File("alpha/deeper").c_str(), 0755);
  }
  ~Tree() {
    if (::chdir(SavedCwd.c_str()) != 0) ADD_FAILURE() << "cannot return to " << SavedCwd;
  }
  std::string Path(const std::string& ansiName) const { return Root + "/" + ansiName; }
};

Lines Sorted(Lines lines) {
  AnsiSortText(lines);
  return lines;
}

}  // namespace

TEST(FileListBox, TheMaskPicksTheFilesWithoutRegardToCaseSortedAsTheUserReadsThem) {
  Tree t;
  TFileListBox list;
  list.SetDirectory(t.Root);
  struct Case {
    const char* mask;
    Lines files;
  };
  const Case cases[] = {
      {"*.jpg", {"a.jpg", "b.JPG", AnsiCafe}},
      {PhotoMask, {"a.jpg", "b.JPG", "c.bmp", AnsiCafe, "Zeta.Gif"}},
      {"*.bmp; *.GIF", {"c.bmp", "Zeta.Gif"}},
      {"?.jpg", {"a.jpg", "b.JPG"}},
      {"*.*", {"a.jpg", "b.JPG", "c.bmp", AnsiCafe, "d.txt", "x.jpeg", "Zeta.Gif"}},
      {"*", {"a.jpg", "b.JPG", "c.bmp", AnsiCafe, "d.txt", "x.jpeg", "Zeta.Gif"}},
      {"*.qal", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    list.SetMask(c.mask);
    EXPECT_EQ(list.Mask(), c.mask);
    // No directories, no hidden files, no name the code page cannot hold.
    EXPECT_EQ(list.Items(), Sorted(c.files));
  }
  list.SetMask("*.jpg");
  EXPECT_EQ(list.Items().front(), "a.jpg");  // a before b whatever the case
}

TEST(FileListBox, TheFullPathOfAListedNameOpensThatFile) {
  Tree t;
  TFileListBox list;
  list.SetDirectory(t.Root + "/");
  EXPECT_EQ(list.Directory(), t.Root);
  list.SetMask("*.jpg");
  EXPECT_EQ(list.FileName(), "");
  list.SetFileName(AnsiCafe);
  EXPECT_EQ(list.FileName(), t.Path(AnsiCafe));
  EXPECT_TRUE(FileExists(list.FileName()));
  EXPECT_EQ(NativeFileName(list.FileName()), t.Dir.File(NativeCafe));
  list.SetFileName(t.Path("B.jpg"));  // a listed name in other letter case
  EXPECT_EQ(list.FileName(), t.Path("b.JPG"));
  list.SetFileName("missing.jpg");
  EXPECT_EQ(list.ItemIndex(), -1);
  // At the root a name follows the single '/'.
  list.SetDirectory("/");
  EXPECT_EQ(list.Directory(), "/");
  list.Add("x");
  EXPECT_EQ(list.FullPath(list.Count() - 1), "/x");
}

TEST(FileListBox, ADirectoryThatCannotBeReadListsNothingAndRaisesNothing) {
  Tree t;
  TFileListBox list;
  int changes = 0;
  list.OnChange = [&] { ++changes; };
  for (const std::string& path :
       {t.Path("gone"), t.Path("a.jpg"), std::string("/proc/self/no such")}) {
    SCOPED_TRACE(path);
    EXPECT_NO_THROW(list.SetDirectory(path));
    EXPECT_EQ(list.Count(), 0);
  }
  EXPECT_EQ(changes, 3);
  if (::geteuid() != 0) {  // the superuser reads a directory whatever its mode
    ASSERT_EQ(::chmod(t.Dir.File("alpha").c_str(), 0), 0);
    WriteWholeFile(t.Dir.File("alpha/inside.jpg"), "");
    list.SetDirectory(t.Path("alpha"));
    EXPECT_EQ(list.Count(), 0);
    ::chmod(t.Dir.File("alpha").c_str(), 0755);
  }
}

TEST(FileListBox, ChangeRunsWhenTheFilesAreReadAgainAndWhenTheUserChangesTheSelection) {
  Tree t;
  QWidget window;
  auto* list = new TFileListBox(&window);
  list->setGeometry(0, 0, 200, 200);
  window.show();
  int changes = 0, clicks = 0;
  list->OnChange = [&] { ++changes; };
  list->OnClick = [&] { ++clicks; };
  list->SetDirectory(t.Root);
  list->SetMask("*.jpg");
  EXPECT_EQ(changes, 2);
  list->SetFileName("b.JPG");  // the program's selection
  list->SetItemIndex(0);
  EXPECT_EQ(changes, 2);
  list->Update();  // read again: the selected name stays selected
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(list->FileName(), t.Path("a.jpg"));

  const QPoint second = list->visualItemRect(list->item(1)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(clicks, 1);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);  // the same line
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(clicks, 2);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(list->FileName(), t.Path(AnsiCafe));
  EXPECT_EQ(changes, 5);
}

TEST(DirectoryListBox, ShowsTheChainAndTheSubdirectoriesTheCodePageCanHold) {
  Tree t;
  TDirectoryListBox list;
  list.SetDirectory(t.Root);
  Lines expected = {"/"};
  for (std::size_t start = 1; start < t.Root.size();) {
    std::size_t end = std::min(t.Root.find('/', start), t.Root.size());
    expected.push_back(t.Root.substr(start, end - start));
    start = end + 1;
  }
  const int current = static_cast<int>(expected.size()) - 1;
  for (const std::string& name : Sorted({"alpha", "Beta", "sub.jpg"})) expected.push_back(name);
  EXPECT_EQ(list.Items(), expected);
  EXPECT_EQ(list.ItemIndex(), current);
  EXPECT_EQ(list.ItemPath(0), "/");
  EXPECT_EQ(list.ItemPath(current), t.Root);
  EXPECT_EQ(list.ItemPath(current + 1), t.Path("alpha"));
  EXPECT_EQ(list.ItemPath(current - 1), ExtractFileDir(t.Root));

  list.SetDirectory("/");
  EXPECT_EQ(list.Directory(), "/");
  EXPECT_EQ(list.Item(0), "/");
  EXPECT_EQ(list.ItemIndex(), 0);
}

TEST(DirectoryListBox, TheProgramsDirectoryFallsBackToTheNearestExistingOneAndStaysOutOfTheCwd) {
  Tree t;
  TDirectoryListBox dirs;
  TFileListBox files;
  dirs.SetFileList(&files);
  int changes = 0;
  dirs.OnChange = [&] { ++changes; };
  const std::string before = Cwd();
  dirs.SetDirectory(t.Path("alpha/gone/deeper"));
  EXPECT_EQ(dirs.Directory(), t.Path("alpha"));
  EXPECT_EQ(files.Directory(), t.Path("alpha"));
  EXPECT_EQ(changes, 1);
  dirs.SetDirectory(t.Path("alpha/"));  // the same directory
  EXPECT_EQ(changes, 1);
  dirs.SetDirectory(t.Root);
  EXPECT_EQ(files.Items(),
            Sorted({"a.jpg", "b.JPG", "c.bmp", AnsiCafe, "d.txt", "x.jpeg", "Zeta.Gif"}));
  EXPECT_EQ(Cwd(), before);
}

TEST(DirectoryListBox, TheUsersChoiceBecomesTheCurrentDirectory) {
  Tree t;
  QWidget window;
  auto* dirs = new TDirectoryListBox(&window);
  dirs->setGeometry(0, 0, 300, 400);
  auto* files = new TFileListBox(&window);
  dirs->SetFileList(files);
  dirs->SetDirectory(t.Root);
  window.show();
  int changes = 0;
  dirs->OnChange = [&] { ++changes; };
  const int alpha = dirs->IndexOf("alpha");
  ASSERT_GE(alpha, 0);
  QTest::mouseDClick(dirs->viewport(), Qt::LeftButton, {},
                     dirs->visualItemRect(dirs->item(alpha)).center());
  EXPECT_EQ(dirs->Directory(), t.Path("alpha"));
  EXPECT_EQ(files->Directory(), t.Path("alpha"));
  EXPECT_EQ(Cwd(), t.Dir.File("alpha"));
  EXPECT_EQ(changes, 1);
  // Enter on a line of the chain goes up.
  dirs->SetItemIndex(dirs->IndexOf("alpha") - 1);
  QTest::keyClick(dirs, Qt::Key_Return);
  EXPECT_EQ(dirs->Directory(), t.Root);
  EXPECT_EQ(Cwd(), t.Dir.Path());
  EXPECT_EQ(changes, 2);
}

TEST(DirectoryListBox, ACurrentDirectoryTheCodePageCannotHoldStartsTheListsAboveIt) {
  Tree t;
  ASSERT_EQ(::chdir(t.Dir.File(NativePhoto).c_str()), 0);
  EXPECT_EQ(CurrentAnsiDirectory(), t.Root);
  TDirectoryListBox dirs;
  TFileListBox files;
  EXPECT_EQ(dirs.Directory(), t.Root);
  EXPECT_EQ(files.Directory(), t.Root);
}

TEST(DriveComboBox, ListsTheRootFirstAndFollowsTheDirectoryList) {
  Tree t;
  TDriveComboBox drives;
  ASSERT_FALSE(drives.MountPoints().empty());
  EXPECT_EQ(drives.MountPoints().front(), "/");
  EXPECT_EQ(drives.Count(), static_cast<int>(drives.MountPoints().size()));
  for (const std::string& point : drives.MountPoints())
    EXPECT_TRUE(DirectoryExists(point)) << point;

  TDirectoryListBox dirs;
  drives.SetDirList(&dirs);
  dirs.SetDirectory(t.Root);
  // The volume shown is the one that holds the directory: the longest mount
  // point that leads to it.
  std::string holder = "/";
  for (const std::string& point : drives.MountPoints())
    if (t.Root.rfind(point + "/", 0) == 0 && point.size() > holder.size()) holder = point;
  EXPECT_EQ(drives.Drive(), holder);

  int changes = 0;
  drives.OnChange = [&] { ++changes; };
  drives.SetDrive(t.Path("alpha"));  // the same volume: nothing changes
  EXPECT_EQ(dirs.Directory(), t.Root);
  if (holder != "/") {
    drives.SetDrive("/");
    EXPECT_EQ(dirs.Directory(), "/");
  }
  EXPECT_EQ(changes, 0);
}

TEST(FilterComboBox, TheUsersChoiceSetsTheFileListsMask) {
  Tree t;
  QWidget window;
  auto* filter = new TFilterComboBox(&window);
  auto* files = new TFileListBox(&window);
  files->SetDirectory(t.Root);
  EXPECT_EQ(filter->Mask(), "*.*");
  filter->SetFilter(std::string("All supported formats|") + PhotoMask +
                    "|bmp files (*.bmp)|*.bmp|dib files (*.dib)|*.dib|gif files (*.gif)|*.gif");
  filter->SetFileList(files);
  EXPECT_EQ(filter->Items(), (Lines{"All supported formats", "bmp files (*.bmp)",
                                    "dib files (*.dib)", "gif files (*.gif)"}));
  EXPECT_EQ(filter->ItemIndex(), 0);
  EXPECT_EQ(files->Mask(), PhotoMask);
  int changes = 0;
  filter->OnChange = [&] { ++changes; };
  filter->SetItemIndex(3);  // the program's choice changes nothing else
  EXPECT_EQ(files->Mask(), PhotoMask);
  EXPECT_EQ(changes, 0);
  window.show();
  filter->setFocus();
  QTest::keyClick(filter, Qt::Key_Up);
  EXPECT_EQ(filter->Mask(), "*.dib");
  EXPECT_EQ(files->Mask(), "*.dib");
  EXPECT_EQ(files->Count(), 0);
  QTest::keyClick(filter, Qt::Key_Up);
  EXPECT_EQ(files->Items(), (Lines{"c.bmp"}));
  EXPECT_EQ(changes, 2);
}
