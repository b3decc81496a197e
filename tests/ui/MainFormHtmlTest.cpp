// The main window's HTML tab: choosing the albums, the checks when the user
// changes steps and before a run, the directories through the directory
// window, the run of the generator with its report, the offer to open the
// start page and the guard while a run is in progress.
#include "MainFormTestSupport.h"

#include "ComCtrls.h"
#include "FileCtrls.h"
#include "ListControls.h"
#include "PageControl.h"
#include "PhotoUnit.h"
#include "Shell.h"
#include "SysUtils.h"
#include "selectdirectorywindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QImage>

#include <fstream>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

// Sends a real mouse click to the middle of the tab, so the change arrives as one made by the
// user. SetActivePage is the program's way to change pages, and HtmlSteps expects that way to
// raise no message box.
void ClickTab(TPageControl* control, TTabSheet* page) {
  QTest::mouseClick(control, Qt::LeftButton, {}, control->TabRect(page->TabIndex()).center());
}

// Keeps only the texts, in the order the boxes appeared, so one comparison covers the wording, the
// order and the number of boxes.
std::vector<std::string> Texts(const std::vector<TMessageBox>& boxes) {
  std::vector<std::string> texts;
  for (const auto& box : boxes) texts.push_back(box.Text);
  return texts;
}

const std::string kNoAlbums = "Add one or more albums with the add buttons in step 1.";
const std::string kNoPagesDirectory = "Select a directory for the html pages in step 2.";
const std::string kNoStartDirectory = "Select a directory for the start page.";
const std::string kNoStartName = "Select a filename for the start page.";
const std::string kConfirm =
    "Glimmerand 2003 will create html pages which overwrite existing html pages with the same "
    "name. Do you want to continue?";
// The tests compare whole strings, so the space before the two carriage returns is part of the
// expected text.
const std::string kDifferentDrives =
    "You want to generate pages for albums which are on different drives. \r\rIf you want to "
    "store and view them on a cd rom or on the internet, it is advised to generate pages only "
    "for a set of albums which are on the SAME drive.";
const std::string kStartPageDrive =
    "The startpage will be saved on a different drive than the pages for the albums.\r\rIf you "
    "want to store and view them on a cd rom or on the internet, it is advised to place the "
    "startpage on the same drive as the albums.";
const std::string kView = "Do you want to view the html pages?";
const std::string kErrors = "One ore more errors found!";
const std::string kNoBrowser =
    "Cannot start your html browser. Please install or reinstall one first.";

// Fixture for the tests below. Each test gets a fresh form already on the HTML tab, its own
// directory window and a recorder for the documents the form asks to open. Answers to boxes and
// modal windows are queued before the click that needs them, because the click returns only when
// the whole action is over.
class HtmlTab : public MainFormTest {
protected:
  void SetUp() override {
    // The global is pointed at the fixture's own window before the form exists, so it is valid
    // from the form's first moment.
    fm_SelectdirectoryWindow = &DirectoryWindow;
    Tfm_MainForm& form = NewForm();
    form.pc_Album->SetActivePage(form.ts_HTML);
  }
  // The base tears down first, while the global still points at a living window. It is cleared
  // afterwards because DirectoryWindow is a member and dies with the fixture.
  void TearDown() override {
    MainFormTest::TearDown();
    fm_SelectdirectoryWindow = nullptr;
  }
  // Valid only once SetUp has called NewForm, because it dereferences the pointer without a check.
  Tfm_MainForm& form() { return *Form; }

  // An album file with photos at these paths.
  std::string Album(const std::string& name, const std::vector<std::string>& photos) {
    // The photo paths are stored as given and not looked up, so a test can list a photo that has
    // no file on disk.
    const std::string path = Files.File(name);
    TAlbum album(path);
    for (const auto& photoPath : photos) {
      auto photo = std::make_unique<TPhoto>();
      photo->SetID(album.GetPhotos().NewID());
      photo->SetName(photoPath);
      photo->SetYear("2002");
      // release gives up the unique_ptr's hold on the photo; from here on it belongs to the
      // album's list and must not be deleted here.
      album.GetPhotos().Add(photo.release());
    }
    album.Save();
    return path;
  }
  // The content is plain text, not a decodable image, which is enough where the file only has to
  // exist. The temporary stream closes at the end of its statement, so the file is complete before
  // its path is returned.
  std::string Photo(const std::string& name) {
    const std::string path = Files.File(name);
    std::ofstream(path) << "picture";
    return path;
  }
  // mkpath also creates missing parents and succeeds when the directory already exists. A failure
  // is reported by EXPECT_TRUE, yet the path is still returned and the test goes on.
  std::string Dir(const std::string& name) {
    const std::string path = Files.File(name);
    EXPECT_TRUE(QDir().mkpath(QString::fromStdString(path)));
    return path;
  }
  // The state after steps 1 to 3 with the directory window: albums chosen,
  // pages beside the photos, the start page in startDir.
  void ReadyToRun(const std::vector<std::string>& albums, const std::string& startDir) {
    // The albums go straight into the list, past the add buttons and their messages, so made-up
    // paths such as /a.qal can be used. The page name and the options keep the values the new form
    // gave them.
    for (const auto& album : albums) form().lb_HTMLSelectedAlbums->Add(album);
    form().eb_DirectoryStartPage->SetText(startDir);
  }
  // Builds a step that plays the user in the directory window: it picks the directory and closes
  // with OK. The string is captured by value because the step runs later, inside a button click.
  // The cast to a reference throws if some other window was opened.
  TModalRecorder::TStep Choose(const std::string& directory) {
    return [directory](TForm& window) {
      dynamic_cast<Tfm_SelectdirectoryWindow&>(window).SetDirectory(directory);
      return int(mrOk);
    };
  }

  Tfm_SelectdirectoryWindow DirectoryWindow;
  // Keeps the paths the form asked to open. Setting its Result to false plays a browser that
  // cannot start.
  TDocumentOpenRecorder Browser;
};

// ---- Step 1 --------------------------------------------------------------------------

TEST_F(HtmlTab, AddingAnAlbumTakesTheSelectedFileOnceAndSelectsIt) {
  const std::string a = AlbumFile("a.qal");
  AlbumFile("b.qal");
  form().dl_HTMLExistingAlbums->SetDirectory(Files.Path());
  ASSERT_EQ(form().fl_HTMLExistingAlbums->Items(), (std::vector<std::string>{"a.qal", "b.qal"}));

  // Two files are shown but none is selected yet, so this click must only give the message and
  // leave the list empty.
  form().bt_AddHTMLAlbums->click();
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Text, "You must select an album first.");
  EXPECT_EQ(Boxes.Boxes[0].Caption, "Album not selected.");
  EXPECT_EQ(Boxes.Boxes[0].Icon, TMsgIcon::Information);
  EXPECT_EQ(form().lb_HTMLSelectedAlbums->Count(), 0);

  form().fl_HTMLExistingAlbums->SetFileName("a.qal");
  form().bt_AddHTMLAlbums->click();
  EXPECT_EQ(form().lb_HTMLSelectedAlbums->Items(), std::vector<std::string>{a});
  EXPECT_EQ(form().lb_HTMLSelectedAlbums->ItemIndex(), 0);

  // The same album in other letter case counts as listed.
  form().lb_HTMLSelectedAlbums->SetItem(0, AsciiUpperCase(a));
  // a.qal is still selected in the file list, so this click offers the lower-case path against the
  // upper-case entry.
  form().bt_AddHTMLAlbums->click();
  ASSERT_EQ(Boxes.Boxes.size(), 2u);
  EXPECT_EQ(Boxes.Boxes[1].Text, "This album is already selected.");
  EXPECT_EQ(Boxes.Boxes[1].Caption, "Album already selected.");
  EXPECT_EQ(Boxes.Boxes[1].Icon, TMsgIcon::Information);
  EXPECT_EQ(form().lb_HTMLSelectedAlbums->Count(), 1);
}

TEST_F(HtmlTab, AddAllAddsWhatIsNotListedWithoutMessageOrSelection) {
  const std::string a = AlbumFile("a.qal");
  const std::string b = AlbumFile("b.qal");
  const std::string c = AlbumFile("c.qal");
  form().dl_HTMLExistingAlbums->SetDirectory(Files.Path());
  // b is listed beforehand, so the expected order b, a, c shows that existing entries keep their
  // place and new ones are appended.
  form().lb_HTMLSelectedAlbums->Add(b);
  form().bt_ButtonAddAllHTMLalbums->click();
  EXPECT_EQ(form().lb_HTMLSelectedAlbums->Items(), (std::vector<std::string>{b, a, c}));
  EXPECT_EQ(form().lb_HTMLSelectedAlbums->ItemIndex(), -1);
  form().bt_ButtonAddAllHTMLalbums->click();
  EXPECT_EQ(form().lb_HTMLSelectedAlbums->Count(), 3) << "all listed already: nothing changes";
  EXPECT_TRUE(Boxes.Boxes.empty());
}

struct RemoveCase {
  const char* Name;
  // Index into the three albums; -1 means nothing is selected.
  int Selected;
  std::vector<std::string> Left;
  int SelectedAfter;
};
// GoogleTest finds this overload by its name and prints the case's name in failure reports instead
// of the raw bytes of the struct.
void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.Name; }
class HtmlRemove : public HtmlTab, public ::testing::WithParamInterface<RemoveCase> {};

// After a removal the selection moves one up but not above the first entry: removing index 2
// selects 1, removing 1 selects 0, and removing 0 selects the new first entry, again 0. With
// nothing selected the list stays whole and a message appears.
TEST_P(HtmlRemove, RemovingSelectsTheEntryBeforeOrTheFirst) {
  const RemoveCase& c = GetParam();
  for (const char* album : {"/a.qal", "/b.qal", "/c.qal"}) form().lb_HTMLSelectedAlbums->Add(album);
  form().lb_HTMLSelectedAlbums->SetItemIndex(c.Selected);
  form().bt_RemoveHTMLButtons->click();
  EXPECT_EQ(form().lb_HTMLSelectedAlbums->Items(), c.Left);
  EXPECT_EQ(form().lb_HTMLSelectedAlbums->ItemIndex(), c.SelectedAfter);
  if (c.Selected < 0) {
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    EXPECT_EQ(Boxes.Boxes[0].Text, "Select an album before using this button.");
    EXPECT_EQ(Boxes.Boxes[0].Caption, "Album not selected.");
    EXPECT_EQ(Boxes.Boxes[0].Icon, TMsgIcon::Information);
  } else {
    EXPECT_TRUE(Boxes.Boxes.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Selection, HtmlRemove,
                         ::testing::Values(RemoveCase{"First", 0, {"/b.qal", "/c.qal"}, 0},
                                           RemoveCase{"Middle", 1, {"/a.qal", "/c.qal"}, 0},
                                           RemoveCase{"Last", 2, {"/a.qal", "/b.qal"}, 1},
                                           RemoveCase{
                                               "None", -1, {"/a.qal", "/b.qal", "/c.qal"}, -1}),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(HtmlTab, RemovingTheOnlyAlbumLeavesAnEmptyList) {
  form().lb_HTMLSelectedAlbums->Add("/a.qal");
  form().lb_HTMLSelectedAlbums->SetItemIndex(0);
  form().bt_RemoveHTMLButtons->click();
  EXPECT_EQ(form().lb_HTMLSelectedAlbums->Count(), 0);
  // The rule of going back to the first entry has no entry to apply to here, so the selection ends
  // at -1.
  EXPECT_EQ(form().lb_HTMLSelectedAlbums->ItemIndex(), -1);
}

TEST_F(HtmlTab, OnlyAFileListIsAcceptedAsDragSource) {
  const std::string a = AlbumFile("a.qal");
  form().dl_HTMLExistingAlbums->SetDirectory(Files.Path());
  form().fl_HTMLExistingAlbums->SetFileName("a.qal");
  // Starts as true so that the first check proves the handler cleared it. The second call then
  // starts from false and proves the handler sets it.
  bool accept = true;
  form().lb_HTMLSelectedAlbumsDragOver(form().lb_HTMLSelectedAlbums, 1, 1, accept);
  EXPECT_FALSE(accept);
  form().lb_HTMLSelectedAlbumsDragOver(form().fl_HTMLExistingAlbums, 1, 1, accept);
  EXPECT_TRUE(accept);
  // The drop is tested apart from the drag-over: a drop from the directory list must add nothing
  // even when no drag-over has refused it first.
  form().lb_HTMLSelectedAlbumsDragDrop(form().dl_HTMLExistingAlbums, 1, 1);
  EXPECT_EQ(form().lb_HTMLSelectedAlbums->Count(), 0);
  form().lb_HTMLSelectedAlbumsDragDrop(form().fl_HTMLExistingAlbums, 1, 1);
  EXPECT_EQ(form().lb_HTMLSelectedAlbums->Items(), std::vector<std::string>{a});
}

// ---- Changing steps ----------------------------------------------------------------------

struct StepCase {
  const char* Name;
  // The three flags describe what the user has filled in before the change: an album listed, the
  // option for a separate pages directory, and that directory itself.
  bool Albums;
  bool DifferentDirectory;
  bool PagesDirectory;
  int From, To;  // steps 1 to 4
  // The expected boxes in order; empty when the change is allowed.
  std::vector<std::string> Messages;
  int Shown;  // the step shown afterwards
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.Name; }
class HtmlSteps : public HtmlTab, public ::testing::WithParamInterface<StepCase> {};

TEST_P(HtmlSteps, TheUsersChangeOfStepIsChecked) {
  const StepCase& c = GetParam();
  // The table counts steps from 1 and the array from 0, hence the subtraction wherever a step is
  // looked up.
  TTabSheet* steps[] = {form().ts_HTMLSTEP1, form().ts_HTMLStep2, form().ts_HTMLStep3,
                        form().ts_HTMLStep4};
  if (c.Albums) form().lb_HTMLSelectedAlbums->Add("/albums/a.qal");
  if (c.DifferentDirectory) form().rb_HTMLPagesInADifferentDirectory->SetChecked(true);
  if (c.PagesDirectory) form().eb_HTMLDirectory->SetText("/web");
  // The starting step is set by the program after the fields are filled, so the click below is the
  // only change under test.
  form().pc_HTMLSTEPS->SetActivePage(steps[c.From - 1]);
  EXPECT_TRUE(Boxes.Boxes.empty()) << "a change by the program checks nothing";
  ClickTab(form().pc_HTMLSTEPS, steps[c.To - 1]);
  EXPECT_EQ(Texts(Boxes.Boxes), c.Messages);
  for (const auto& box : Boxes.Boxes) {
    EXPECT_EQ(box.Caption, "Glimmerand 2003");
    EXPECT_EQ(box.Icon, TMsgIcon::None);
  }
  EXPECT_EQ(form().pc_HTMLSTEPS->ActivePage(), steps[c.Shown - 1]);
  // The button must match the option whether the change went through or was sent back to an
  // earlier step.
  EXPECT_EQ(form().bt_SelectDirectory->isEnabled(), c.DifferentDirectory);
}

// The albums are checked first and a failure leads to step 1; the pages directory comes second and
// leads to step 2. With both missing, only the album message appears. Going back is checked as
// well: from step 2 to step 1 without the directory stays on step 2. Going from 1 to 2 without the
// directory is allowed, since that is where it is chosen, while 1 to 4 stops at 2.
INSTANTIATE_TEST_SUITE_P(
    Checks, HtmlSteps,
    ::testing::Values(
        StepCase{"NoAlbumTo2", false, false, false, 1, 2, {kNoAlbums}, 1},
        StepCase{"NoAlbumTo4", false, false, false, 1, 4, {kNoAlbums}, 1},
        StepCase{"NoAlbumNoDirectoryOnlyFirstMessage", false, true, false, 3, 4, {kNoAlbums}, 1},
        StepCase{"NoAlbumBackTo1", false, false, false, 2, 1, {kNoAlbums}, 1},
        StepCase{"AlbumTo2", true, false, false, 1, 2, {}, 2},
        StepCase{"AlbumDirectoriesTo4", true, false, false, 1, 4, {}, 4},
        StepCase{"DifferentDirectoryTo2", true, true, false, 1, 2, {}, 2},
        StepCase{"DifferentDirectoryMissingTo3", true, true, false, 2, 3, {kNoPagesDirectory}, 2},
        StepCase{"DifferentDirectoryMissingTo4", true, true, false, 1, 4, {kNoPagesDirectory}, 2},
        StepCase{
            "DifferentDirectoryMissingBackTo1", true, true, false, 2, 1, {kNoPagesDirectory}, 2},
        StepCase{"DifferentDirectoryChosen", true, true, true, 2, 4, {}, 4}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(HtmlTab, TheSelectButtonFollowsTheDestinationOptions) {
  form().pc_HTMLSTEPS->SetActivePage(form().ts_HTMLStep2);
  EXPECT_FALSE(form().bt_SelectDirectory->isEnabled()) << "album directories at start";
  QTest::mouseClick(form().rb_HTMLPagesInADifferentDirectory, Qt::LeftButton);
  EXPECT_TRUE(form().bt_SelectDirectory->isEnabled());
  QTest::mouseClick(form().rb_HTMLInAlbumDirectory, Qt::LeftButton);
  EXPECT_FALSE(form().bt_SelectDirectory->isEnabled());
}

TEST_F(HtmlTab, EnteringTheTabShowsStep1WithoutChecks) {
  // No album is listed, so a checked change of step would show a message. The empty box list at
  // the end therefore proves that going back to step 1 skipped the checks.
  form().pc_HTMLSTEPS->SetActivePage(form().ts_HTMLStep3);
  form().pc_Album->SetActivePage(form().ts_Albums);
  ClickTab(form().pc_Album, form().ts_HTML);
  EXPECT_EQ(form().pc_HTMLSTEPS->ActivePage(), form().ts_HTMLSTEP1);
  EXPECT_TRUE(Boxes.Boxes.empty());
}

// ---- The directories ----------------------------------------------------------------------

TEST_F(HtmlTab, ThePagesDirectoryAlsoSetsTheStartPageDirectory) {
  const std::string web = Dir("web");
  const std::string start = Dir("start");
  form().rb_HTMLPagesInADifferentDirectory->SetChecked(true);
  // The option was set by the program, so its click handler is called by hand. The select button
  // has to be enabled for the next part, because Qt ignores click() on a disabled button.
  form().rb_HTMLPagesInADifferentDirectoryClick();
  // Queued before the click, since the directory window opens and closes within it.
  Modals.Answer(Choose(web));
  form().bt_SelectDirectory->click();
  EXPECT_EQ(form().eb_HTMLDirectory->Text(), web);
  EXPECT_EQ(form().eb_DirectoryStartPage->Text(), web);

  // The link between the two directories goes one way: choosing the start page directory leaves
  // the pages directory alone.
  Modals.Answer(Choose(start));
  form().bt_SelectDirectoryStartPage->click();
  EXPECT_EQ(form().eb_HTMLDirectory->Text(), web);
  EXPECT_EQ(form().eb_DirectoryStartPage->Text(), start);

  // Cancel leaves both; the window opens on the edit's directory.
  std::string shownAt;
  Modals.Answer([&](TForm& window) {
    shownAt = dynamic_cast<Tfm_SelectdirectoryWindow&>(window).GetDirectory();
    // The step picks another directory before it cancels, so the unchanged edits below prove that
    // a cancelled choice is dropped.
    dynamic_cast<Tfm_SelectdirectoryWindow&>(window).SetDirectory(start);
    return int(mrCancel);
  });
  form().bt_SelectDirectory->click();
  // The same window object was last left on the start directory, so seeing web here means it was
  // set from the edit before it was shown.
  EXPECT_EQ(shownAt, web);
  EXPECT_EQ(form().eb_HTMLDirectory->Text(), web);
  EXPECT_EQ(form().eb_DirectoryStartPage->Text(), start);
  // Three openings, the cancelled one included, and each of them used the directory window.
  EXPECT_EQ(Modals.Shown, std::vector<std::string>(3, "fm_SelectdirectoryWindow"));
}

// ---- The checks of a run ------------------------------------------------------------------

struct RunCheckCase {
  const char* Name;
  std::vector<std::string> Albums;
  bool DifferentDirectory;
  std::string StartDirectory;         // "" or a directory; "@" for the test's own
  std::string Typed;                  // of the start page, as typed
  std::vector<std::string> Messages;  // the confirmation, answered No, ends a run that passed
  std::string NameAfter;              // the start-page name written back
  int Step;                           // the step shown afterwards, 4 unless a check sends elsewhere
};
void PrintTo(const RunCheckCase& c, std::ostream* os) { *os << c.Name; }
class HtmlRunChecks : public HtmlTab, public ::testing::WithParamInterface<RunCheckCase> {};

TEST_P(HtmlRunChecks, TheRunIsCheckedAdvisedAndTheNameWrittenBack) {
  const RunCheckCase& c = GetParam();
  // The table is built before any fixture exists, so it cannot hold the test's own directory. The
  // "@" is replaced here, once Files is there.
  const std::string start = c.StartDirectory == "@" ? Files.Path() : c.StartDirectory;
  ReadyToRun(c.Albums, start);
  // Both options are set explicitly, so exactly one is checked in either mode.
  form().rb_HTMLPagesInADifferentDirectory->SetChecked(c.DifferentDirectory);
  form().rb_HTMLInAlbumDirectory->SetChecked(!c.DifferentDirectory);
  form().eb_NameStartPage->SetText(c.Typed);
  // The run starts on step 4, so a case that expects step 3 shows that the failed check changed
  // the page.
  form().pc_HTMLSTEPS->SetActivePage(form().ts_HTMLStep4);
  // Each box but the last is answered OK and the last one No. For the drive advice followed by the
  // confirmation, the answers are OK and then No; with a single message, it gets No.
  for (std::size_t i = 0; i < c.Messages.size(); ++i)
    Boxes.Answer(i + 1 < c.Messages.size() ? mrOk : mrNo);
  form().bt_HTMLGenerate->click();
  EXPECT_EQ(Texts(Boxes.Boxes), c.Messages);
  // Only the part after the last slash is kept, and what follows its last dot is replaced by htm.
  // So ../up/index.html becomes index.htm, my.page.html becomes my.page.htm, my.dir/start becomes
  // start.htm and .. becomes ..htm. Blanks are kept around a name, but a name of blanks alone, or
  // sub/ with nothing after the slash, is refused and stays as typed.
  EXPECT_EQ(form().eb_NameStartPage->Text(), c.NameAfter);
  EXPECT_EQ(form().pc_HTMLSTEPS->ActivePage()->PageIndex(), c.Step - 1);
  // A run stopped by a check ends on step 3 and is left out here; the delimiter is expected only
  // when the checks were passed.
  if (!start.empty() && c.Step == 4) {
    EXPECT_EQ(form().eb_DirectoryStartPage->Text(), start + "/") << "with its trailing delimiter";
  }
  // Answered No or stopped by a check: no start page and no site.
  EXPECT_EQ(
      QDir(QString::fromStdString(Files.Path())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
      QStringList());
}

// The drive cases show that one piece of advice at most is given. Albums on C: and D: bring the
// advice on albums and not the one on the start page. Albums on c: and C: count as one drive, so
// the start page is compared next, and the test's directory is not on that drive. With the pages
// in a separate directory, neither advice appears.
INSTANTIATE_TEST_SUITE_P(
    Checks, HtmlRunChecks,
    ::testing::Values(
        RunCheckCase{"NoStartDirectory",
                     {"/a.qal"},
                     false,
                     "",
                     "default.htm",
                     {kNoStartDirectory},
                     "default.htm",
                     3},
        RunCheckCase{"BlankName", {"/a.qal"}, false, "@", " \t ", {kNoStartName}, " \t ", 3},
        RunCheckCase{
            "NameOnlyADirectory", {"/a.qal"}, false, "@", "sub/", {kNoStartName}, "sub/", 3},
        RunCheckCase{
            "HtmlBecomesHtm", {"/a.qal"}, false, "@", "my.page.html", {kConfirm}, "my.page.htm", 4},
        RunCheckCase{
            "NoExtensionGetsHtm", {"/a.qal"}, false, "@", "start", {kConfirm}, "start.htm", 4},
        RunCheckCase{"ADirectoryInTheNameIsDropped",
                     {"/a.qal"},
                     false,
                     "@",
                     "../up/index.html",
                     {kConfirm},
                     "index.htm",
                     4},
        RunCheckCase{"ADotInTheDirectoryPartIsNoExtension",
                     {"/a.qal"},
                     false,
                     "@",
                     "my.dir/start",
                     {kConfirm},
                     "start.htm",
                     4},
        RunCheckCase{
            "DotDotStaysInTheDirectory", {"/a.qal"}, false, "@", "..", {kConfirm}, "..htm", 4},
        RunCheckCase{
            "BlanksAroundTheNameStay", {"/a.qal"}, false, "@", " x ", {kConfirm}, " x .htm", 4},
        RunCheckCase{"AlbumsOnTwoDrives",
                     {"C:\\a.qal", "D:\\b.qal"},
                     false,
                     "@",
                     "default.htm",
                     {kDifferentDrives, kConfirm},
                     "default.htm",
                     4},
        RunCheckCase{"DrivesDifferOnlyInCase",
                     {"c:\\a.qal", "C:\\b.qal"},
                     false,
                     "@",
                     "default.htm",
                     {kStartPageDrive, kConfirm},
                     "default.htm",
                     4},
        RunCheckCase{"StartPageOnAnotherDrive",
                     {"D:\\a.qal"},
                     false,
                     "@",
                     "default.htm",
                     {kStartPageDrive, kConfirm},
                     "default.htm",
                     4},
        RunCheckCase{"SameDrive",
                     {"/x/a.qal", "/y/b.qal"},
                     false,
                     "@",
                     "default.htm",
                     {kConfirm},
                     "default.htm",
                     4},
        RunCheckCase{"NoAdviceInDifferentDirectoryMode",
                     {"C:\\a.qal", "D:\\b.qal"},
                     true,
                     "@",
                     "default.htm",
                     {kConfirm},
                     "default.htm",
                     4}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(HtmlTab, TheStartPageDriveIsComparedInItsLetterCase) {
  // An album on c: and the start page on C: are on different drives here.
  ReadyToRun({"c:\\a.qal"}, "C:");
  // The first answer accepts the drive advice, the second declines the confirmation.
  Boxes.Answer(mrOk);
  Boxes.Answer(mrNo);
  form().bt_HTMLGenerate->click();
  // This differs from the comparison between albums, where c: and C: count as the same drive in
  // the table above.
  EXPECT_EQ(Texts(Boxes.Boxes), (std::vector<std::string>{kStartPageDrive, kConfirm}));
  EXPECT_EQ(form().eb_DirectoryStartPage->Text(), "C:/");
}

TEST_F(HtmlTab, NoLeavesAnExistingStartPageUntouched) {
  // The name field is not touched in this test, so the file carries the name the new form starts
  // with. Any writing before the confirmation is answered would destroy its content.
  const std::string page = Files.File("default.htm");
  WriteWholeFile(page, "old site");
  ReadyToRun({"/a.qal"}, Files.Path() + "/");
  Boxes.Answer(mrNo);
  form().bt_HTMLGenerate->click();
  EXPECT_EQ(ReadWholeFile(page), "old site");
  EXPECT_EQ(form().eb_DirectoryStartPage->Text(), Files.Path() + "/") << "one delimiter only";
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Caption, "Glimmerand 2003");
  EXPECT_EQ(Boxes.Boxes[0].Icon, TMsgIcon::Question);
  EXPECT_EQ(Boxes.Boxes[0].Buttons, (TMsgButtons{TMsgButton::Yes, TMsgButton::No}));
}

TEST_F(HtmlTab, AStartPageThatCannotBeCreatedStopsTheRun) {
  const std::string missing = Files.File("gone");
  // The album is valid and empty, so the missing directory is the only reason for the run to stop.
  ReadyToRun({Album("a.qal", {})}, missing);
  Boxes.Answer(mrYes);
  form().bt_HTMLGenerate->click();
  EXPECT_EQ(Texts(Boxes.Boxes),
            (std::vector<std::string>{kConfirm, "Cannot create the startpage in " + missing +
                                                    "/default.htm. HTML Page might be in use by "
                                                    "another application, select another "
                                                    "directory or change the file name."}));
  // Zero entries, not even the "None" that a run without missing photos leaves in the list, so the
  // run ended before that report was filled.
  EXPECT_EQ(form().ListBoxPhotosNotFound->Count(), 0) << "nothing generated";
  // The directory must not be created as a side effect of the attempt.
  EXPECT_FALSE(QDir(QString::fromStdString(missing)).exists());
}

// ---- The run ----------------------------------------------------------------------------------

TEST_F(HtmlTab, ARunWritesTheSiteListsThePhotosNotFoundAndOpensTheStartPage) {
  const std::string found = Photo("beach.jpg");
  const std::string missing = Files.File("gone.jpg");
  const std::string web = Dir("web");
  // The second album has no file. The expected report further down holds only the missing photo,
  // so an absent album gets no line in that list.
  ReadyToRun({Album("a.qal", {found, missing}), Files.File("absent.qal")}, web);
  form().eb_NameStartPage->SetText("index.html");
  form().eb_CurrentPhoto->SetText("left from before");
  // The answers are used in the order the boxes appear, so these four lines must follow the order
  // of the run.
  Boxes.Answer(mrYes);  // overwrite
  Boxes.Answer(mrOk);   // the index directory
  Boxes.Answer(mrOk);   // the errors
  Boxes.Answer(mrYes);  // view
  form().bt_HTMLGenerate->click();
  ASSERT_EQ(Boxes.Boxes.size(), 4u) << ::testing::PrintToString(Texts(Boxes.Boxes));
  EXPECT_EQ(Boxes.Boxes[0].Text, kConfirm);
  EXPECT_NE(Boxes.Boxes[1].Text.find("GL2003_IndexPages"), std::string::npos);
  // This box appears because a photo was missing; the run carries on to the question about viewing
  // all the same.
  EXPECT_EQ(Boxes.Boxes[2].Text, kErrors);
  EXPECT_EQ(Boxes.Boxes[2].Icon, TMsgIcon::Warning);
  EXPECT_EQ(Boxes.Boxes[2].Caption, "Glimmerand 2003");
  EXPECT_EQ(Boxes.Boxes[3].Text, kView);
  EXPECT_EQ(Boxes.Boxes[3].Buttons, (TMsgButtons{TMsgButton::Yes, TMsgButton::No}));

  EXPECT_EQ(form().ListBoxPhotosNotFound->Items(), std::vector<std::string>{missing});
  const std::string startPage = web + "/index.htm";
  // The name typed was index.html, so the path opened must be the corrected one that was written.
  EXPECT_EQ(Browser.Opened, std::vector<std::string>{startPage});
  EXPECT_NE(ReadWholeFile(startPage).find("<frameset"), std::string::npos);
  EXPECT_TRUE(FileExists(web + "/GL2003_IndexPages/GL2003_MainIndex.htm"));
  // The page name is built around the whole file name, extension included: beach.jpg gives
  // GL2003_beach.jpg.htm.
  EXPECT_TRUE(FileExists(Files.File("GL2003_beach.jpg.htm"))) << "beside the photo";
  // The progress controls are reset; the report stays.
  EXPECT_EQ(form().ProgressBarHTMLGeneration->Position(), 0);
  // eb_CurrentPhoto was given a text before the run, so at least that field proves the reset does
  // its work.
  for (TEdit* edit : {form().eb_CurrentIndexGroup, form().eb_CurrentIndexItem, form().eb_EditToDo,
                      form().eb_CurrentPhoto, form().eb_Converting})
    EXPECT_EQ(edit->Text(), "") << edit->objectName().toStdString();
  EXPECT_FALSE(form().HTMLGenerating());
  EXPECT_FALSE(form().BatchRunning());
}

TEST_F(HtmlTab, ARunThatFindsEveryPhotoShowsNoneAndNoWarning) {
  const std::string web = Dir("web");
  ReadyToRun({Album("a.qal", {Photo("x.bmp")})}, web);
  form().rb_HTMLPagesInADifferentDirectory->SetChecked(true);
  form().rb_HTMLInAlbumDirectory->SetChecked(false);
  form().eb_HTMLDirectory->SetText(web);
  form().rb_IncludeAllPictures->SetChecked(true);
  // Only three answers are queued, as no errors box comes when each photo is found: overwrite,
  // index directory, view.
  Boxes.Answer(mrYes);
  Boxes.Answer(mrOk);
  Boxes.Answer(mrNo);
  form().bt_HTMLGenerate->click();
  EXPECT_EQ(Boxes.Boxes.size(), 3u);
  EXPECT_EQ(Boxes.Boxes.back().Text, kView);
  EXPECT_EQ(form().ListBoxPhotosNotFound->Items(), std::vector<std::string>{"None"});
  EXPECT_TRUE(Browser.Opened.empty());
  // The pages directory is written back with its trailing delimiter, just like the start page
  // directory.
  EXPECT_EQ(form().eb_HTMLDirectory->Text(), web + "/");
  // Every picture included unchanged, the page in the pages directory.
  EXPECT_TRUE(FileExists(web + "/GL2003_x.bmp.htm"));
  // With this option the bitmap is used as it is, so no JPEG copy may appear beside it.
  EXPECT_FALSE(FileExists(Files.File("x.jpg")));
}

TEST_F(HtmlTab, TheOptionsReachTheGenerator) {
  // Converting with overwriting off keeps an existing JPEG copy; with it on
  // the copy is made anew.
  const std::string web = Dir("web");
  const std::string picture = Files.File("scan.bmp");
  // A real bitmap is needed here, because the run has to decode it to make the JPEG copy; the text
  // file from Photo would not do.
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  ASSERT_TRUE(image.save(QString::fromStdString(picture), "BMP"));
  const std::string copy = Files.File("scan.jpg");
  ReadyToRun({Album("a.qal", {picture})}, web);
  for (bool overwrite : {false, true}) {
    // The marker is written again in each round, so the second round does not depend on what the
    // first one left.
    WriteWholeFile(copy, "kept");
    form().cb_OverwriteJPG->SetChecked(overwrite);
    Boxes.Answer(mrYes);
    Boxes.Answer(mrOk);
    Boxes.Answer(mrNo);
    form().bt_HTMLGenerate->click();
    // One line covers both rounds: with overwriting off the marker must still be there, with it on
    // it must be gone.
    EXPECT_EQ(ReadWholeFile(copy) == "kept", !overwrite)
        << overwrite << ::testing::PrintToString(Texts(Boxes.Boxes));
  }
  form().rb_OnlyIncludeWebPictures->SetChecked(true);
  // An earlier run may have left this page. It has to go first, or the check below would find the
  // old file.
  QFile::remove(QString::fromStdString(Files.File("GL2003_scan.jpg.htm")));
  Boxes.Answer(mrYes);
  Boxes.Answer(mrOk);
  Boxes.Answer(mrNo);
  form().bt_HTMLGenerate->click();
  EXPECT_FALSE(FileExists(Files.File("GL2003_scan.jpg.htm"))) << "only web pictures";
}

// Many file systems allow 255 bytes for a file name. The photo's name takes 248 + 4 = 252 and
// fits, while the page's name would take 7 + 252 + 4 = 263.
TEST_F(HtmlTab, APhotoWhosePageNameIsTooLongIsListedWithItsReason) {
  // The photo's name fits the file system; "GL2003_" + name + ".htm" does not.
  const std::string photo = Photo(std::string(248, 'p') + ".jpg");
  ReadyToRun({Album("a.qal", {photo})}, Dir("web"));
  Boxes.Answer(mrYes);
  Boxes.Answer(mrOk);
  Boxes.Answer(mrOk);
  Boxes.Answer(mrNo);
  form().bt_HTMLGenerate->click();
  ASSERT_EQ(form().ListBoxPhotosNotFound->Count(), 1);
  const std::string line = form().ListBoxPhotosNotFound->Item(0);
  // rfind from position 0 that returns 0 means the line starts with this text. The reason follows
  // the path in brackets, whereas a photo that is merely missing is listed by its path alone.
  EXPECT_EQ(line.rfind(photo + " (", 0), 0u) << line;
  EXPECT_NE(line.find("too long"), std::string::npos) << line;
  // at throws when fewer than three boxes were shown, so a short list fails the test instead of
  // being read past its end.
  EXPECT_EQ(Texts(Boxes.Boxes).at(2), kErrors);
}

TEST_F(HtmlTab, ABrowserThatCannotStartIsReported) {
  ReadyToRun({Album("a.qal", {})}, Dir("web"));
  Browser.Result = false;
  // The album is empty, so no errors box comes between. The boxes are the confirmation, the index
  // directory, the question about viewing and then the report about the browser.
  Boxes.Answer(mrYes);
  Boxes.Answer(mrOk);
  Boxes.Answer(mrYes);
  form().bt_HTMLGenerate->click();
  ASSERT_EQ(Boxes.Boxes.size(), 4u);
  EXPECT_EQ(Boxes.Boxes[3].Text, kNoBrowser);
  EXPECT_EQ(Boxes.Boxes[3].Caption, "Glimmerand 2003");
  // The start page was requested once; a failure is reported and not tried again.
  EXPECT_EQ(Browser.Opened.size(), 1u);
}

TEST_F(HtmlTab, AnErrorEndsTheRunAndClearsTheGuard) {
  const std::string broken = Files.File("broken.qal");
  WriteWholeFile(broken, Bytes("02 01 06"));  // cut short
  ReadyToRun({broken}, Dir("web"));
  form().eb_CurrentPhoto->SetText("before");
  Boxes.Answer(mrYes);
  form().bt_HTMLGenerate->click();
  ASSERT_EQ(Boxes.Boxes.size(), 2u) << ::testing::PrintToString(Texts(Boxes.Boxes));
  EXPECT_EQ(Boxes.Boxes[1].Icon, TMsgIcon::Error) << "the error box";
  // The list is filled in even though the run ended with an error, and no photo had been recorded
  // as missing by then.
  EXPECT_EQ(form().ListBoxPhotosNotFound->Items(), std::vector<std::string>{"None"});
  EXPECT_EQ(form().eb_CurrentPhoto->Text(), "before") << "no reset after an error";
  EXPECT_FALSE(form().HTMLGenerating());
  EXPECT_FALSE(form().BatchRunning());
  // The next run starts.
  Boxes.Answer(mrNo);
  // The confirmation shows up again as the third box. Had the guard stayed set, the click would
  // have started nothing and the count would still be 2.
  form().bt_HTMLGenerate->click();
  EXPECT_EQ(Boxes.Boxes.size(), 3u);
}

TEST_F(HtmlTab, NoSecondRunAndNoClosingWhileARunIsInProgress) {
  const std::string web = Dir("web");
  ReadyToRun({Album("a.qal", {Photo("a.jpg"), Photo("b.jpg")})}, web);
  Boxes.Answer(mrYes);
  Boxes.Answer(mrOk);
  Boxes.Answer(mrNo);
  int calls = 0;
  bool runningInside = false;
  bool closeAccepted = true;
  SetProcessMessagesObserver([&] {
    // The observer is called more than once during a run, so only the first call queues the click
    // and the close request.
    if (calls++ > 0) return;
    // The flags are stored here and checked after the run, since by then they have been cleared
    // again.
    runningInside = form().HTMLGenerating() && form().BatchRunning();
    // A second click on Generate and a close request, queued while the run
    // processes its messages.
    QMetaObject::invokeMethod(form().bt_HTMLGenerate, "click", Qt::QueuedConnection);
    // A queued call waits until the form's events are next processed, so it runs inside the run
    // but outside this observer. The captured locals stay alive because the outer click returns
    // only after the run.
    QMetaObject::invokeMethod(
        &form(),
        [&] {
          // A close event starts out accepted, and a window refuses by ignoring it. Sending the
          // event directly lets the test read that answer.
          QCloseEvent close;
          QCoreApplication::sendEvent(&form(), &close);
          closeAccepted = close.isAccepted();
        },
        Qt::QueuedConnection);
  });
  form().bt_HTMLGenerate->click();
  // The observer refers to local variables, so it is removed before they go out of scope.
  SetProcessMessagesObserver(nullptr);
  EXPECT_GT(calls, 0);
  EXPECT_TRUE(runningInside);
  EXPECT_FALSE(closeAccepted);
  EXPECT_TRUE(form().isVisible());
  const std::vector<std::string> texts = Texts(Boxes.Boxes);
  // Three boxes in all, so neither the second click nor the refused close request added a message
  // of its own.
  ASSERT_EQ(texts.size(), 3u) << ::testing::PrintToString(texts);
  EXPECT_EQ(texts[0], kConfirm);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), kConfirm), 1)
      << "the second click started nothing";
  EXPECT_EQ(texts[2], kView);
  EXPECT_FALSE(form().HTMLGenerating());
  // After the run the window closes.
  EXPECT_TRUE(form().Close());
}

}  // namespace
