// The main window's Photos tab: emptying the photo information and the
// editing state of its fields.
#include "MainFormTestSupport.h"

#include "ListControls.h"
#include "PageControl.h"

using namespace glimmerand;
using namespace glimmerand::test;

// Drives the main window's Photos tab by calling its click and enter handlers directly or sending
// key strokes, then compares the controls with the album behind them. The PhotosTab fixture writes
// a sample album to disk, opens it by file name in a new window and leaves the page with the
// album's photos active. From there the tests show, edit, replace, move, remove and add photos.
// Two signals recur: the form's Modified flag, which tests reset just before the step they judge,
// and the photo IDs, which change when an entry is made again. Message boxes are collected in
// Boxes and checked by count and text.
TEST_F(MainFormTest, ThePhotoFieldsAreEditableOnlyOnThePhotosInAlbumPage) {
  Tfm_MainForm& form = NewForm();
  EXPECT_TRUE(form.mm_PhotoDescription->ReadOnly());
  EXPECT_TRUE(form.eb_Year->ReadOnly());
  EXPECT_FALSE(form.cb_Event->isEnabled());
  EXPECT_FALSE(form.lb_PhotoObjects->isEnabled());
  // The page is switched by program, so the editing state is brought up to date by an explicit
  // call before it is checked.
  form.pc_Photos->SetActivePage(form.ts_PhotosInAlbum);
  form.UpdatePhotoInfoEditing();
  EXPECT_FALSE(form.mm_PhotoDescription->ReadOnly());
  EXPECT_FALSE(form.eb_Year->ReadOnly());
  EXPECT_TRUE(form.cb_Event->isEnabled());
  EXPECT_TRUE(form.lb_PhotoObjects->isEnabled());
}

TEST_F(MainFormTest, ClearingThePhotoInformationEmptiesFieldsAndLists) {
  Tfm_MainForm& form = NewForm();
  form.eb_PhotoStatus->SetText("photo in album");
  form.eb_PhotoName->SetText("/p.jpg");
  form.mm_PhotoDescription->SetText("sea");
  form.eb_Year->SetText("2003");
  form.cb_Event->Add("Holiday");
  form.lb_PhotoObjects->Add("Sea");
  form.lb_PhotosInAlbum->Add("/p.jpg");
  // With auto replace switched off, the replace button has to be enabled once the information is
  // cleared, which the last expectation checks.
  form.CheckBoxAutoReplace->SetChecked(false);
  form.ClearPhotoInfo();
  for (TEdit* edit : {form.eb_PhotoStatus, form.eb_PhotoName, form.eb_Year})
    EXPECT_EQ(edit->Text(), "");
  EXPECT_EQ(form.mm_PhotoDescription->Text(), "");
  EXPECT_EQ(form.cb_Event->Count(), 0);
  EXPECT_EQ(form.lb_PhotoObjects->Count(), 0);
  EXPECT_EQ(form.lb_PhotosInAlbum->Count(), 0);
  EXPECT_TRUE(form.pb_ReplacePhotoInfo->isEnabled()) << "auto replace is off";
}

// ---- An open album with photos --------------------------------------------------

#include "ComCtrls.h"
#include "FileCtrls.h"
#include "PhotoWindowUnit.h"
#include "StreamIntListUnit.h"
#include "SysUtils.h"
#include "ThumbNailWindowUnit.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <set>

namespace {

// The photo's information, as stored.
struct Info {
  // The defaults are non-empty, so a photo that differs in one field differs in nothing else.
  // Event and objects must be names that OpenAlbum registers, because they are turned into IDs by
  // name.
  std::string Description = "harbour";
  std::string Year = "2001";
  std::string Event = "Holiday";
  std::vector<std::string> Objects{"Sea"};
};

class PhotosTab : public MainFormTest {
protected:
  // An album file with one photo per entry of infos ("photo0.jpg", ...), the
  // objects Sea, Sun, Tree and the events Holiday, Birthday; opened in a new
  // window on the page "Photos in album", with the vocabularies filled in.
  Tfm_MainForm& OpenAlbum(const std::vector<Info>& infos) {
    Sample = std::make_unique<SampleAlbum>(0);
    TAlbum& album = *Sample->Album;
    // The names go in before the photos, which look up their IDs below. The order also fixes the
    // lines of the object list: Sea is 0, Sun is 1, Tree is 2, and UserToggle relies on that.
    for (const char* object : {"Sea", "Sun", "Tree"}) album.GetObjects().AddName(object);
    for (const char* event : {"Holiday", "Birthday"}) album.GetEvents().AddName(event);
    for (std::size_t i = 0; i < infos.size(); ++i) {
      TPhoto& photo = Sample->AddPhoto("photo" + std::to_string(i) + ".jpg");
      photo.SetDescription(infos[i].Description);
      photo.SetYear(infos[i].Year);
      photo.SetEventID(album.EventIDOfName(infos[i].Event));
      for (const std::string& object : infos[i].Objects)
        photo.GetObjectIDs().AddValue(album.ObjectIDOfName(object));
    }
    // The window gets only the file name, so everything set above has to be on disk before it
    // opens. From then on the form works on its own Album, and Sample->Album no longer tells what
    // the form has done.
    album.Save();
    Tfm_MainForm& form = NewForm({album.GetFileName()});
    form.pc_Album->SetActivePage(form.ts_Photos);
    // Fills the object and event lists. The click on a line later needs these entries to check the
    // objects and to select the event.
    form.ts_PhotosEnter();
    form.pc_Photos->SetActivePage(form.ts_PhotosInAlbum);
    form.UpdatePhotoInfoEditing();
    // Forgets boxes from the opening, so that a test can count from zero and read its own first
    // box as Boxes[0].
    Boxes.Boxes.clear();
    return form;
  }
  // Makes the given number of photos that all carry the default information; 0 gives an open but
  // empty album.
  Tfm_MainForm& OpenAlbum(int photos) { return OpenAlbum(std::vector<Info>(photos)); }

  // The number is that of the file as created, not of its present line. After photos have been
  // moved, PhotoPath(0) still names the same file, wherever it stands in the list.
  std::string PhotoPath(int i) const {
    return Sample->Dir.File("photo" + std::to_string(i) + ".jpg");
  }

  // Reads the album held by the form, in album order, and so reflects moves, replacements and
  // removals that have not been saved.
  std::vector<std::string> AlbumNames() const {
    std::vector<std::string> names;
    const TPhotoList& photos = Form->Album->GetPhotos();
    for (int i = 0; i < photos.Count(); ++i) names.push_back(photos.NameAt(i));
    return names;
  }
  // An entry that is made again gets a new ID even if its name and texts stay equal, so comparing
  // two of these sets shows a replacement that the names would hide.
  std::set<int> AlbumIDs() const {
    std::set<int> ids;
    const TPhotoList& photos = Form->Album->GetPhotos();
    for (int i = 0; i < photos.Count(); ++i) ids.insert(photos.Photo(i)->GetID());
    return ids;
  }
  // The list of the page shows the album's names line for line.
  void ExpectListIsAlbum() const { EXPECT_EQ(Form->lb_PhotosInAlbum->Items(), AlbumNames()); }
  // A click of the user's on a line of the album's photos.
  void ClickLine(int line) {
    Form->lb_PhotosInAlbum->SetItemIndex(line);
    Form->lb_PhotosInAlbumClick();
  }

  // Owns the album's directory through Sample->Dir and must stay alive while the form and
  // PhotoPath use the files in it.
  std::unique_ptr<SampleAlbum> Sample;
};

}  // namespace

// Which changes of the fields run the change handling (the album is changed)
// and which of them start an auto replace of the selected photo.
namespace {

// Modified and Replaced are the expected results, and they are independent: a text change made by
// the program can mark the album without making an entry again. Change receives the album's paths
// in line order, followed by the path of a file outside the album.
struct ChangeCase {
  const char* Name;
  std::function<void(Tfm_MainForm&, const std::vector<std::string>& paths)> Change;
  bool Modified;
  bool Replaced;
};
// GoogleTest finds this overload by the argument's type and prints the case name in its messages
// instead of the bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.Name; }

class FieldChanges : public PhotosTab, public ::testing::WithParamInterface<ChangeCase> {};

// photo0 is shown; photo1 to photo4 differ from it in one field each, photo5
// in none; outside.jpg is no photo of the album.
std::vector<Info> ChangeInfos() {
  std::vector<Info> infos(6);
  infos[1].Description = "beach";
  infos[2].Year = "2002";
  infos[3].Event = "Birthday";
  infos[4].Objects = {"Sun"};
  return infos;
}

// Sends a real key stroke so that the change counts as the user's. Space acts on the current line,
// hence the index is set first, and the focus is needed for the key to reach the list as in use.
void UserToggle(Tfm_MainForm& form, int line) {
  form.lb_PhotoObjects->SetItemIndex(line);
  form.lb_PhotoObjects->setFocus();
  QTest::keyClick(form.lb_PhotoObjects, Qt::Key_Space);
}

// Does the same as the fixture's ClickLine, but as a free function, because the lambdas of the
// table get only the form and have no fixture to call.
void ClickLineOf(Tfm_MainForm& form, int line) {
  form.lb_PhotosInAlbum->SetItemIndex(line);
  form.lb_PhotosInAlbumClick();
}

}  // namespace

TEST_P(FieldChanges, OnlyTheUsersEditsReplaceAndOnlyTextChangesMarkTheAlbum) {
  const ChangeCase& c = GetParam();
  Tfm_MainForm& form = OpenAlbum(ChangeInfos());
  std::vector<std::string> paths = AlbumNames();
  const std::string outside = Sample->Dir.File("outside.jpg");
  // The file has to exist, since one case shows it from the file list. It goes to the end of
  // paths, where that case picks it up with back().
  EncodeJpegFile(TwoColourPicture(32, 24), outside);
  paths.push_back(outside);
  ClickLine(0);
  // These three assertions establish the starting state. If photo0 were not fully shown, a case
  // could pass or fail for a reason that has nothing to do with its change.
  ASSERT_EQ(form.eb_PhotoName->Text(), paths[0]);
  ASSERT_EQ(form.cb_Event->Text(), "Holiday");
  ASSERT_TRUE(form.lb_PhotoObjects->Checked(form.lb_PhotoObjects->IndexOf("Sea")));
  // Filling the fields with photo0 counts as a text change and may have set the flag, so it is
  // reset after the click and right before the change under test.
  form.Modified = false;
  const std::set<int> ids = AlbumIDs();

  c.Change(form, paths);

  EXPECT_EQ(form.Modified, c.Modified);
  const std::set<int> after = AlbumIDs();
  // Looks only for IDs that were not there before. If IDs 1, 2, 3 become 1, 4, 3, an entry was
  // made again; if they become 1, 3, one was only removed and the result stays false.
  const bool newEntry =
      std::any_of(after.begin(), after.end(), [&](int id) { return !ids.count(id); });
  EXPECT_EQ(newEntry, c.Replaced);
  // Whatever suppresses auto replace during a change has to lift it again, or the user's next edit
  // would no longer be taken over.
  EXPECT_TRUE(form.AllowAutoReplace);
  ExpectListIsAlbum();
  EXPECT_TRUE(Boxes.Boxes.empty());
}

// The two flags at the end of each case are Modified and Replaced. When the list merely shows
// another photo, a differing description or year still marks the album, while a differing event or
// object does not; none of these makes an entry again. ShowPhoto called directly lets a differing
// description start the replace.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldChanges,
    ::testing::Values(
        ChangeCase{"UserTypesADescription",
                   [](Tfm_MainForm& f, auto&) { QTest::keyClicks(f.mm_PhotoDescription, "x"); },
                   true, true},
        ChangeCase{"UserTypesAYear",
                   [](Tfm_MainForm& f, auto&) {
                     f.eb_Year->setFocus();
                     QTest::keyClick(f.eb_Year, Qt::Key_Backspace);
                   },
                   true, true},
        ChangeCase{"UserChoosesAnEvent",
                   [](Tfm_MainForm& f, auto&) {
                     f.cb_Event->setFocus();
                     QTest::keyClick(f.cb_Event, Qt::Key_Up);
                   },
                   true, true},
        ChangeCase{"UserTogglesAnObject", [](Tfm_MainForm& f, auto&) { UserToggle(f, 2); }, true,
                   true},
        ChangeCase{"UserTypesWithAutoReplaceOff",
                   [](Tfm_MainForm& f, auto&) {
                     // Switched off before typing: the text change still marks the album, but no
                     // entry is made again.
                     f.CheckBoxAutoReplace->SetChecked(false);
                     QTest::keyClicks(f.mm_PhotoDescription, "x");
                   },
                   true, false},
        ChangeCase{"ListShowsOtherDescription", [](Tfm_MainForm& f, auto&) { ClickLineOf(f, 1); },
                   true, false},
        ChangeCase{"ListShowsOtherYear", [](Tfm_MainForm& f, auto&) { ClickLineOf(f, 2); }, true,
                   false},
        ChangeCase{"ListShowsOtherEvent", [](Tfm_MainForm& f, auto&) { ClickLineOf(f, 3); },
                   false, false},
        ChangeCase{"ListShowsOtherObjects", [](Tfm_MainForm& f, auto&) { ClickLineOf(f, 4); },
                   false, false},
        ChangeCase{"ListShowsSameInformation", [](Tfm_MainForm& f, auto&) { ClickLineOf(f, 5); },
                   false, false},
        ChangeCase{"UpDownShowsOtherYear",
                   [](Tfm_MainForm& f, auto&) {
                     ClickLineOf(f, 3);
                     f.Modified = false;
                     f.pb_UpDown->Click(btNext);  // line 2
                   },
                   true, false},
        ChangeCase{"FileListShowsAFileNotInTheAlbum",
                   [](Tfm_MainForm& f, const std::vector<std::string>& p) {
                     // Choosing the name and running the click handler are separate steps, as with
                     // the album's list.
                     f.fl_Photo->SetFileName(p.back());
                     f.fl_PhotoClick();
                   },
                   true, false},
        ChangeCase{"EnteringTheTabShowsItAgain", [](Tfm_MainForm& f, auto&) { f.ts_PhotosEnter(); },
                   false, false},
        ChangeCase{"ProgramShowsOtherDescriptionUnsuppressed",
                   [](Tfm_MainForm& f, const std::vector<std::string>& p) { f.ShowPhoto(p[1], true); },
                   true, true},
        ChangeCase{"ProgramShowsOtherEventUnsuppressed",
                   [](Tfm_MainForm& f, const std::vector<std::string>& p) { f.ShowPhoto(p[3], true); },
                   false, false},
        ChangeCase{"ProgramShowsOtherObjectsUnsuppressed",
                   [](Tfm_MainForm& f, const std::vector<std::string>& p) { f.ShowPhoto(p[4], true); },
                   false, false},
        ChangeCase{"ProgramClearsTheYearEvenWhenEmpty",
                   [](Tfm_MainForm& f, auto&) {
                     // Stands in for a change by the program: the text handling still runs, but
                     // must not start a replace.
                     f.AllowAutoReplace = false;
                     f.eb_Year->Clear();
                     f.Modified = false;
                     // The year is already empty here, and the flag was reset after the first
                     // Clear. The expected true therefore shows that clearing an empty field runs
                     // the change handling too.
                     f.eb_Year->Clear();
                     // Restored because the test expects the permission to be on after each case.
                     f.AllowAutoReplace = true;
                   },
                   true, false},
        ChangeCase{"ProgramClearsTheDescription",
                   [](Tfm_MainForm& f, auto&) { f.ClearDescription(); }, false, false},
        ChangeCase{"MovingTheShownPhoto",
                   [](Tfm_MainForm& f, auto&) { f.bb_MovePhotoDownwardsClick(); }, true, true},
        ChangeCase{"RemovingAPhoto",
                   [](Tfm_MainForm& f, auto&) {
                     // Removes a photo other than the one shown at the start. One ID disappears
                     // and no new one arrives, so Replaced is false although the album is marked.
                     ClickLineOf(f, 2);
                     f.pb_RemovePhotoClick();
                   },
                   true, false}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(PhotosTab, ShowingAnAlbumPhotoFillsTheFieldsAndTheWindow) {
  Info info;
  info.Objects = {"Sun", "Tree"};
  Tfm_MainForm& form = OpenAlbum({Info{}, info});
  ClickLine(1);
  EXPECT_EQ(form.eb_PhotoStatus->Text(), "photo in album");
  EXPECT_EQ(form.eb_PhotoName->Text(), PhotoPath(1));
  EXPECT_EQ(form.mm_PhotoDescription->Text(), "harbour");
  EXPECT_EQ(form.eb_Year->Text(), "2001");
  EXPECT_EQ(form.cb_Event->Text(), "Holiday");
  EXPECT_EQ(form.GetCheckedItems(form.lb_PhotoObjects)->size(), 2u);
  EXPECT_TRUE(form.PhotoWindow->isVisible());
  EXPECT_EQ(form.pb_UpDown->Position(), 0) << "the last line counts 0";
  EXPECT_EQ(form.cb_Event->Item(0), "") << "the empty line first, then the events sorted";
  EXPECT_EQ(form.cb_Event->Items(), (std::vector<std::string>{"", "Birthday", "Holiday"}));
}

TEST_F(PhotosTab, AMissingPhotoIsReportedAndItsStoredInformationShown) {
  Tfm_MainForm& form = OpenAlbum(2);
  // Deleted only after the album has been opened, so the single box expected below comes from the
  // click on the line.
  QFile::remove(QString::fromStdString(PhotoPath(1)));
  ClickLine(1);
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Text, PhotoPath(1) +
                                     " is't available.\r\rPerhaps you have removed it "
                                     "or moved it to another place.");
  EXPECT_EQ(Boxes.Boxes[0].Caption, "Photo not available.");
  EXPECT_EQ(form.eb_PhotoStatus->Text(), "photo in album");
  EXPECT_EQ(form.mm_PhotoDescription->Text(), "harbour");
  EXPECT_FALSE(form.PhotoWindow->isVisible());
  EXPECT_EQ(form.Album->GetPhotos().Count(), 2) << "nothing of the album is lost";
}

TEST_F(PhotosTab, AddPhotoToAlbumTakesTheFieldsAndRefusesAnExactDuplicate) {
  Tfm_MainForm& form = OpenAlbum(1);
  // Fills the fields with photo0's information, which the entry added below takes over.
  ClickLine(0);
  const std::string upper = Sample->Dir.File("PHOTO0.jpg");
  // The path is in the album already, letter for letter, so the call returns false and the count
  // stays at 1.
  EXPECT_FALSE(form.AddPhotoToAlbum(PhotoPath(0), -1));
  EXPECT_EQ(form.Album->GetPhotos().Count(), 1);
  EXPECT_TRUE(form.AddPhotoToAlbum(upper, 0)) << "another letter case is another path";
  ExpectListIsAlbum();
  EXPECT_EQ(AlbumNames().front(), upper);
  const TPhoto& added = *form.Album->GetPhotos().Photo(0);
  EXPECT_EQ(added.GetDescription(), "harbour");
  EXPECT_EQ(added.GetEventID(), form.Album->EventIDOfName("Holiday"));
  // Guards the access to the first object ID on the next line.
  ASSERT_EQ(added.GetObjectIDs().Count(), 1);
  EXPECT_EQ(added.GetObjectIDs().Int(0)->GetValue(), form.Album->ObjectIDOfName("Sea"));
  // The fields supply description, event and objects, but no thumbnail; the new entry starts
  // without one.
  EXPECT_FALSE(added.HasThumbNail());
  EXPECT_EQ(form.lb_PhotosInAlbum->ItemIndex(), 0);
}

TEST_F(PhotosTab, TheReplaceButtonReportsWhatItCannotDo) {
  Tfm_MainForm& form = OpenAlbum(2);
  // With auto replace off, the changes to the fields below stay in the fields until the button
  // handler is called.
  form.CheckBoxAutoReplace->SetChecked(false);
  form.pb_ReplacePhotoInfoClick();
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Caption, "No photo selected.");
  ClickLine(0);
  // Moves the selection to photo1 without a click, so the fields still show photo0. The handler
  // would now have to rename photo1's entry to the name set next.
  form.lb_PhotosInAlbum->SetItemIndex(1);
  // Differs from photo0.jpg in letter case only. Replacing treats that as the same name and
  // refuses, whereas AddPhotoToAlbum accepts such a path as a new one.
  form.eb_PhotoName->SetText(Sample->Dir.File("PHOTO0.JPG"));
  form.pb_ReplacePhotoInfoClick();
  ASSERT_EQ(Boxes.Boxes.size(), 2u);
  EXPECT_EQ(Boxes.Boxes[1].Text, "Album already contains a photo with this name.");
  EXPECT_EQ(Boxes.Boxes[1].Caption, "Name already exists.");
  EXPECT_EQ(AlbumNames(), (std::vector<std::string>{PhotoPath(0), PhotoPath(1)}));
}

TEST_F(PhotosTab, ReplacingExchangesTheFileOfTheSelectedEntryInItsPlace) {
  Tfm_MainForm& form = OpenAlbum(3);
  const std::string other = Sample->Dir.File("other.jpg");
  EncodeJpegFile(TwoColourPicture(32, 24), other);
  form.CheckBoxAutoReplace->SetChecked(false);
  // The check box is set by program, so its handler is run explicitly before the button's state is
  // checked.
  form.CheckBoxAutoReplaceClick();
  EXPECT_TRUE(form.pb_ReplacePhotoInfo->isEnabled());
  ClickLine(1);
  form.ShowPhotoQuietly(other, true);
  form.eb_Year->SetText("1999");
  // Showing the file and setting the year change texts and can mark the album; after the reset,
  // only the replacement can set the flag.
  form.Modified = false;
  form.pb_ReplacePhotoInfoClick();
  EXPECT_TRUE(Boxes.Boxes.empty());
  EXPECT_EQ(AlbumNames(), (std::vector<std::string>{PhotoPath(0), other, PhotoPath(2)}));
  ExpectListIsAlbum();
  EXPECT_EQ(form.Album->GetPhotos().Photo(1)->GetYear(), "1999");
  EXPECT_EQ(form.lb_PhotosInAlbum->ItemIndex(), 1);
  // The thumbnails are not rebuilt while their window is hidden; the form only notes that they are
  // out of date.
  EXPECT_TRUE(form.ThumbnailsStale) << "the thumbnail window is hidden";
  EXPECT_TRUE(form.Modified);
}

TEST_F(PhotosTab, LongTextsAreShownWholeAndAutoReplaceKeepsThemWhole) {
  Info info;
  info.Description = std::string(3000, 'd');  // one line without a blank
  // 40000 characters are more than 32767, the default maximum length of a Qt line edit, so a text
  // cut at that limit would show up in the comparisons below.
  info.Year = std::string(40000, '9');
  info.Objects = {};
  Tfm_MainForm& form = OpenAlbum({info, Info{}});
  ClickLine(0);
  EXPECT_EQ(form.mm_PhotoDescription->Text(), info.Description);
  EXPECT_EQ(form.eb_Year->Text(), info.Year);
  // A check mark of the user's: the entry is made again from the fields.
  form.Modified = false;
  UserToggle(form, 0);
  // Fetched after the toggle, because the replacement puts a new entry in this place.
  const TPhoto& replaced = *form.Album->GetPhotos().Photo(0);
  ASSERT_EQ(replaced.GetObjectIDs().Count(), 1) << "replaced";
  EXPECT_EQ(replaced.GetDescription(), info.Description);
  EXPECT_EQ(replaced.GetYear(), info.Year);
  EXPECT_TRUE(form.Modified);
}

// ---- The up-down control ----------------------------------------------------------

namespace {

// The result is a line of the list, not a position of the control; the two run in opposite
// directions.
struct UpDownCase {
  const char* Name;
  int Count;
  int Clicked;  // the line clicked first; -1 none
  TUDBtnType Arrow;
  int Selected;  // afterwards
};
void PrintTo(const UpDownCase& c, std::ostream* os) { *os << c.Name; }
class UpDownBrowsing : public PhotosTab, public ::testing::WithParamInterface<UpDownCase> {};

}  // namespace

TEST_P(UpDownBrowsing, TheArrowsLeadToTheLineAboveOrBeneath) {
  const UpDownCase& c = GetParam();
  Tfm_MainForm& form = OpenAlbum(c.Count);
  if (c.Clicked >= 0) {
    ClickLine(c.Clicked);
    EXPECT_EQ(form.pb_UpDown->Position(), c.Count - 1 - c.Clicked);
  }
  form.pb_UpDown->Click(c.Arrow);
  EXPECT_EQ(form.lb_PhotosInAlbum->ItemIndex(), c.Selected);
  // In the empty list nothing is selected, and there is no line whose text could be compared.
  if (c.Selected >= 0) {
    EXPECT_EQ(form.eb_PhotoName->Text(), form.lb_PhotosInAlbum->Item(c.Selected));
  }
  ExpectListIsAlbum();
}

INSTANTIATE_TEST_SUITE_P(Table, UpDownBrowsing,
                         ::testing::Values(UpDownCase{"UpFromTheMiddle", 5, 2, btNext, 1},
                                           UpDownCase{"DownFromTheMiddle", 5, 2, btPrev, 3},
                                           UpDownCase{"UpOnTheFirstLine", 5, 0, btNext, 0},
                                           UpDownCase{"DownOnTheLastLine", 5, 4, btPrev, 4},
                                           UpDownCase{"DownOnTheFirstLine", 5, 0, btPrev, 1},
                                           UpDownCase{"EmptyList", 0, -1, btNext, -1}),
                         [](const auto& test) { return std::string(test.param.Name); });

// ---- Moving and removing --------------------------------------------------------------

namespace {

struct MoveCase {
  const char* Name;
  int Selected;  // -1 none
  bool Up;
  std::vector<int> Order;  // the photos' numbers afterwards
  int SelectedAfter;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.Name; }
class Moves : public PhotosTab, public ::testing::WithParamInterface<MoveCase> {};

}  // namespace

TEST_P(Moves, MoveTheSelectedPhotoOnePlaceWithoutMarkingTheAlbum) {
  const MoveCase& c = GetParam();
  Tfm_MainForm& form = OpenAlbum(4);
  // Selects without the click handler, so no photo is shown in the fields and auto replace has
  // nothing to take over. That is why the album stays unmarked here, unlike in the test that moves
  // a shown photo.
  form.lb_PhotosInAlbum->SetItemIndex(c.Selected);
  if (c.Up) form.bb_MovePhotoUpwardsClick();
  else form.bb_MovePhotoDownwardsClick();
  std::vector<std::string> expected;
  for (int i : c.Order) expected.push_back(PhotoPath(i));
  EXPECT_EQ(AlbumNames(), expected);
  ExpectListIsAlbum();
  EXPECT_EQ(form.lb_PhotosInAlbum->ItemIndex(), c.SelectedAfter);
  EXPECT_FALSE(form.Modified);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Moves,
    ::testing::Values(MoveCase{"UpFromTheThird", 2, true, {0, 2, 1, 3}, 1},
                      MoveCase{"DownFromTheFirst", 0, false, {1, 0, 2, 3}, 1},
                      MoveCase{"UpOnTheFirst", 0, true, {0, 1, 2, 3}, 0},
                      MoveCase{"DownOnTheLast", 3, false, {0, 1, 2, 3}, 3},
                      MoveCase{"UpWithoutSelection", -1, true, {0, 1, 2, 3}, -1},
                      MoveCase{"DownWithoutSelection", -1, false, {0, 1, 2, 3}, -1}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(PhotosTab, MovingTheShownPhotoWithAutoReplaceRemakesItsEntry) {
  Tfm_MainForm& form = OpenAlbum(3);
  ClickLine(0);
  // Taken before the move, since the entry that carries this ID no longer exists afterwards.
  const int id = form.Album->GetPhotos().Photo(0)->GetID();
  form.Modified = false;
  form.bb_MovePhotoDownwardsClick();
  EXPECT_EQ(AlbumNames(), (std::vector<std::string>{PhotoPath(1), PhotoPath(0), PhotoPath(2)}));
  EXPECT_NE(form.Album->GetPhotos().Photo(1)->GetID(), id);
  EXPECT_TRUE(form.Modified);
  ExpectListIsAlbum();
}

namespace {

struct RemoveCase {
  const char* Name;
  int Count;
  int Selected;
  int SelectedAfter;
};
void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.Name; }
class Removal : public PhotosTab, public ::testing::WithParamInterface<RemoveCase> {};

}  // namespace

TEST_P(Removal, SelectsTheLineInTheSamePlaceAndLeavesTheFieldsEmpty) {
  const RemoveCase& c = GetParam();
  Tfm_MainForm& form = OpenAlbum(c.Count);
  ClickLine(c.Selected);
  // The click has filled the text fields, which may mark the album; the flag checked at the end
  // has to come from the removal.
  form.Modified = false;
  const std::string removed = PhotoPath(c.Selected);
  form.pb_RemovePhotoClick();
  EXPECT_EQ(form.Album->GetPhotos().IndexOfName(removed), -1);
  EXPECT_EQ(form.Album->GetPhotos().Count(), c.Count - 1);
  ExpectListIsAlbum();
  // A line is selected again, yet its photo is not shown: the fields below stay empty until the
  // user clicks.
  EXPECT_EQ(form.lb_PhotosInAlbum->ItemIndex(), c.SelectedAfter);
  EXPECT_EQ(form.eb_PhotoName->Text(), "");
  EXPECT_EQ(form.mm_PhotoDescription->Text(), "");
  EXPECT_EQ(form.cb_Event->ItemIndex(), -1);
  // Without any check mark the result is a null pointer, not an empty list, so callers must test
  // it before they dereference it.
  EXPECT_EQ(form.GetCheckedItems(form.lb_PhotoObjects), nullptr);
  EXPECT_FALSE(form.PhotoWindow->isVisible());
  EXPECT_TRUE(form.Modified);
  EXPECT_TRUE(form.AllowAutoReplace);
}

INSTANTIATE_TEST_SUITE_P(Table, Removal,
                         ::testing::Values(RemoveCase{"TheFirst", 3, 0, 0},
                                           RemoveCase{"TheMiddle", 3, 1, 1},
                                           RemoveCase{"TheLast", 3, 2, 1},
                                           RemoveCase{"TheOnly", 1, 0, -1}),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(PhotosTab, RemovingWithoutSelectionAsksForOneAndRemoveAllEmptiesTheAlbum) {
  Tfm_MainForm& form = OpenAlbum(3);
  // Nothing has been clicked since the opening, so no line is selected and the album must stay at
  // three photos.
  form.pb_RemovePhotoClick();
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Text,
            "Select a photo from the tab 'Photo's in album' and click the button again.");
  EXPECT_EQ(form.Album->GetPhotos().Count(), 3);
  ClickLine(1);
  form.pb_RemoveAllClick();
  EXPECT_EQ(form.Album->GetPhotos().Count(), 0);
  ExpectListIsAlbum();
  EXPECT_EQ(form.lb_PhotosInAlbum->ItemIndex(), -1);
  EXPECT_EQ(form.eb_PhotoName->Text(), "");
  EXPECT_TRUE(form.Modified);
  form.Modified = false;
  form.pb_RemoveAllClick();
  EXPECT_FALSE(form.Modified) << "an empty list: nothing happens";
}

// ---- Adding from the available photos ---------------------------------------------------

TEST_F(PhotosTab, AddAllAddsTheListedFilesThatExistAndAreNotInTheAlbum) {
  Tfm_MainForm& form = OpenAlbum(2);
  TempDir dir;
  // The text file holds a JPEG picture as well, so its absence from the file list is due to its
  // name and not to its content.
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "notes.txt"})
    EncodeJpegFile(TwoColourPicture(16, 16), dir.File(name));
  // A photo whose name the code page cannot hold (written by its native name).
  QFile::copy(QString::fromStdString(dir.File("a.jpg")),
              QString::fromStdString(dir.Path()) + QStringLiteral("/\u0424\u043e\u0442\u043e.jpg"));
  // Two of the listed files are in the album already.
  for (const char* name : {"photo0.jpg", "photo1.jpg"})
    QFile::copy(QString::fromStdString(PhotoPath(0)), QString::fromStdString(dir.File(name)));
  // Points the two existing entries at the files in the new directory. Their names changed behind
  // the page's back, so the list has to be filled again before it is compared with the album.
  form.Album->GetPhotos().Photo(0)->SetName(dir.File("photo0.jpg"));
  form.Album->GetPhotos().Photo(1)->SetName(dir.File("photo1.jpg"));
  form.FillPhotosInAlbum();
  form.fl_Photo->SetDirectory(dir.Path());
  ASSERT_EQ(form.fl_Photo->Items(),
            (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg", "photo0.jpg", "photo1.jpg"}))
      << "no text file, no name the code page cannot hold";
  EXPECT_TRUE(form.pb_AddAllPhotos->isEnabled());
  QFile::remove(QString::fromStdString(dir.File("b.jpg")));  // vanished since it was listed
  // Set without any photo being shown; the added photos take their information from the fields,
  // and the last one is checked for this text.
  form.mm_PhotoDescription->SetText("party");
  form.Modified = false;
  form.pb_AddAllPhotosClick();
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  // Five files are listed; b.jpg is gone and two are in the album already, which leaves a.jpg and
  // c.jpg.
  EXPECT_EQ(Boxes.Boxes[0].Text, "Added 2 photos to the current album.");
  EXPECT_EQ(Boxes.Boxes[0].Caption, "Action completed.");
  EXPECT_EQ(Boxes.Boxes[0].Icon, TMsgIcon::Information);
  EXPECT_EQ(AlbumNames(), (std::vector<std::string>{dir.File("photo0.jpg"), dir.File("photo1.jpg"),
                                                    dir.File("a.jpg"), dir.File("c.jpg")}));
  ExpectListIsAlbum();
  EXPECT_EQ(form.lb_PhotosInAlbum->ItemIndex(), 3) << "the last added";
  EXPECT_EQ(form.Album->GetPhotos().Photo(3)->GetDescription(), "party");
  EXPECT_TRUE(form.Modified);
  // The cursor must be back at the default once the action has ended.
  EXPECT_EQ(Screen().Cursor(), crDefault);

  // A second run adds nothing, but the files exist.
  form.Modified = false;
  form.pb_AddAllPhotosClick();
  EXPECT_EQ(Boxes.Boxes.back().Text, "Added 0 photos to the current album.");
  // The album is marked even though no photo was added.
  EXPECT_TRUE(form.Modified);
}

TEST_F(PhotosTab, AddingOnePhotoReportsEachReasonItCannot) {
  Tfm_MainForm& form = OpenAlbum(1);
  TempDir dir;
  EncodeJpegFile(TwoColourPicture(16, 16), dir.File("new.jpg"));
  form.fl_Photo->SetDirectory(dir.Path());
  form.pb_AddPhotoClick();
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Caption, "No photo selected.");
  EXPECT_EQ(Boxes.Boxes[0].Text,
            "Select a photo by means of the tab 'Available photo's' and click the button again.");

  // The entry is selected while the file still exists and stays selected after the deletion, which
  // leads to the second message instead of the first.
  form.fl_Photo->SetItemIndex(0);
  QFile::remove(QString::fromStdString(dir.File("new.jpg")));
  form.pb_AddPhotoClick();
  ASSERT_EQ(Boxes.Boxes.size(), 2u);
  EXPECT_EQ(Boxes.Boxes[1].Text, "This photo cannot be found. Did you remove or move it?");
  EXPECT_EQ(Boxes.Boxes[1].Caption, "Photo not found.");

  // The file is back under the same name, so the existing selection works without listing the
  // directory again.
  EncodeJpegFile(TwoColourPicture(16, 16), dir.File("new.jpg"));
  form.Modified = false;
  form.pb_AddPhotoClick();
  EXPECT_EQ(Boxes.Boxes.size(), 2u);
  EXPECT_EQ(AlbumNames().back(), dir.File("new.jpg"));
  EXPECT_EQ(form.eb_PhotoStatus->Text(), "photo in album");
  EXPECT_TRUE(form.Modified);
  // The same file is still selected, but it is an album photo by now; the count stays at 1 + 1 =
  // 2.
  form.pb_AddPhotoClick();
  ASSERT_EQ(Boxes.Boxes.size(), 3u);
  EXPECT_EQ(Boxes.Boxes[2].Text, "This photo is already in the current album.");
  EXPECT_EQ(form.Album->GetPhotos().Count(), 2);
}

TEST_F(PhotosTab, EditPhotoInformationOpensThePhotosInAlbumPageOnThatPhoto) {
  Tfm_MainForm& form = OpenAlbum(3);
  form.pc_Photos->SetActivePage(form.ts_ThumbNails);
  // Puts the fields into the state of the thumbnails page first, so that the later check shows
  // that EditPhotoInformation itself makes them editable again.
  form.UpdatePhotoInfoEditing();
  form.EditPhotoInformation(PhotoPath(2));
  EXPECT_EQ(form.pc_Photos->ActivePage(), form.ts_PhotosInAlbum);
  EXPECT_EQ(form.lb_PhotosInAlbum->ItemIndex(), 2);
  EXPECT_EQ(form.eb_PhotoName->Text(), PhotoPath(2));
  EXPECT_FALSE(form.mm_PhotoDescription->ReadOnly());
  // Emptied by hand, so that the empty name expected below shows that a path not in the album
  // fills nothing in.
  form.eb_PhotoName->Clear();
  form.EditPhotoInformation(Sample->Dir.File("none.jpg"));
  EXPECT_EQ(form.lb_PhotosInAlbum->ItemIndex(), -1);
  EXPECT_EQ(form.eb_PhotoName->Text(), "");
}

TEST_F(PhotosTab, EnteringTheTabKeepsTheCheckMarksByName) {
  Tfm_MainForm& form = OpenAlbum(1);
  ClickLine(0);
  // Set by program and not by the user, so the mark exists on the page only and is not stored with
  // the photo.
  form.lb_PhotoObjects->SetChecked(form.lb_PhotoObjects->IndexOf("Tree"), true);
  // Adds a name behind the page's back. Entering the tab refills the list, which puts Boat at the
  // end and must carry the marks over by name.
  form.Album->GetObjects().AddName("Boat");
  form.ts_PhotosEnter();
  EXPECT_EQ(form.lb_PhotoObjects->Items(),
            (std::vector<std::string>{"Sea", "Sun", "Tree", "Boat"}));
  EXPECT_EQ(*form.GetCheckedItems(form.lb_PhotoObjects), (std::vector<std::string>{"Sea", "Tree"}));
  // Showing the photo again brings back its stored objects; Tree is gone because its mark never
  // reached the album.
  ClickLine(0);
  EXPECT_EQ(*form.GetCheckedItems(form.lb_PhotoObjects), (std::vector<std::string>{"Sea"}));
}
