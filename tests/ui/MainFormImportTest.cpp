// The main window's Import albums sub-tab: the selection, the checks of each
// album, the merge and the final count.
#include "MainFormTestSupport.h"

#include "EntityListUnit.h"
#include "FileCtrls.h"
#include "ListControls.h"
#include "PageControl.h"
#include "PhotoListUnit.h"
#include "PhotoUnit.h"
#include "StreamIntListUnit.h"
#include "SysUtils.h"

#include <functional>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

// Objects holds names, not IDs. WriteAlbum looks each one up in the album it is building, so a
// name used here should also be in that album's list of objects.
struct PhotoSpec {
  std::string Name;
  std::string Description;
  std::vector<std::string> Objects;
};

// An album file with these objects, events and photos.
void WriteAlbum(const std::string& path, const std::vector<std::string>& objects,
                const std::vector<PhotoSpec>& photos, const std::vector<std::string>& events = {}) {
  // The vocabularies go in before the photos, because the photo loop below turns object names into
  // IDs by asking this same album.
  TAlbum album(path);
  for (const std::string& name : objects) album.GetObjects().AddName(name);
  for (const std::string& name : events) album.GetEvents().AddName(name);
  for (const PhotoSpec& spec : photos) {
    auto photo = std::make_unique<TPhoto>();
    // The ID is requested while the earlier photos are already in the list and this one is not, so
    // the photos have to be added one by one inside the loop.
    photo->SetID(album.GetPhotos().NewID());
    photo->SetName(spec.Name);
    photo->SetDescription(spec.Description);
    for (const std::string& object : spec.Objects)
      photo->GetObjectIDs().AddValue(album.ObjectIDOfName(object));
    // The list takes over the raw pointer here. The unique_ptr covers the steps before it, so an
    // exception in one of them would not leak the photo.
    album.GetPhotos().Add(photo.release());
  }
  // The window opens albums by path, so nothing written above reaches a test until it is saved.
  album.Save();
}

// Returns the names in the list's own order, so a comparison with it checks the order of the
// entries as well as their presence.
std::vector<std::string> Names(const TEntityList& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i) names.push_back(list.NameAt(i));
  return names;
}

// Shared by all tests of the sub-tab. A test writes the Current file first, then calls OpenWith,
// then Run, and looks at the window and at the recorded boxes afterwards.
class Import : public MainFormTest {
protected:
  // The window with Current open and the given entries selected.
  Tfm_MainForm& OpenWith(const std::vector<std::string>& selection) {
    // Current is read from disk here, so the test must have written it already. The expectation
    // below makes a failed opening visible at once.
    Tfm_MainForm& form = NewForm({Current});
    EXPECT_NE(form.Album, nullptr);
    // The entries go straight into the list and bypass the add button with its checks. That lets a
    // test select files that do not exist.
    for (const std::string& path : selection) form.lb_SelectedImportAlbums->Add(path);
    return form;
  }
  // Runs the import, answering Yes to the question and then as scripted.
  void Run(Tfm_MainForm& form, std::vector<int> answers = {}) {
    // The answers are queued before the click because the whole import, with its boxes, runs
    // inside click(). The closing count box needs no scripted answer.
    Boxes.Answer(mrYes);
    for (int answer : answers) Boxes.Answer(answer);
    form.pb_ImportSelectedAlbums->click();
  }
  // Gives the boxes as one list, so that a single comparison covers their number, their order and
  // their wording.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const TMessageBox& box : Boxes.Boxes) texts.push_back(box.Text);
    return texts;
  }

  // This is a path and not yet a file. Files belongs to the base class and is therefore
  // constructed before this initializer uses it.
  std::string Current = Files.File("current.qal");
};

}  // namespace

// ---- Messages ----------------------------------------------------------------------------

struct ImportMessageCase {
  const char* Name;
  // Brings the window into the situation, makes the click and returns the expected text. The text
  // is returned rather than stored because several messages contain a path in the temporary
  // directory, which is known only at run time.
  std::function<std::string(Tfm_MainForm& form, const TempDir& files, TMessageBoxRecorder& boxes)>
      Run;
  // The test compares these three and the text with the last recorded box. A Run that goes on to a
  // further box must therefore remove that one from the record.
  std::string Caption;
  TMsgIcon Icon;
  TMsgButtons Buttons;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name; without it the
// parameter would appear as raw bytes.
void PrintTo(const ImportMessageCase& c, std::ostream* os) { *os << c.Name; }

// Combines the fixture with the table, so each row gets its own window, temporary directory and
// box record.
class ImportMessages : public Import, public ::testing::WithParamInterface<ImportMessageCase> {};

// Checks text, caption, icon and buttons of one box per row, and that the cursor is the default
// one afterwards.
TEST_P(ImportMessages, EachSituationHasItsBox) {
  const ImportMessageCase& c = GetParam();
  WriteAlbum(Current, {}, {});
  Tfm_MainForm& form = OpenWith({});
  // The file list must show the temporary directory before Run, since the AddTwice row selects
  // current.qal in it.
  form.fl_ImportAlbums->SetDirectory(Files.Path());
  const std::string text = c.Run(form, Files, Boxes);
  // Has to be an ASSERT: back() on an empty vector is undefined, so the test must stop here if no
  // box came up.
  ASSERT_FALSE(Boxes.Boxes.empty());
  // The box asked about, and no wait cursor while it showed.
  const TMessageBox& box = Boxes.Boxes.back();
  EXPECT_EQ(box.Text, text);
  EXPECT_EQ(box.Caption, c.Caption);
  EXPECT_EQ(box.Icon, c.Icon);
  EXPECT_EQ(box.Buttons, c.Buttons);
  EXPECT_EQ(Screen().Cursor(), crDefault);
}

using B = TMsgButton;

// The last argument names each test after its row. GoogleTest requires these names to be unique
// and made of letters and digits, which is why the rows are named without spaces.
INSTANTIATE_TEST_SUITE_P(
    Import, ImportMessages,
    ::testing::Values(
        ImportMessageCase{"AddWithoutFile",
                          [](Tfm_MainForm& form, const TempDir&, TMessageBoxRecorder&) {
                            // An index of -1 means that no file is selected.
                            form.fl_ImportAlbums->SetItemIndex(-1);
                            form.pb_AddToImportAlbums->click();
                            EXPECT_EQ(form.lb_SelectedImportAlbums->Count(), 0);
                            return std::string("You must select an album first.");
                          },
                          "Album not selected.",
                          TMsgIcon::Information,
                          {B::OK}},
        ImportMessageCase{"AddTwice",
                          [](Tfm_MainForm& form, const TempDir& files, TMessageBoxRecorder&) {
                            form.fl_ImportAlbums->SetFileName(files.File("current.qal"));
                            // The list holds the path in upper case while the file list offers it
                            // in its normal spelling. That the count stays 1 shows that the
                            // duplicate check ignores the case of ASCII letters.
                            form.lb_SelectedImportAlbums->Add(
                                AsciiUpperCase(files.File("current.qal")));
                            form.pb_AddToImportAlbums->click();
                            EXPECT_EQ(form.lb_SelectedImportAlbums->Count(), 1);
                            return std::string("This album is already selected to be imported.");
                          },
                          "Album already selected.",
                          TMsgIcon::Information,
                          {B::OK}},
        ImportMessageCase{"RemoveWithoutSelection",
                          [](Tfm_MainForm& form, const TempDir&, TMessageBoxRecorder&) {
                            // An entry must be present but not selected, so that the message is
                            // about the missing selection and the count of 1 proves that nothing
                            // was removed.
                            form.lb_SelectedImportAlbums->Add("/a.qal");
                            form.lb_SelectedImportAlbums->SetItemIndex(-1);
                            form.pb_RemoveImportAlbum->click();
                            EXPECT_EQ(form.lb_SelectedImportAlbums->Count(), 1);
                            return std::string("Select an album before using this button.");
                          },
                          "Album not selected.",
                          TMsgIcon::Information,
                          {B::OK}},
        ImportMessageCase{"EmptySelection",
                          [](Tfm_MainForm& form, const TempDir&, TMessageBoxRecorder&) {
                            // No answer is queued, because this message comes instead of the
                            // question and ends the action.
                            form.pb_ImportSelectedAlbums->click();
                            return std::string(
                                "Select one or more albums by using the add button.");
                          },
                          "No albums selected",
                          TMsgIcon::Information,
                          {B::OK}},
        ImportMessageCase{"Confirmation",
                          [](Tfm_MainForm& form, const TempDir&, TMessageBoxRecorder& boxes) {
                            // The file does not exist, yet after No there is no warning about it.
                            // The question thus comes before any album is checked.
                            form.lb_SelectedImportAlbums->Add("/gone.qal");
                            boxes.Answer(mrNo);
                            form.pb_ImportSelectedAlbums->click();
                            EXPECT_EQ(boxes.Boxes.size(), 1u) << "No stops";
                            return std::string("Import the selected albums?");
                          },
                          "Confirmation",
                          TMsgIcon::Information,
                          {B::Yes, B::No}},
        ImportMessageCase{"Missing",
                          [](Tfm_MainForm& form, const TempDir& files, TMessageBoxRecorder& boxes) {
                            form.lb_SelectedImportAlbums->Add(files.File("gone.qal"));
                            boxes.Answer(mrYes);
                            // Cancel ends the run but not the reporting: the count box still
                            // follows, which makes question, warning and count.
                            boxes.Answer(mrCancel);
                            form.pb_ImportSelectedAlbums->click();
                            EXPECT_EQ(boxes.Boxes.size(), 3u);
                            // Removes the count box, so that the warning becomes the last box and
                            // is the one compared.
                            boxes.Boxes.pop_back();
                            return files.File("gone.qal") +
                                   " cannot be opened.\r\rPerhaps you have removed it or moved it "
                                   "to another place.";
                          },
                          "Album not available.",
                          TMsgIcon::Warning,
                          {B::OK, B::Cancel}},
        ImportMessageCase{"Itself",
                          [](Tfm_MainForm& form, const TempDir& files, TMessageBoxRecorder& boxes) {
                            // The path is that of the open album itself and the file exists, so
                            // the run gets past the check for missing files and reaches the check
                            // for the current album.
                            form.lb_SelectedImportAlbums->Add(files.File("current.qal"));
                            boxes.Answer(mrYes);
                            boxes.Answer(mrOk);
                            boxes.Answer(-1);  // the count, answered below
                            form.pb_ImportSelectedAlbums->click();
                            // The count box follows the notice and is taken off, as in the row for
                            // the missing file.
                            boxes.Boxes.pop_back();
                            return "The current album cannot be imported into itself. The album '" +
                                   files.File("current.qal") + "' is therefore skipped.";
                          },
                          "Album not imported",
                          TMsgIcon::Information,
                          {B::OK}},
        ImportMessageCase{"OtherVersion",
                          [](Tfm_MainForm& form, const TempDir& files, TMessageBoxRecorder& boxes) {
                            // The file has to exist before the click, otherwise the run would
                            // report it as missing instead of complaining about its version.
                            WriteWholeFile(files.File("v2.qal"),
                                           Bytes("02 02 06 05 4F 74 68 65 72 FF FF FF"));
                            form.lb_SelectedImportAlbums->Add(files.File("v2.qal"));
                            boxes.Answer(mrYes);
                            // The box offers OK and Cancel. Either answer leads to a count box,
                            // which is removed below.
                            boxes.Answer(mrCancel);
                            form.pb_ImportSelectedAlbums->click();
                            boxes.Boxes.pop_back();
                            return "The album " + files.File("v2.qal") +
                                   " has been created by version 2 of Glimmerand and cannot be "
                                   "used in this version.";
                          },
                          "Incorrect album version",
                          TMsgIcon::Error,
                          {B::OK, B::Cancel}},
        ImportMessageCase{"Count",
                          [](Tfm_MainForm& form, const TempDir& files, TMessageBoxRecorder& boxes) {
                            // An album without photos, objects or events still counts as imported,
                            // so the expected number is 1 although nothing was merged.
                            WriteAlbum(files.File("other.qal"), {}, {});
                            form.lb_SelectedImportAlbums->Add(files.File("other.qal"));
                            boxes.Answer(mrYes);
                            form.pb_ImportSelectedAlbums->click();
                            return std::string("Number of imported albums is 1.");
                          },
                          "Import status",
                          TMsgIcon::Information,
                          {B::OK}}),
    [](const auto& test) { return std::string(test.param.Name); });

// ---- The merge ---------------------------------------------------------------------------

TEST_F(Import, SharedNamesAreKeptOnceAndPhotosReferToTheCurrentEntries) {
  // Sea is the first object here and the second in the other album. Object IDs taken over without
  // conversion could therefore end up naming the wrong object, which the checks by name below
  // would show.
  WriteAlbum(Current, {"Sea", "Mountain"}, {{"/p/1.jpg", "mine", {"Sea"}}}, {"Holiday"});
  const std::string other = Files.File("other.qal");
  // One path is in both albums and one is new. The paths point to no real pictures, so the merge
  // has to work without the photo files.
  WriteAlbum(other, {"Beach", "Sea"},
             {{"/p/1.jpg", "theirs", {"Beach"}}, {"/p/2.jpg", "new", {"Sea", "Beach"}}},
             {"Holiday", "Wedding"});
  Tfm_MainForm& form = OpenWith({other});
  Run(form);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Import the selected albums?",
                                               "Number of imported albums is 1."}));
  TAlbum& album = *form.Album;
  // The entries of the current album keep their places and the unknown names are appended: Sea is
  // shared, so Beach alone is added, and among the events Wedding alone.
  EXPECT_EQ(Names(album.GetObjects()), (std::vector<std::string>{"Sea", "Mountain", "Beach"}));
  EXPECT_EQ(Names(album.GetEvents()), (std::vector<std::string>{"Holiday", "Wedding"}));
  // One photo here plus two there, minus the shared path, gives 2.
  ASSERT_EQ(album.GetPhotos().Count(), 2);
  EXPECT_EQ(album.GetPhotos().Photo(0)->GetDescription(), "mine") << "the current one's info stays";
  // The new photo is appended behind the existing one. Its object IDs are resolved through the
  // current album, in the order in which the other album listed them.
  const TPhoto& added = *album.GetPhotos().Photo(1);
  EXPECT_EQ(added.GetDescription(), "new");
  ASSERT_EQ(added.GetObjectIDs().Count(), 2);
  EXPECT_EQ(album.ObjectNameOfID(added.GetObjectIDs().Int(0)->GetValue()), "Sea");
  EXPECT_EQ(album.ObjectNameOfID(added.GetObjectIDs().Int(1)->GetValue()), "Beach");
  EXPECT_TRUE(form.Modified);
  // The lists show the merge.
  EXPECT_EQ(form.lb_AvailableObjects->Items(),
            (std::vector<std::string>{"Beach", "Mountain", "Sea"}));
  EXPECT_EQ(form.lb_PhotosInAlbum->Items(), (std::vector<std::string>{"/p/1.jpg", "/p/2.jpg"}));
  EXPECT_EQ(Screen().Cursor(), crDefault);
  // Nothing is saved; the selection stays.
  EXPECT_EQ(TAlbum::CreateFromFile(Current)->GetPhotos().Count(), 1);
  EXPECT_EQ(form.lb_SelectedImportAlbums->Count(), 1);

  // Again: nothing new.
  Boxes.Boxes.clear();
  // All photos and names of the other album are present by now. The merge adds none of them, but
  // the message counts albums, not photos, so it says 1 again.
  Run(form);
  // The reference taken before the second run is still used here, which relies on the import
  // working on the open album object instead of replacing it.
  EXPECT_EQ(album.GetPhotos().Count(), 2);
  EXPECT_EQ(Boxes.Boxes.back().Text, "Number of imported albums is 1.");
}

TEST_F(Import, TheCurrentAlbumInTheSelectionIsSkipped) {
  // Each album gets a photo of its own, so the list at the end tells which albums were merged and
  // in what order.
  WriteAlbum(Current, {}, {{"/p/0.jpg", "", {}}});
  const std::string a = Files.File("a.qal");
  const std::string b = Files.File("b.qal");
  WriteAlbum(a, {}, {{"/p/a.jpg", "", {}}});
  WriteAlbum(b, {}, {{"/p/b.jpg", "", {}}});
  // The current album stands between the other two, so the run has to continue behind the skipped
  // entry to reach b.
  Tfm_MainForm& form = OpenWith({a, Current, b});
  Run(form);
  // The question, the notice about the skipped album and the count.
  ASSERT_EQ(Boxes.Boxes.size(), 3u);
  EXPECT_NE(Boxes.Boxes[1].Text.find("'" + Current + "'"), std::string::npos);
  // Three entries were selected and one was skipped, which leaves 2.
  EXPECT_EQ(Boxes.Boxes[2].Text, "Number of imported albums is 2.");
  EXPECT_EQ(form.lb_PhotosInAlbum->Items(),
            (std::vector<std::string>{"/p/0.jpg", "/p/a.jpg", "/p/b.jpg"}));
}

TEST_F(Import, CancelEndsTheRunAndOkGoesOn) {
  WriteAlbum(Current, {}, {});
  const std::string a = Files.File("a.qal");
  const std::string v2 = Files.File("v2.qal");
  WriteAlbum(a, {"Sea"}, {{"/p/a.jpg", "", {"Sea"}}});
  WriteWholeFile(v2, Bytes("02 02 06 05 4F 74 68 65 72 FF FF FF"));
  // Answers are those after the Yes to the question. Photos and Count are the expected state: the
  // lines of the photo list and the number in the last box.
  struct Case {
    const char* Name;
    std::vector<std::string> Selection;
    std::vector<int> Answers;
    std::vector<std::string> Photos;
    int Count;
  };
  const std::string gone = Files.File("gone.qal");
  // The entry with the problem comes first in each row, so the answer decides whether a is
  // reached. For {gone, a}, Cancel gives no photos and 0, while OK merges a and gives 1.
  for (const Case& c : {Case{"missing first, Cancel", {gone, a}, {mrCancel}, {}, 0},
                        Case{"missing first, OK", {gone, a}, {mrOk}, {"/p/a.jpg"}, 1},
                        Case{"version first, OK", {v2, a}, {mrOk}, {"/p/a.jpg"}, 1},
                        Case{"version first, Cancel", {v2, a}, {mrCancel}, {}, 0}}) {
    SCOPED_TRACE(c.Name);
    Boxes.Boxes.clear();
    // Every round gets a new window that reads Current from disk. The import does not save, so the
    // file is still empty and the rounds do not influence each other.
    Tfm_MainForm& form = OpenWith(c.Selection);
    form.lb_PhotosInAlbum->Add("stale line");  // the lists are refreshed either way
    Run(form, c.Answers);
    // The number of boxes is the same for both answers: question, notice, count. Cancel leaves out
    // the remaining albums, not the count.
    ASSERT_EQ(Boxes.Boxes.size(), 3u);
    EXPECT_EQ(Boxes.Boxes[2].Text, "Number of imported albums is " + std::to_string(c.Count) + ".");
    EXPECT_EQ(form.lb_PhotosInAlbum->Items(), c.Photos);
    // An import that merged no album must leave the window unmodified.
    EXPECT_EQ(form.Modified, c.Count > 0);
    EXPECT_EQ(Screen().Cursor(), crDefault);
  }
}

TEST_F(Import, AnUnreadableAlbumEndsTheRunWithTheListsInStep) {
  // The unreadable file stands between two good ones. The state afterwards shows that the work
  // done before it is kept and the album behind it is not reached.
  WriteAlbum(Current, {}, {});
  const std::string a = Files.File("a.qal");
  const std::string bad = Files.File("bad.qal");
  const std::string b = Files.File("b.qal");
  WriteAlbum(a, {}, {{"/p/a.jpg", "", {}}});
  // Unlike a missing file or one of another version, this one has no notice of its own with a
  // choice to go on. It ends the run with an error box.
  WriteWholeFile(bad, Bytes("02 01 06 05"));
  WriteAlbum(b, {}, {{"/p/b.jpg", "", {}}});
  Tfm_MainForm& form = OpenWith({a, bad, b});
  Run(form);
  ASSERT_EQ(Boxes.Boxes.size(), 2u) << "the question and the error box, no count";
  EXPECT_EQ(Boxes.Boxes[1].Icon, TMsgIcon::Error);
  EXPECT_EQ(Boxes.Boxes[1].Caption, ApplicationTitle());
  ASSERT_EQ(form.Album->GetPhotos().Count(), 1) << "merged before it stays merged";
  // The list must be refreshed on this path as well, or it would not show the photo that is
  // already in the album.
  EXPECT_EQ(form.lb_PhotosInAlbum->Items(), std::vector<std::string>{"/p/a.jpg"});
  EXPECT_TRUE(form.Modified);
  // The cursor has to be restored even though the run did not reach its normal end.
  EXPECT_EQ(Screen().Cursor(), crDefault);
}

TEST_F(Import, TheImportedPhotosOutliveTheirAlbum) {
  WriteAlbum(Current, {}, {});
  const std::string a = Files.File("a.qal");
  // The photo carries a description and an object, so there is content to lose if it were still
  // tied to the album it came from.
  WriteAlbum(a, {"Sea"}, {{"/p/a.jpg", "kept", {"Sea"}}});
  Tfm_MainForm& form = OpenWith({a});
  Run(form);
  // The photo is read after Run has returned. One still owned by the album that was loaded for the
  // import would be gone by then.
  ASSERT_EQ(form.Album->GetPhotos().Count(), 1);
  EXPECT_EQ(form.Album->GetPhotos().Photo(0)->GetDescription(), "kept");
  // Saved and read back, the photo is whole.
  ASSERT_TRUE(form.SaveCurrentAlbum());
  // The reading goes through a second album object, so the check does not depend on anything held
  // in the window's memory.
  auto read = TAlbum::CreateFromFile(Current);
  ASSERT_EQ(read->GetPhotos().Count(), 1);
  // The ID resolves to a name only if the merged object was saved along with the photo; Current
  // had no objects of its own.
  EXPECT_EQ(read->ObjectNameOfID(read->GetPhotos().Photo(0)->GetObjectIDs().Int(0)->GetValue()),
            "Sea");
}

// ---- The selection ---------------------------------------------------------------------------

TEST_F(Import, TheSelectionGrowsAndShrinks) {
  WriteAlbum(Current, {}, {});
  const std::string a = Files.File("a.qal");
  WriteAlbum(a, {}, {});
  Tfm_MainForm& form = OpenWith({});
  form.fl_ImportAlbums->SetDirectory(Files.Path());
  // From here on the entries come through the add button, with the file selected in the file list
  // before each click.
  form.fl_ImportAlbums->SetFileName(a);
  form.pb_AddToImportAlbums->click();
  form.fl_ImportAlbums->SetFileName(Current);
  form.pb_AddToImportAlbums->click();
  EXPECT_EQ(form.lb_SelectedImportAlbums->Items(), (std::vector<std::string>{a, Current}));
  // The entry added last becomes the selected one.
  EXPECT_EQ(form.lb_SelectedImportAlbums->ItemIndex(), 1);
  EXPECT_TRUE(form.pb_ImportSelectedAlbums->isEnabled());

  // Removing the first entry keeps the other and leaves no line selected.
  form.lb_SelectedImportAlbums->SetItemIndex(0);
  form.pb_RemoveImportAlbum->click();
  EXPECT_EQ(form.lb_SelectedImportAlbums->Items(), std::vector<std::string>{Current});
  EXPECT_EQ(form.lb_SelectedImportAlbums->ItemIndex(), -1);
  // The line must be selected again, because a removal clears the selection and the next click
  // would then bring up a message box.
  form.lb_SelectedImportAlbums->SetItemIndex(0);
  form.pb_RemoveImportAlbum->click();
  // Taking out the last entry disables the import button.
  EXPECT_FALSE(form.pb_ImportSelectedAlbums->isEnabled());
  // The file list still has Current selected, so one click adds it again and enables the button.
  form.pb_AddToImportAlbums->click();
  EXPECT_TRUE(form.pb_ImportSelectedAlbums->isEnabled());
  EXPECT_TRUE(Boxes.Boxes.empty());

  // Closing the album hides the sub-tab and keeps the selection.
  form.pb_CloseAlbum->click();
  EXPECT_FALSE(form.ts_ImportAlbums->TabVisible());
  EXPECT_EQ(form.lb_SelectedImportAlbums->Count(), 1);
}

TEST_F(Import, ADragFromTheFileListAddsItsSelectedFile) {
  WriteAlbum(Current, {}, {});
  Tfm_MainForm& form = OpenWith({});
  form.fl_ImportAlbums->SetDirectory(Files.Path());
  form.fl_ImportAlbums->SetItemIndex(-1);
  // The handlers are called directly with a source and a position. Before each call accept is set
  // to the opposite of the expected result, so that a handler that leaves it alone fails the
  // check.
  bool accept = true;
  form.lb_SelectedImportAlbumsDragOver(form.fl_ImportAlbums, 0, 0, accept);
  EXPECT_FALSE(accept) << "no file selected";
  form.fl_ImportAlbums->SetFileName(Current);
  accept = true;
  // A file is selected by now, so the refusal here can come only from the kind of the source.
  form.lb_SelectedImportAlbumsDragOver(form.lb_AvailableObjects, 0, 0, accept);
  EXPECT_FALSE(accept) << "not a file list";
  accept = false;
  form.lb_SelectedImportAlbumsDragOver(form.fl_ImportAlbums, 0, 0, accept);
  EXPECT_TRUE(accept);
  // The drop checks its source as well and does not rely on an earlier refusal while dragging.
  form.lb_SelectedImportAlbumsDragDrop(form.lb_AvailableObjects, 0, 0);
  EXPECT_EQ(form.lb_SelectedImportAlbums->Count(), 0);
  form.lb_SelectedImportAlbumsDragDrop(form.fl_ImportAlbums, 0, 0);
  EXPECT_EQ(form.lb_SelectedImportAlbums->Items(), std::vector<std::string>{Current});
}

namespace {

// Answers every box with its default button and notes the cursor it saw.
class CursorAtEachBox : public TMessageBoxResponder {
public:
  // Installs itself and keeps the responder that was active. The destructor puts that one back, so
  // objects of this class must end in the reverse order of their creation.
  CursorAtEachBox() : Previous(SetMessageBoxResponder(this)) {}
  ~CursorAtEachBox() override { SetMessageBoxResponder(Previous); }
  // A copy would put the previous responder back in its own destructor while the original was
  // still in use.
  CursorAtEachBox(const CursorAtEachBox&) = delete;
  CursorAtEachBox& operator=(const CursorAtEachBox&) = delete;
  int Respond(const TMessageBox& box) override {
    // The cursor has to be read here, while the box is being answered; after the run its state at
    // that moment can no longer be seen.
    Cursors.push_back(Screen().Cursor());
    return static_cast<int>(box.DefaultButton);
  }
  std::vector<TCursor> Cursors;

private:
  // Kept for restoring and not deleted here.
  TMessageBoxResponder* Previous;
};

}  // namespace

TEST_F(Import, NoBoxShowsTheWaitCursor) {
  WriteAlbum(Current, {}, {});
  const std::string v2 = Files.File("v2.qal");
  const std::string a = Files.File("a.qal");
  WriteWholeFile(v2, Bytes("02 02 06 05 4F 74 68 65 72 FF FF FF"));
  WriteAlbum(a, {}, {{"/p/a.jpg", "", {}}});
  // Three entries lead to a notice, for a missing file, the current album and another version. The
  // last one is a good album that is reached only if the run goes on each time.
  Tfm_MainForm& form = OpenWith({Files.File("gone.qal"), Current, v2, a});
  // Takes over the answering from here to the end of the test. That is why the button is clicked
  // directly: Run would queue its answers in Boxes.
  CursorAtEachBox boxes;
  form.pb_ImportSelectedAlbums->click();
  // The question, the three notices (each answered OK) and the count.
  ASSERT_EQ(boxes.Cursors.size(), 5u);
  for (TCursor cursor : boxes.Cursors) EXPECT_EQ(cursor, crDefault);
  EXPECT_EQ(Screen().Cursor(), crDefault);
  // The photo is there, so the default answers were Yes to the question and a continuing one to
  // each notice.
  EXPECT_EQ(form.Album->GetPhotos().Count(), 1);
}
