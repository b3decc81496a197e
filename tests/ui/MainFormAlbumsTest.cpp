// The main window's Albums tab: opening and closing the album, the album
// controls and the recently used albums in the settings file.
#include "MainFormTestSupport.h"

#include "IniFiles.h"
#include "ListControls.h"
#include "PageControl.h"
#include "SlideShowWindowUnit.h"
#include "SysUtils.h"
#include "ThumbNailWindowUnit.h"

#include <QPointer>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

TIniFile Settings() { return TIniFile(SettingsFileName(ExeName())); }

struct RecentCase {
  const char* Name;
  std::vector<std::pair<std::string, std::string>> Keys;  // of "AlbumList"
  std::vector<std::string> Listed;
};

void PrintTo(const RecentCase& c, std::ostream* os) { *os << c.Name; }

class RecentAlbums : public MainFormTest, public ::testing::WithParamInterface<RecentCase> {};

std::vector<std::pair<std::string, std::string>> NumberedAlbums(const std::string& amount, int n) {
  std::vector<std::pair<std::string, std::string>> keys{{"Amount", amount}};
  for (int k = 1; k <= n; ++k) keys.emplace_back("Album" + std::to_string(k), "/a/" + std::to_string(k) + ".qal");
  return keys;
}

std::vector<std::string> NumberedPaths(int n) {
  std::vector<std::string> paths;
  for (int k = 1; k <= n; ++k) paths.push_back("/a/" + std::to_string(k) + ".qal");
  return paths;
}

}  // namespace

TEST_P(RecentAlbums, TheListReadsUpToTheAmountAndAtMostThirty) {
  const RecentCase& c = GetParam();
  {
    TIniFile ini = Settings();
    for (const auto& [key, value] : c.Keys) ini.WriteString("AlbumList", key, value);
  }
  Tfm_MainForm& form = NewForm();
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Items(), c.Listed);
  const bool any = !c.Listed.empty();
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->isEnabled(), any);
  EXPECT_EQ(form.st_RecentlyUsedalbums->isEnabled(), any);
  EXPECT_EQ(form.pb_OpenAlbum->isEnabled(), any);
  EXPECT_EQ(form.pb_RemoveAlbumFromList->isEnabled(), any);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RecentAlbums,
    ::testing::Values(
        RecentCase{"Missing", {}, {}},
        RecentCase{"AmountAboveThirty", NumberedAlbums("50", 40), NumberedPaths(30)},
        RecentCase{"EmptyEntrySkipped",
                   {{"Amount", "3"}, {"Album1", "/x.qal"}, {"Album2", ""}, {"Album3", "/x.qal"}},
                   {"/x.qal", "/x.qal"}},
        RecentCase{"NegativeAmount", NumberedAlbums("-1", 2), {}},
        RecentCase{"HexadecimalAmount", NumberedAlbums("0x2", 3), NumberedPaths(2)}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(MainFormTest, AnAlbumOpenedGoesToTheTopOfTheRecentListAndIntoTheSettings) {
  {
    TIniFile ini = Settings();
    ini.WriteInteger("AlbumList", "Amount", 2);
    ini.WriteString("AlbumList", "Album1", "/a/1.qal");
    ini.WriteString("AlbumList", "Album2", "/a/2.qal");
    ini.WriteString("AlbumList", "Album3", "/stale.qal");
  }
  const std::string path = AlbumFile("trip.qal");
  Tfm_MainForm& form = NewForm({path});
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Items(),
            (std::vector<std::string>{path, "/a/1.qal", "/a/2.qal"}));
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->ItemIndex(), 0);
  TIniFile ini = Settings();
  EXPECT_EQ(ini.ReadInteger("AlbumList", "Amount", 0), 3);
  EXPECT_EQ(ini.ReadString("AlbumList", "Album1", ""), path);
  EXPECT_EQ(ini.ReadString("AlbumList", "Album3", ""), "/a/2.qal");

  // Again, in other letter case: the entry moves up and takes the new form.
  form.AddRecentAlbum("/A/2.QAL");
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Items(),
            (std::vector<std::string>{"/A/2.QAL", path, "/a/1.qal"}));
  form.lb_RecentlyUsedAlbums->Delete(2);
  form.lb_RecentlyUsedAlbums->Delete(1);
  form.SaveRecentAlbums();
  EXPECT_EQ(ini.ReadInteger("AlbumList", "Amount", 0), 1);
  EXPECT_EQ(ini.ReadString("AlbumList", "Album3", ""), "/a/1.qal") << "keys beyond stay";
}

TEST_F(MainFormTest, AThirtyFirstAlbumDropsTheOldest) {
  Tfm_MainForm& form = NewForm();
  for (int k = 1; k <= 31; ++k) form.AddRecentAlbum("/a/" + std::to_string(k) + ".qal");
  ASSERT_EQ(form.lb_RecentlyUsedAlbums->Count(), 30);
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Item(0), "/a/31.qal");
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Item(29), "/a/2.qal");
  form.AddRecentAlbum("/a/10.qal");
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Count(), 30) << "a listed album drops nothing";
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Item(29), "/a/2.qal");
}

TEST_F(MainFormTest, AnAlbumOfAnotherVersionIsRefused) {
  const std::string path = Files.File("v2.qal");
  WriteWholeFile(path, Bytes("02 02 06 05 4F 74 68 65 72 FF FF FF"));
  Tfm_MainForm& form = NewForm({path});
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Text, "This album has been created by version 2 of Glimmerand and "
                                 "cannot be used in this version.");
  EXPECT_EQ(Boxes.Boxes[0].Caption, "Incorrect album version");
  EXPECT_EQ(Boxes.Boxes[0].Icon, TMsgIcon::Error);
  EXPECT_EQ(form.Album, nullptr);
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Count(), 0);
}

TEST_F(MainFormTest, OpeningShowsTheAlbumAndGivesItToNewWindows) {
  const std::string path = Files.File("trip.qal");
  {
    TAlbum album(path);
    album.SetDescription("By the sea");
    album.GetObjects().AddName("Sea");
    album.GetEvents().AddName("Holiday");
    album.Save();
  }
  Tfm_MainForm& form = NewForm();
  QPointer<QWidget> oldThumbnails = form.ThumbnailWindow.get();
  QPointer<QWidget> oldSlideShow = form.SlideShowWindow.get();
  form.OpenAlbum(path);
  ASSERT_NE(form.Album, nullptr);
  EXPECT_EQ(form.eb_AlbumName->Text(), path);
  EXPECT_EQ(form.mm_AlbumDescription->Text(), "By the sea");
  EXPECT_EQ(form.lb_AvailableObjects->Items(), std::vector<std::string>{"Sea"});
  EXPECT_EQ(form.lb_AvailableEvents->Items(), std::vector<std::string>{"Holiday"});
  EXPECT_TRUE(oldThumbnails.isNull() && oldSlideShow.isNull()) << "replaced by new windows";
  EXPECT_EQ(form.SlideShowWindow->Album, form.Album.get());
  EXPECT_FALSE(form.Modified) << "although showing the description changed the memo";
  EXPECT_TRUE(Boxes.Boxes.empty());

  // The same name again does nothing.
  TAlbum* open = form.Album.get();
  form.OpenAlbum(path);
  EXPECT_EQ(form.Album.get(), open);
}

TEST_F(MainFormTest, ClosingTheAlbumLetsTheWindowsGoOfItAndEmptiesTheTabs) {
  Tfm_MainForm& form = NewForm({AlbumFile("trip.qal")});
  ASSERT_NE(form.Album, nullptr);
  form.lb_ObjectsToSearchFor->Add("Sea");
  form.eb_ObjectName->SetText("Sea");
  QPointer<QWidget> oldThumbnails = form.ThumbnailWindow.get();
  form.Modified = true;
  Boxes.Answer(mrNo);
  ASSERT_TRUE(form.CloseCurrentAlbum());
  EXPECT_EQ(form.Album, nullptr);
  EXPECT_FALSE(form.Modified);
  EXPECT_TRUE(form.AllowAutoReplace);
  EXPECT_TRUE(oldThumbnails.isNull());
  EXPECT_FALSE(form.ThumbnailWindow->isVisible());
  EXPECT_EQ(form.SlideShowWindow->Album, nullptr);
  EXPECT_FALSE(form.SlideShowWindow->Running);
  EXPECT_EQ(form.lb_ObjectsToSearchFor->Count(), 0);
  EXPECT_EQ(form.eb_ObjectName->Text(), "");
  EXPECT_FALSE(form.eb_AlbumName->Text().empty()) << "the caller shows the state without an album";
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Caption, "Save album.");
}
