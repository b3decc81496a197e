// The main window's Albums tab: opening and closing the album, the album
// controls and the recently used albums in the settings file.
#include "MainFormTestSupport.h"

#include "FileCtrls.h"
#include "IniFiles.h"
#include "ListControls.h"
#include "PageControl.h"
#include "SlideShowWindowUnit.h"
#include "SysUtils.h"
#include "ThumbNailWindowUnit.h"

#include <QPointer>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

// Makes a new object on the same settings path at each call. One kept across later saves by the
// window still reads the new values, which the test of an opened album relies on.
TIniFile Settings() { return TIniFile(SettingsFileName(ExeName())); }

// One state of the settings file before the window exists, and the list the window must make of
// it.
struct RecentCase {
  const char* Name;
  std::vector<std::pair<std::string, std::string>> Keys;  // of "AlbumList"
  // Top entry first. An empty list also means that the list's controls must be disabled.
  std::vector<std::string> Listed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RecentCase. Without it a failure shows the parameter as raw bytes.
void PrintTo(const RecentCase& c, std::ostream* os) { *os << c.Name; }

// MainFormTest already brings the testing::Test base, so the parameter comes from
// WithParamInterface. TestWithParam would add a second Test base.
class RecentAlbums : public MainFormTest, public ::testing::WithParamInterface<RecentCase> {};

// The amount is text and independent of n, so that the two can disagree: ("50", 40) gives
// Amount=50 with Album1 to Album40, and "0x2" reaches the file as it is written here.
std::vector<std::pair<std::string, std::string>> NumberedAlbums(const std::string& amount, int n) {
  std::vector<std::pair<std::string, std::string>> keys{{"Amount", amount}};
  for (int k = 1; k <= n; ++k)
    keys.emplace_back("Album" + std::to_string(k), "/a/" + std::to_string(k) + ".qal");
  return keys;
}

// The expected side of NumberedAlbums, numbered from 1 as well: 2 gives /a/1.qal and /a/2.qal.
std::vector<std::string> NumberedPaths(int n) {
  std::vector<std::string> paths;
  for (int k = 1; k <= n; ++k) paths.push_back("/a/" + std::to_string(k) + ".qal");
  return paths;
}

}  // namespace

TEST_P(RecentAlbums, TheListReadsUpToTheAmountAndAtMostThirty) {
  const RecentCase& c = GetParam();
  {
    // The keys have to be in the file before NewForm, because the new window's list is compared
    // without any further call that would read the settings.
    TIniFile ini = Settings();
    for (const auto& [key, value] : c.Keys) ini.WriteString("AlbumList", key, value);
  }
  Tfm_MainForm& form = NewForm();
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Items(), c.Listed);
  // The list, its label and the two buttons are enabled together, exactly when at least one album
  // is listed.
  const bool any = !c.Listed.empty();
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->isEnabled(), any);
  EXPECT_EQ(form.st_RecentlyUsedalbums->isEnabled(), any);
  EXPECT_EQ(form.pb_OpenAlbum->isEnabled(), any);
  EXPECT_EQ(form.pb_RemoveAlbumFromList->isEnabled(), any);
}

// Amount 50 with 40 keys stops at 30. An empty entry is passed over without ending the reading,
// and the same path twice is listed twice. Amount -1 lists nothing although two keys exist. 0x2
// counts as 2, so the third key is not read. The last argument turns Name into part of the test's
// name, so names must be unique and made of letters and digits.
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
    // Amount is 2 but three keys are written, so Album3 lies beyond the amount. It must not be
    // listed, and it is overwritten once the list has three entries.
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
  // The two entries read plus the opened album make 3. The old second entry has moved down to
  // Album3, where it replaces /stale.qal.
  EXPECT_EQ(ini.ReadInteger("AlbumList", "Amount", 0), 3);
  EXPECT_EQ(ini.ReadString("AlbumList", "Album1", ""), path);
  EXPECT_EQ(ini.ReadString("AlbumList", "Album3", ""), "/a/2.qal");

  // Again, in other letter case: the entry moves up and takes the new form.
  form.AddRecentAlbum("/A/2.QAL");
  // /A/2.QAL matches /a/2.qal without regard to case, so the count stays at 3. The old spelling at
  // the end goes and the new one stands at the top.
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Items(),
            (std::vector<std::string>{"/A/2.QAL", path, "/a/1.qal"}));
  // The higher index goes first. Deleting 1 first would move the last entry to 1 and leave nothing
  // at 2.
  form.lb_RecentlyUsedAlbums->Delete(2);
  form.lb_RecentlyUsedAlbums->Delete(1);
  form.SaveRecentAlbums();
  EXPECT_EQ(ini.ReadInteger("AlbumList", "Amount", 0), 1);
  // Saving one entry writes Amount=1 and leaves the higher keys alone. That Album3 holds /a/1.qal
  // also shows that AddRecentAlbum had saved the list itself, since that path was third only after
  // that call.
  EXPECT_EQ(ini.ReadString("AlbumList", "Album3", ""), "/a/1.qal") << "keys beyond stay";
}

TEST_F(MainFormTest, AThirtyFirstAlbumDropsTheOldest) {
  Tfm_MainForm& form = NewForm();
  // Each path goes in at the top, so path k ends at index 31 - k: 31 at 0, 2 at 29, and 1 has
  // dropped out at the thirty-first.
  for (int k = 1; k <= 31; ++k) form.AddRecentAlbum("/a/" + std::to_string(k) + ".qal");
  ASSERT_EQ(form.lb_RecentlyUsedAlbums->Count(), 30);
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Item(0), "/a/31.qal");
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Item(29), "/a/2.qal");
  // /a/10.qal is at index 21 by now. It moves to the top and the number of entries stays the same,
  // so /a/2.qal keeps the last place.
  form.AddRecentAlbum("/a/10.qal");
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Count(), 30) << "a listed album drops nothing";
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Item(29), "/a/2.qal");
}

TEST_F(MainFormTest, AnAlbumOfAnotherVersionIsRefused) {
  const std::string path = Files.File("v2.qal");
  WriteWholeFile(path, Bytes("02 02 06 05 4F 74 68 65 72 FF FF FF"));
  Tfm_MainForm& form = NewForm({path});
  // The box comes while the window is being made, since the album is given to NewForm as an
  // argument. The test stops here without a box, because the lines below index the first one.
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Text,
            "This album has been created by version 2 of Glimmerand and "
            "cannot be used in this version.");
  EXPECT_EQ(Boxes.Boxes[0].Caption, "Incorrect album version");
  EXPECT_EQ(Boxes.Boxes[0].Icon, TMsgIcon::Error);
  EXPECT_EQ(form.Album, nullptr);
  // A refused album must not get into the recent list, or it would be offered again at the next
  // start.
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
  // A QPointer becomes null when its widget is destroyed, so the old windows can be asked after
  // without touching freed memory.
  QPointer<QWidget> oldThumbnails = form.ThumbnailWindow.get();
  QPointer<QWidget> oldSlideShow = form.SlideShowWindow.get();
  form.OpenAlbum(path);
  ASSERT_NE(form.Album, nullptr);
  EXPECT_EQ(form.eb_AlbumName->Text(), path);
  EXPECT_EQ(form.mm_AlbumDescription->Text(), "By the sea");
  EXPECT_EQ(form.lb_AvailableObjects->Items(), std::vector<std::string>{"Sea"});
  EXPECT_EQ(form.lb_AvailableEvents->Items(), std::vector<std::string>{"Holiday"});
  EXPECT_TRUE(oldThumbnails.isNull() && oldSlideShow.isNull()) << "replaced by new windows";
  // The slide show window holds a plain pointer to the album the form owns. It must therefore be
  // given the new album at each opening and let go of it at closing.
  EXPECT_EQ(form.SlideShowWindow->Album, form.Album.get());
  // Setting the memo's text normally sets Modified, as the description test shows. Opening must
  // leave the flag clear, or closing an untouched album would ask whether to save it.
  EXPECT_FALSE(form.Modified) << "although showing the description changed the memo";
  EXPECT_TRUE(Boxes.Boxes.empty());

  // The same name again does nothing.
  TAlbum* open = form.Album.get();
  // The mark follows this very object. Comparing addresses alone would not do, as an album freed
  // and read again could be placed at the same address.
  const AlbumMark mark(*open);
  form.OpenAlbum(path);
  EXPECT_FALSE(mark.Freed());
  EXPECT_EQ(form.Album.get(), open);
}

TEST_F(MainFormTest, ClosingTheAlbumLetsTheWindowsGoOfItAndEmptiesTheTabs) {
  Tfm_MainForm& form = NewForm({AlbumFile("trip.qal")});
  ASSERT_NE(form.Album, nullptr);
  form.lb_ObjectsToSearchFor->Add("Sea");
  form.eb_ObjectName->SetText("Sea");
  QPointer<QWidget> oldThumbnails = form.ThumbnailWindow.get();
  // Set by hand so that closing asks its question. The answer has to be queued before the call,
  // because the box is shown and answered inside it.
  form.Modified = true;
  Boxes.Answer(mrNo);
  ASSERT_TRUE(form.CloseCurrentAlbum());
  EXPECT_EQ(form.Album, nullptr);
  EXPECT_FALSE(form.Modified);
  EXPECT_TRUE(form.AllowAutoReplace);
  // The old window is destroyed and not merely hidden. Its replacement exists at once but stays
  // invisible.
  EXPECT_TRUE(oldThumbnails.isNull());
  EXPECT_FALSE(form.ThumbnailWindow->isVisible());
  EXPECT_EQ(form.SlideShowWindow->Album, nullptr);
  EXPECT_FALSE(form.SlideShowWindow->Running);
  EXPECT_EQ(form.lb_ObjectsToSearchFor->Count(), 0);
  EXPECT_EQ(form.eb_ObjectName->Text(), "");
  // CloseCurrentAlbum leaves the name box alone. pb_CloseAlbum's click does clear it, as the test
  // of creating an album checks.
  EXPECT_FALSE(form.eb_AlbumName->Text().empty()) << "the caller shows the state without an album";
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Caption, "Save album.");
}

// ---- Creating, opening, saving and closing ---------------------------------------------

namespace {

// The process's current directory, put back at the end of the test.
class CurrentDirectory {
public:
  explicit CurrentDirectory(const std::string& directory) {
    // With a null buffer getcwd allocates one of the needed size, which the caller must free. It
    // returns null on failure: the root directory is then the place to go back to, and free
    // accepts the null.
    char* old = ::getcwd(nullptr, 0);
    Old = old ? old : "/";
    std::free(old);
    // A constructor cannot use ASSERT, so the result is kept for the test to check. Going on after
    // a failure would create relative files in whatever directory the tests were started from.
    Ok = ::chdir(directory.c_str()) == 0;
  }
  // Runs when an ASSERT leaves the test early too, so the following tests do not inherit the
  // directory.
  ~CurrentDirectory() { (void)::chdir(Old.c_str()); }
  // A copy would change the directory back a second time, at a moment that depends on the copy's
  // life.
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;
  bool Ok = false;

private:
  std::string Old;
};

// An album file with a description and photos of these names.
void WriteAlbum(const std::string& path, const std::string& description,
                const std::vector<std::string>& photos = {}) {
  TAlbum album(path);
  album.SetDescription(description);
  for (const std::string& name : photos) {
    // The unique_ptr owns the photo until release() hands it to the album's list, so an exception
    // while the ID or name is set does not leak it.
    auto photo = std::make_unique<TPhoto>();
    photo->SetID(album.GetPhotos().NewID());
    photo->SetName(name);
    album.GetPhotos().Add(photo.release());
  }
  // The album object ends with this function. What the callers open afterwards is the file written
  // here.
  album.Save();
}

// The state common to a closed album, a failed opening and a failed creation. The name box's text
// is left to the callers, because it differs: closing empties it, while a failed first save keeps
// the typed name.
void ExpectNoAlbumState(const Tfm_MainForm& form) {
  EXPECT_EQ(form.Album, nullptr);
  EXPECT_EQ(form.Caption(), "Glimmerand 2003 - no album opened");
  EXPECT_FALSE(form.pb_SaveAlbum->isEnabled());
  EXPECT_FALSE(form.pb_CloseAlbum->isEnabled());
  EXPECT_TRUE(form.pb_CreateNewAlbum->isEnabled());
  EXPECT_FALSE(form.eb_AlbumName->ReadOnly());
  for (const TTabSheet* page :
       {form.ts_Photos, form.ts_Objects, form.ts_Events, form.ts_Search, form.ts_ImportAlbums})
    EXPECT_FALSE(page->TabVisible()) << page->objectName().toStdString();
  EXPECT_FALSE(form.Modified);
}

void ExpectAlbumOpenState(const Tfm_MainForm& form, const std::string& path) {
  // ASSERT leaves only this function and not the calling test. A test that uses form.Album after
  // this call still runs when the album is null.
  ASSERT_NE(form.Album, nullptr);
  EXPECT_EQ(form.Album->GetFileName(), path);
  EXPECT_EQ(form.eb_AlbumName->Text(), path);
  // The caption has the bare file name while the name box has the full path: for /tmp/x/trip.qal
  // it ends in trip.qal.
  EXPECT_EQ(form.Caption(), "Glimmerand 2003 - " + ExtractFileName(path));
  EXPECT_TRUE(form.pb_SaveAlbum->isEnabled());
  EXPECT_TRUE(form.pb_CloseAlbum->isEnabled());
  EXPECT_FALSE(form.pb_CreateNewAlbum->isEnabled());
  EXPECT_TRUE(form.eb_AlbumName->ReadOnly());
  for (const TTabSheet* page :
       {form.ts_Photos, form.ts_Objects, form.ts_Events, form.ts_Search, form.ts_ImportAlbums})
    EXPECT_TRUE(page->TabVisible()) << page->objectName().toStdString();
}

// The expected text comes from Run and not from a field, since many texts contain paths in the
// temporary directory, which is known only while the test runs.
struct MessageCase {
  const char* Name;
  // Brings the window to the situation and runs the command; gives the text
  // the last box must show.
  std::function<std::string(Tfm_MainForm& form, const TempDir& files, TMessageBoxRecorder& boxes)>
      Run;
  std::string Caption;
  TMsgIcon Icon;
  TMsgButtons Buttons;
};

// Prints the name alone, as the std::function in the case has no readable value.
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.Name; }

class AlbumMessages : public MainFormTest, public ::testing::WithParamInterface<MessageCase> {};

using B = TMsgButton;

}  // namespace

TEST_P(AlbumMessages, EachFailureHasItsBox) {
  const MessageCase& c = GetParam();
  Tfm_MainForm& form = NewForm();
  // Run gets the fixture's own directory and box recorder, so it can queue answers before the
  // command that needs them. Its own EXPECTs check side effects such as a file left unchanged.
  const std::string text = c.Run(form, Files, Boxes);
  // back() on an empty vector is undefined, so a command that showed no box has to end the test
  // here.
  ASSERT_FALSE(Boxes.Boxes.empty());
  // The last box counts, so a case may pass through earlier ones on its way.
  const TMessageBox& box = Boxes.Boxes.back();
  EXPECT_EQ(box.Text, text);
  EXPECT_EQ(box.Caption, c.Caption);
  EXPECT_EQ(box.Icon, c.Icon);
  EXPECT_EQ(box.Buttons, c.Buttons);
}

INSTANTIATE_TEST_SUITE_P(
    Albums, AlbumMessages,
    ::testing::Values(
        MessageCase{"NoName",
                    [](Tfm_MainForm& form, const TempDir&, TMessageBoxRecorder&) {
                      // A new window has no text in the name box, so the click gets no further
                      // than the check for a name.
                      form.pb_CreateNewAlbum->click();
                      return std::string("Enter a name for the album.");
                    },
                    "No name specified.",
                    TMsgIcon::Warning,
                    {B::OK}},
        MessageCase{"FileExists",
                    [](Tfm_MainForm& form, const TempDir& files, TMessageBoxRecorder& boxes) {
                      WriteAlbum(files.File("old.qal"), "keep");
                      // The typed old.txt becomes old.qal before the check for an existing file,
                      // so the question is about old.qal although no old.txt exists.
                      form.eb_AlbumName->SetText(files.File("old.txt"));
                      boxes.Answer(mrNo);
                      form.pb_CreateNewAlbum->click();
                      // Read back from the disk: after No the existing album must still have its
                      // description.
                      EXPECT_EQ(TAlbum::CreateFromFile(files.File("old.qal"))->GetDescription(),
                                "keep");
                      return files.File("old.qal") + " exists already, overwrite it?";
                    },
                    "File exists already.",
                    TMsgIcon::Warning,
                    {B::Yes, B::No}},
        MessageCase{"CannotBeCreated",
                    [](Tfm_MainForm& form, const TempDir& files, TMessageBoxRecorder&) {
                      form.eb_AlbumName->SetText(files.File("missing/dir/new"));
                      form.pb_CreateNewAlbum->click();
                      // The name box shows the name with the extension added, even though creating
                      // the file failed.
                      EXPECT_EQ(form.eb_AlbumName->Text(), files.File("missing/dir/new.qal"));
                      EXPECT_EQ(form.Album, nullptr);
                      return files.File("missing/dir/new.qal") +
                             " cannot be used, type an other album name.";
                    },
                    "Filename cannot be used.",
                    TMsgIcon::Warning,
                    {B::OK}},
        MessageCase{"NotAvailable",
                    [](Tfm_MainForm& form, const TempDir& files, TMessageBoxRecorder&) {
                      form.OpenAlbum(files.File("gone.qal"));
                      return files.File("gone.qal") +
                             " cannot be opened.\r\rPerhaps you have removed it or moved it to "
                             "another place.";
                    },
                    "Album not available.",
                    TMsgIcon::Warning,
                    {B::OK}},
        MessageCase{"OtherVersion",
                    [](Tfm_MainForm& form, const TempDir& files, TMessageBoxRecorder&) {
                      WriteWholeFile(files.File("v3.qal"),
                                     Bytes("02 03 06 05 4F 74 68 65 72 FF FF FF"));
                      form.OpenAlbum(files.File("v3.qal"));
                      return std::string(
                          "This album has been created by version 3 of Glimmerand "
                          "and cannot be used in this version.");
                    },
                    "Incorrect album version",
                    TMsgIcon::Error,
                    {B::OK}},
        MessageCase{"UnsavedChanges",
                    [](Tfm_MainForm& form, const TempDir& files, TMessageBoxRecorder& boxes) {
                      WriteAlbum(files.File("a.qal"), "");
                      form.OpenAlbum(files.File("a.qal"));
                      // Only the flag is set and nothing is edited: the question depends on
                      // Modified, not on a comparison with the file.
                      form.Modified = true;
                      boxes.Answer(mrCancel);
                      form.pb_CloseAlbum->click();
                      EXPECT_NE(form.Album, nullptr) << "Cancel keeps the album";
                      return std::string("Do you want to save changes in the current album?");
                    },
                    "Save album.",
                    TMsgIcon::Warning,
                    {B::Yes, B::No, B::Cancel}},
        MessageCase{"SaveFailed",
                    [](Tfm_MainForm& form, const TempDir& files, TMessageBoxRecorder& boxes) {
                      // The album's directory is taken away after the opening, so the save has
                      // nowhere to write. The file has to be removed first, because rmdir takes
                      // only an empty directory.
                      const std::string dir = files.File("gone");
                      ::mkdir(dir.c_str(), 0700);
                      WriteAlbum(dir + "/a.qal", "");
                      form.OpenAlbum(dir + "/a.qal");
                      ::unlink((dir + "/a.qal").c_str());
                      ::rmdir(dir.c_str());
                      boxes.Answer(mrNo);
                      form.pb_SaveAlbum->click();
                      return std::string("Current album could not be saved, continue?");
                    },
                    "Error while saving.",
                    TMsgIcon::Warning,
                    {B::Yes, B::No}},
        MessageCase{"RemoveWithoutSelection",
                    [](Tfm_MainForm& form, const TempDir&, TMessageBoxRecorder&) {
                      form.AddRecentAlbum("/a/1.qal");
                      // Index -1 clears the selection, so the list has an entry but none is
                      // chosen. The button stays enabled in this state, so the box is what tells
                      // the user.
                      form.lb_RecentlyUsedAlbums->SetItemIndex(-1);
                      form.pb_RemoveAlbumFromList->click();
                      EXPECT_EQ(form.lb_RecentlyUsedAlbums->Count(), 1);
                      return std::string("Please select an album and click the button again.");
                    },
                    "No album selected.",
                    TMsgIcon::Warning,
                    {B::OK}},
        MessageCase{"RemoveTheOpenAlbum",
                    [](Tfm_MainForm& form, const TempDir& files, TMessageBoxRecorder& boxes) {
                      WriteAlbum(files.File("a.qal"), "");
                      form.OpenAlbum(files.File("a.qal"));
                      boxes.Answer(mrNo);
                      form.pb_RemoveAlbumFromList->click();
                      EXPECT_EQ(form.lb_RecentlyUsedAlbums->Count(), 1) << "No keeps it";
                      // The question speaks of the list only. The text is compared exactly,
                      // including the space before the question mark.
                      return std::string(
                          "This album is now used by Glimmerand, remove it from "
                          "the list anyway ? (it will not be removed from disk).");
                    },
                    "Album in use.",
                    TMsgIcon::Warning,
                    {B::Yes, B::No}}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(MainFormTest, CreatingAnAlbumMakesItsFileInTheCurrentDirectory) {
  // The typed name has no directory, so the file goes to the current one. Without this guard it
  // would be written wherever the tests were started.
  CurrentDirectory here(Files.Path());
  ASSERT_TRUE(here.Ok);
  Tfm_MainForm& form = NewForm();
  form.eb_AlbumName->SetText("trip.2003");
  form.pb_CreateNewAlbum->click();
  // The part after the last dot counts as an extension and is replaced: trip.2003 becomes
  // trip.qal, and the relative name becomes a full path.
  const std::string path = Files.File("trip.qal");
  ExpectAlbumOpenState(form, path);
  EXPECT_TRUE(Boxes.Boxes.empty());
  EXPECT_FALSE(form.Modified);
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Item(0), path);
  EXPECT_EQ(form.fl_Albums->FileName(), path) << "the available albums show the new file";
  EXPECT_EQ(form.SlideShowWindow->Album, form.Album.get());
  // Creating saves at once, so the file can be read back before any Save: no photos and a
  // thumbnail width of 40.
  auto written = TAlbum::CreateFromFile(path);
  EXPECT_EQ(written->GetPhotos().Count(), 0);
  EXPECT_EQ(written->GetThumbNailWidth(), 40);

  // Closed, the name is editable again and Create is enabled.
  form.pb_CloseAlbum->click();
  // Creating leaves Modified clear, so closing goes through without the save question.
  EXPECT_TRUE(Boxes.Boxes.empty()) << "nothing to save";
  ExpectNoAlbumState(form);
  EXPECT_EQ(form.eb_AlbumName->Text(), "");
  EXPECT_EQ(form.mm_AlbumDescription->Text(), "");
}

TEST_F(MainFormTest, CreatingOverAnExistingFileAnsweredYesReplacesIt) {
  const std::string path = Files.File("holiday.qal");
  WriteAlbum(path, "old", {"/p/a.jpg"});
  Tfm_MainForm& form = NewForm();
  // Typed without extension, yet the question comes: the name becomes holiday.qal before the file
  // is looked for.
  form.eb_AlbumName->SetText(Files.File("holiday"));
  Boxes.Answer(mrYes);
  form.pb_CreateNewAlbum->click();
  ExpectAlbumOpenState(form, path);
  auto written = TAlbum::CreateFromFile(path);
  // The old file had a photo and a description. Neither may survive, so Yes starts an empty album
  // and does not open the old one.
  EXPECT_EQ(written->GetPhotos().Count(), 0);
  EXPECT_EQ(written->GetDescription(), "");
}

TEST_F(MainFormTest, ANewAlbumWhoseFirstSaveFailsLeavesTheWindowWithoutAlbum) {
  Tfm_MainForm& form = NewForm();
  const std::string path = Files.File("big.qal");
  form.eb_AlbumName->SetText(path);
  {
    // The limit applies to the whole process and is lifted at the end of this block. The second
    // click below therefore meets the same name without the limit.
    FileSizeLimit limit(4);
    if (!limit.Active()) GTEST_SKIP() << "no file size limit";
    form.pb_CreateNewAlbum->click();
  }
  // One error box and no question whether to continue, unlike the failed save of an album that is
  // already open.
  ASSERT_EQ(Boxes.Boxes.size(), 1u) << "the error box";
  EXPECT_EQ(Boxes.Boxes[0].Icon, TMsgIcon::Error);
  ExpectNoAlbumState(form);
  EXPECT_EQ(form.eb_AlbumName->Text(), path) << "kept for another try";
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Count(), 0);
  // Another try without the limit works.
  form.pb_CreateNewAlbum->click();
  ExpectAlbumOpenState(form, path);
}

TEST_F(MainFormTest, TheNameTypedForANewAlbumDoesNotStopItsOpening) {
  const std::string path = Files.File("typed.qal");
  WriteAlbum(path, "typed");
  Tfm_MainForm& form = NewForm();
  // The name box now equals the path to be opened, though no album is open. A check for the same
  // album that looked only at this text would return without opening anything.
  form.eb_AlbumName->SetText(path);
  form.OpenAlbum(path);
  ExpectAlbumOpenState(form, path);
  EXPECT_EQ(form.mm_AlbumDescription->Text(), "typed");
}

TEST_F(MainFormTest, TheSameAlbumByAnotherPathIsOpenedAgainAfterTheSaveQuestion) {
  CurrentDirectory here(Files.Path());
  ASSERT_TRUE(here.Ok);
  const std::string path = Files.File("a.qal");
  WriteAlbum(path, "a");
  Tfm_MainForm& form = NewForm({path});
  const AlbumMark first(*form.Album);
  form.Modified = true;
  Boxes.Answer(mrNo);
  // a.qal names the same file through the current directory, but its text differs from the full
  // path. It is therefore not taken for the open album, and the save question comes as for any
  // other file.
  form.OpenAlbum("a.qal");
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Caption, "Save album.");
  ExpectAlbumOpenState(form, path);
  EXPECT_TRUE(first.Freed());
  // The new object could have the address of the freed one, so the mark is looked for on the album
  // itself.
  EXPECT_FALSE(AlbumMark::On(*form.Album)) << "read from the file again";
  EXPECT_FALSE(form.Modified);
}

TEST_F(MainFormTest, AFailedOpenAfterTheCurrentAlbumWasClosedShowsNoAlbum) {
  const std::string path = Files.File("a.qal");
  WriteAlbum(path, "a");
  const std::string bad = Files.File("bad.qal");
  WriteWholeFile(bad, "not an album");
  struct Case {
    const char* Name;
    std::string Target;
    std::string Caption;
  };
  for (const Case& c : {Case{"missing", Files.File("gone.qal"), "Album not available."},
                        Case{"unreadable", bad, ApplicationTitle()},
                        Case{"version", Files.File("v2.qal"), "Incorrect album version"}}) {
    SCOPED_TRACE(c.Name);
    WriteWholeFile(Files.File("v2.qal"), Bytes("02 02 06 05 4F 74 68 65 72 FF FF FF"));
    // The recorder belongs to the fixture and outlives each round's window. Without clearing it,
    // the second round would count the first round's boxes as well.
    Boxes.Boxes.clear();
    Tfm_MainForm& form = NewForm({path});
    // The edit sets Modified, which brings the save question and makes the form close the current
    // album before it tries the new one.
    form.mm_AlbumDescription->SetText("changed");
    ASSERT_TRUE(form.Modified);
    Boxes.Answer(mrNo);
    // The target is put into the list box directly, without AddRecentAlbum, so that the Open
    // button has an entry to work on.
    form.lb_RecentlyUsedAlbums->Insert(0, c.Target);
    form.lb_RecentlyUsedAlbums->SetItemIndex(0);
    form.pb_OpenAlbum->click();
    // First the save question, then the box for the failed opening, which is why the caption is
    // compared on index 1.
    ASSERT_EQ(Boxes.Boxes.size(), 2u);
    EXPECT_EQ(Boxes.Boxes[1].Caption, c.Caption);
    ExpectNoAlbumState(form);
    EXPECT_EQ(form.eb_AlbumName->Text(), "");
    EXPECT_EQ(form.mm_AlbumDescription->Text(), "");
    // The file still has a and not changed: No discards the edit, even when the opening that
    // follows fails.
    EXPECT_EQ(TAlbum::CreateFromFile(path)->GetDescription(), "a") << "answered No";
  }
}

TEST_F(MainFormTest, AFailedOpenWithoutChangesKeepsTheCurrentAlbum) {
  const std::string path = Files.File("a.qal");
  WriteAlbum(path, "a");
  Tfm_MainForm& form = NewForm({path});
  // Without changes no question is asked, and the failure comes before the current album is given
  // up. This is the opposite of the test above, where the album is already gone when the opening
  // fails.
  form.OpenAlbum(Files.File("gone.qal"));
  ASSERT_EQ(Boxes.Boxes.size(), 1u) << "no save question";
  ExpectAlbumOpenState(form, path);
  EXPECT_EQ(form.mm_AlbumDescription->Text(), "a");

  // Cancel at the save question leaves everything as it was.
  form.Modified = true;
  Boxes.Answer(mrCancel);
  form.OpenAlbum(Files.File("gone.qal"));
  // One box from the first attempt plus the save question. Cancel ends the command there, so the
  // missing file brings no third box.
  ASSERT_EQ(Boxes.Boxes.size(), 2u);
  ExpectAlbumOpenState(form, path);
  EXPECT_TRUE(form.Modified);
}

TEST_F(MainFormTest, TheDescriptionIsSavedAndMarksTheAlbumModified) {
  const std::string path = Files.File("a.qal");
  WriteAlbum(path, "a");
  Tfm_MainForm& form = NewForm({path});
  EXPECT_FALSE(form.Modified);
  form.mm_AlbumDescription->SetText("By the sea");
  EXPECT_TRUE(form.Modified);
  form.pb_SaveAlbum->click();
  EXPECT_FALSE(form.Modified);
  // Read from the disk, not from the open album, which would have the text even if the save had
  // written nothing.
  EXPECT_EQ(TAlbum::CreateFromFile(path)->GetDescription(), "By the sea");
  EXPECT_TRUE(Boxes.Boxes.empty());
}

namespace {

// Ways to make the save of an open album fail.
struct SaveFailure {
  const char* Name;
  // Makes the save of path fail while the returned object lives; nullptr
  // when this system cannot make it fail.
  std::function<std::shared_ptr<void>(const std::string& path)> Arrange;
};

void PrintTo(const SaveFailure& c, std::ostream* os) { *os << c.Name; }

class FailedSave : public MainFormTest, public ::testing::WithParamInterface<SaveFailure> {};

}  // namespace

TEST_P(FailedSave, KeepsTheOldFileAndAsksWhetherToGoOn) {
  const std::string dir = Files.File("albums");
  // A directory of its own for the album, so that its permissions can be changed without making
  // the whole temporary directory read-only.
  ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
  const std::string path = dir + "/a.qal";
  WriteAlbum(path, "before", {"/p/1.jpg"});
  // The bytes are compared after each failed save, since a save that cut the file short before
  // failing would lose the old album.
  const std::string before = ReadWholeFile(path);
  Tfm_MainForm& form = NewForm({path});
  ASSERT_NE(form.Album, nullptr);
  form.mm_AlbumDescription->SetText("after");
  {
    // Arranged only after the album has been opened and edited, so that only saving meets the
    // failure. The end of this block lifts it.
    std::shared_ptr<void> failing = GetParam().Arrange(path);
    if (!failing) GTEST_SKIP() << "cannot be arranged here";
    // Save, answered No: the album stays open and modified.
    Boxes.Answer(mrNo);
    // False tells the caller not to go on. Both the failed save and the answer No are needed for
    // it.
    EXPECT_FALSE(form.SaveCurrentAlbum());
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    EXPECT_EQ(Boxes.Boxes[0].Text, "Current album could not be saved, continue?");
    EXPECT_TRUE(form.Modified);
    EXPECT_EQ(ReadWholeFile(path), before);

    // Closing the window: Yes to saving, No to going on keeps the window and
    // the album.
    Boxes.Answer(mrYes);
    // Answers are used in the order they are queued: Yes to saving the changes, then No to going
    // on after the failure.
    Boxes.Answer(mrNo);
    // Starts as caFree so that caNone below can only come from FormClose.
    TCloseAction action = caFree;
    form.FormClose(action);
    EXPECT_EQ(action, caNone);
    ExpectAlbumOpenState(form, path);
    EXPECT_TRUE(form.Modified);
    EXPECT_EQ(ReadWholeFile(path), before);

    // Yes to going on closes it unsaved.
    Boxes.Answer(mrYes);
    // Yes to saving, then Yes to going on without it: the album closes and the edit is lost.
    Boxes.Answer(mrYes);
    form.pb_CloseAlbum->click();
    ExpectNoAlbumState(form);
  }
  // Compared once more after the failure has been lifted.
  EXPECT_EQ(ReadWholeFile(path), before);
}

INSTANTIATE_TEST_SUITE_P(
    Albums, FailedSave,
    ::testing::Values(SaveFailure{"ReadOnlyDirectory",
                                  [](const std::string& path) -> std::shared_ptr<void> {
                                    // For .../albums/a.qal this gives .../albums, and the parent
                                    // is the test's temporary directory.
                                    const std::string dir = ExtractFileDir(path);
                                    const std::string parent = ExtractFileDir(dir);
                                    // The superuser writes anywhere: the file accesses are
                                    // checked as another user's meanwhile.
                                    const bool superuser = ::geteuid() == 0;
                                    // No write permission means that no entry can be made in the
                                    // directory, while reading still works. The owner could still
                                    // write into the existing a.qal itself, so the case counts on
                                    // the save creating a file beside it. The superuser's variant
                                    // is 0555 because the other user must be able to read and
                                    // enter too.
                                    if (::chmod(dir.c_str(), superuser ? 0555 : 0500) != 0)
                                      return nullptr;
                                    // Mode bits do not stop the superuser, so they would have no
                                    // effect without the change of user. The parent gets 0711
                                    // first: without search permission there, the other user could
                                    // not reach the directory at all.
                                    if (superuser) {
                                      ::chmod(parent.c_str(), 0711);
                                      ::setfsuid(65534);
                                    }
                                    struct Writable {
                                      std::string Dir, Parent;
                                      bool Superuser = false;
                                      // The order matters: the file-system user goes back to the
                                      // superuser first, because the other user owns neither
                                      // directory and could not change their modes. Afterwards the
                                      // directory can be written again.
                                      ~Writable() {
                                        if (Superuser) {
                                          ::setfsuid(0);
                                          ::chmod(Parent.c_str(), 0700);
                                        }
                                        ::chmod(Dir.c_str(), 0700);
                                      }
                                    };
                                    auto writable = std::make_shared<Writable>();
                                    writable->Dir = dir;
                                    writable->Parent = parent;
                                    writable->Superuser = superuser;
                                    // The caller holds the only reference left, so the permissions
                                    // come back when it lets go.
                                    return writable;
                                  }},
                      SaveFailure{"FileSizeLimit",
                                  [](const std::string&) -> std::shared_ptr<void> {
                                    auto limit = std::make_shared<FileSizeLimit>(16);
                                    // An inactive limit would let the save succeed and the test
                                    // fail, so the case is reported as one that cannot be
                                    // arranged.
                                    if (!limit->Active()) return nullptr;
                                    return limit;
                                  }}),
    [](const auto& test) { return std::string(test.param.Name); });

// ---- The recent list's buttons -----------------------------------------------------------

TEST_F(MainFormTest, RemovingFromTheRecentListSelectsTheNeighbourAndKeepsStaleKeys) {
  Tfm_MainForm& form = NewForm();
  // Added in the order 3, 2, 1, as each goes to the top: the list reads 1, 2, 3 and index 2 is
  // /a/3.qal.
  for (const char* path : {"/a/3.qal", "/a/2.qal", "/a/1.qal"}) form.AddRecentAlbum(path);
  form.lb_RecentlyUsedAlbums->SetItemIndex(2);
  form.pb_RemoveAlbumFromList->click();
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Items(),
            (std::vector<std::string>{"/a/1.qal", "/a/2.qal"}));
  // Index 2 no longer exists after the removal, so the selection steps back to 1.
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->ItemIndex(), 1) << "the new last entry";
  form.lb_RecentlyUsedAlbums->SetItemIndex(0);
  form.pb_RemoveAlbumFromList->click();
  // /a/2.qal has moved up to index 0, so the selection stays at 0 and the next click removes it
  // without a new choice.
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->ItemIndex(), 0) << "the entry now at the same place";
  form.pb_RemoveAlbumFromList->click();
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Count(), 0);
  EXPECT_FALSE(form.lb_RecentlyUsedAlbums->isEnabled());
  EXPECT_FALSE(form.st_RecentlyUsedalbums->isEnabled());
  EXPECT_FALSE(form.pb_OpenAlbum->isEnabled());
  EXPECT_FALSE(form.pb_RemoveAlbumFromList->isEnabled());
  EXPECT_TRUE(Boxes.Boxes.empty());
  TIniFile ini = Settings();
  // The default is -1, so that a missing key is not mistaken for a written 0.
  EXPECT_EQ(ini.ReadInteger("AlbumList", "Amount", -1), 0);
  EXPECT_EQ(ini.ReadString("AlbumList", "Album3", ""), "/a/3.qal") << "stale keys stay";
}

TEST_F(MainFormTest, TheOpenAlbumIsRemovedFromTheRecentListOnlyWhenTheUserSaysSo) {
  const std::string path = Files.File("a.qal");
  WriteAlbum(path, "");
  Tfm_MainForm& form = NewForm({path});
  Boxes.Answer(mrYes);
  form.pb_RemoveAlbumFromList->click();
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Count(), 0);
  EXPECT_TRUE(FileExists(path)) << "the file is never touched";
  // Leaving the list does not close the album.
  EXPECT_NE(form.Album, nullptr);
}

TEST_F(MainFormTest, TheRecentListOpensTheSelectedAlbumByButtonAndDoubleClick) {
  const std::string a = Files.File("a.qal");
  const std::string b = Files.File("b.qal");
  WriteAlbum(a, "first");
  WriteAlbum(b, "second");
  Tfm_MainForm& form = NewForm();
  // b is added before a, so a is at index 0 and b at 1.
  form.AddRecentAlbum(b);
  form.AddRecentAlbum(a);
  form.lb_RecentlyUsedAlbums->SetItemIndex(1);
  form.pb_OpenAlbum->click();
  ExpectAlbumOpenState(form, b);
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Item(0), b) << "moved to the top";

  // Opening b has moved it to the top, so index 1 is now a.
  form.lb_RecentlyUsedAlbums->SetItemIndex(1);
  // visualItemRect gives coordinates of the viewport, so the double click has to be sent to the
  // viewport and not to the list itself.
  const QRect line =
      form.lb_RecentlyUsedAlbums->visualItemRect(form.lb_RecentlyUsedAlbums->item(1));
  QTest::mouseDClick(form.lb_RecentlyUsedAlbums->viewport(), Qt::LeftButton, {}, line.center());
  ExpectAlbumOpenState(form, a);
  EXPECT_EQ(form.mm_AlbumDescription->Text(), "first");

  // Nothing selected: nothing happens.
  form.lb_RecentlyUsedAlbums->SetItemIndex(-1);
  form.pb_OpenAlbum->click();
  ExpectAlbumOpenState(form, a);
  // Unlike Remove, which asks for a selection, Open does nothing and shows no box.
  EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(MainFormTest, AClickOnAnAvailableAlbumOpensIt) {
  const std::string path = Files.File("a.qal");
  WriteAlbum(path, "a");
  Tfm_MainForm& form = NewForm();
  form.fl_Albums->SetDirectory(Files.Path());
  // item(0) is used right below and would be null in an empty list.
  ASSERT_EQ(form.fl_Albums->Count(), 1);
  const QRect line = form.fl_Albums->visualItemRect(form.fl_Albums->item(0));
  QTest::mouseClick(form.fl_Albums->viewport(), Qt::LeftButton, {}, line.center());
  ExpectAlbumOpenState(form, path);
  TAlbum* open = form.Album.get();
  const AlbumMark mark(*open);
  // Calls the click's handler directly while the list still has the open album's file selected.
  form.fl_AlbumsClick();
  EXPECT_FALSE(mark.Freed());
  EXPECT_EQ(form.Album.get(), open) << "the current album's file does nothing";
}

TEST_F(MainFormTest, AnAlbumPathWithALineBreakIsNotListed) {
  // Settings are kept one key to a line, so a path with a line break could not be read back as it
  // was. The album opens all the same, and only the listing is refused, with a warning.
  const std::string path = Files.File("two\nlines.qal");
  WriteAlbum(path, "odd");
  Tfm_MainForm& form = NewForm();
  form.AddRecentAlbum("/a/1.qal");
  form.OpenAlbum(path);
  ExpectAlbumOpenState(form, path);
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Caption, "Album not listed.");
  EXPECT_EQ(Boxes.Boxes[0].Icon, TMsgIcon::Warning);
  EXPECT_NE(Boxes.Boxes[0].Text.find("line break"), std::string::npos);
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Items(), std::vector<std::string>{"/a/1.qal"});
  TIniFile ini = Settings();
  // The refused path leaves no trace in the file: the earlier entry is still the first and only
  // one.
  EXPECT_EQ(ini.ReadInteger("AlbumList", "Amount", 0), 1);
  EXPECT_EQ(ini.ReadString("AlbumList", "Album1", ""), "/a/1.qal");
}

// ---- A batch in progress -------------------------------------------------------------------

TEST_F(MainFormTest, WhileABatchRunsNoCommandReplacesTheAlbum) {
  const std::string path = Files.File("a.qal");
  const std::string other = Files.File("b.qal");
  WriteAlbum(path, "a", {"/p/1.jpg", "/p/2.jpg"});
  WriteAlbum(other, "b", {"/p/3.jpg"});
  Tfm_MainForm& form = NewForm({path});
  form.AddRecentAlbum(other);
  // b.qal is the selected entry, so the Open button would replace the album if the batch did not
  // prevent it. The import list below gets b.qal for the same reason.
  form.lb_RecentlyUsedAlbums->SetItemIndex(0);
  form.fl_Albums->SetDirectory(Files.Path());
  form.fl_ImportAlbums->SetDirectory(Files.Path());
  form.fl_ImportAlbums->SetFileName(other);
  form.AddImportAlbum();
  // With Modified set, a command that got as far as closing the album would show the save
  // question. The empty box list at the end thus proves that none did.
  form.Modified = true;
  TAlbum* album = form.Album.get();
  const AlbumMark mark(*album);
  {
    // The batch counts as running for as long as this object lives, so the block's end gives the
    // commands back.
    Tfm_MainForm::TBatchScope batch(form);
    // What the user may do while the batch lets messages through.
    const auto later = [&form](std::function<void()> command) {
      // A queued call runs only when messages are processed, so the commands arrive in the middle
      // of the batch's loop and not here.
      QMetaObject::invokeMethod(
          &form, [command] { HandleEvent(command); }, Qt::QueuedConnection);
    };
    later([&] { form.pb_CloseAlbum->click(); });
    later([&] { form.pb_OpenAlbum->click(); });
    later([&] { form.OpenAlbum(other); });
    later([&] {
      const QRect line = form.fl_Albums->visualItemRect(form.fl_Albums->item(1));
      QTest::mouseClick(form.fl_Albums->viewport(), Qt::LeftButton, {}, line.center());
    });
    // Calls the handler directly, because the button is disabled while an album is open and a
    // click on it would do nothing.
    later([&] { form.pb_CreateNewAlbumClick(); });
    later([&] { form.pb_ImportSelectedAlbums->click(); });
    later([&] { form.close(); });
    later([&] { EXPECT_FALSE(form.CloseCurrentAlbum()); });
    // The batch walks the album while it processes the messages.
    for (int step = 0; step < 3; ++step) {
      // The first round delivers the queued commands. The further ones give time to events that
      // those have posted, and the photos are read after each round, where a replaced album would
      // show.
      ProcessMessages();
      for (int i = 0; i < album->GetPhotos().Count(); ++i)
        EXPECT_FALSE(album->GetPhotos().NameAt(i).empty());
    }
  }
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(Boxes.Boxes.empty()) << Boxes.Boxes.front().Text;
  EXPECT_FALSE(mark.Freed());
  EXPECT_EQ(form.Album.get(), album);
  // Importing b.qal would have made it 3.
  EXPECT_EQ(form.Album->GetPhotos().Count(), 2) << "nothing imported";
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.Modified);
  // Once it has returned, the commands work again.
  Boxes.Answer(mrNo);
  // The same click that had no effect during the batch now asks its question and closes the album.
  form.pb_CloseAlbum->click();
  EXPECT_EQ(form.Album, nullptr);
}

TEST_F(MainFormTest, AnUnreadableAlbumOnTheCommandLineIsShownInTheErrorBox) {
  const std::string bad = Files.File("bad.qal");
  WriteWholeFile(bad, Bytes("02 01 06"));
  Tfm_MainForm& form = NewForm({bad});
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Caption, ApplicationTitle());
  EXPECT_EQ(Boxes.Boxes[0].Icon, TMsgIcon::Error);
  ExpectNoAlbumState(form);
  // The failed opening must not keep the program from starting: the window is there, without an
  // album.
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Count(), 0);
}
