// The main window's Thumbnails and Slide show sub-tabs: the slide-show
// options between the settings file and the controls, and the controls
// enabled by the album's photos and thumbnails.
#include "MainFormTestSupport.h"

#include "IniFiles.h"
#include "ListControls.h"
#include "SlideShowSettingsUnit.h"
#include "SlideShowWindowUnit.h"
#include "ThumbNailWindowUnit.h"

#include <QPointer>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

struct SecondsCase {
  // Kept as text because it goes into the settings file as it stands, before the program has
  // judged its range.
  const char* Stored;
  int Selected;  // the position selected in the list of seconds; -1 none
  // Position plus one: position 4 gives 5 seconds, and -1 for nothing selected gives 0. A stored
  // 61 therefore comes back as 0 and not as 61.
  int Stores;    // what storing the controls gives back
};

class SlideShowSeconds : public MainFormTest, public ::testing::WithParamInterface<SecondsCase> {};

}  // namespace

TEST_P(SlideShowSeconds, OutsideOneToSixtyNothingIsSelectedAndZeroIsStored) {
  const SecondsCase& c = GetParam();
  // Has to be in the file before NewForm, as the constructor is what reads the options into the
  // controls.
  TIniFile(SettingsFileName(ExeName())).WriteString("Slide Show", "Time seconds", c.Stored);
  Tfm_MainForm& form = NewForm();
  EXPECT_EQ(form.cb_Seconds->ItemIndex(), c.Selected);
  form.StoreSlideShowSettings();
  EXPECT_EQ(form.SlideShowSettings->GetTimeSeconds(), c.Stores);
}

// Both ends of the range with their neighbours outside it, 0 and 61, and one value from the
// middle.
INSTANTIATE_TEST_SUITE_P(Stored, SlideShowSeconds,
                         ::testing::Values(SecondsCase{"1", 0, 1}, SecondsCase{"60", 59, 60},
                                           SecondsCase{"0", -1, 0}, SecondsCase{"61", -1, 0},
                                           SecondsCase{"5", 4, 5}));

TEST_F(MainFormTest, TheSlideShowOptionsOfTheSettingsFileAreShown) {
  {
    TSlideShowSettings stored(ExeName());
    stored.SetShowThumbNails();
    // Empties the set first, so that it holds just the two options added next. The space bar is on
    // by default, and its check below depends on this.
    stored.ClearChangeOn();
    stored.AddChangeOnLeftMouseButton();
    stored.AddChangeOnTime();
    stored.WriteSettings();
  }
  Tfm_MainForm& form = NewForm();
  EXPECT_TRUE(form.rb_ShowThumbNails->Checked());
  EXPECT_FALSE(form.rb_ShowPhotosInalbum->Checked());
  EXPECT_FALSE(form.chb_SpaceBar->Checked());
  EXPECT_TRUE(form.chb_LeftMouseButton->Checked());
  EXPECT_TRUE(form.chb_TimeInSeconds->Checked());
}

TEST_F(MainFormTest, TheThumbnailAndSlideShowControlsFollowThePhotosAndThumbnails) {
  Tfm_MainForm& form = NewForm();
  // Chosen while there is no thumbnail, to show further down that the choice is moved back to the
  // photos when thumbnails cannot be shown.
  form.rb_ShowThumbNails->SetChecked(true);
  form.UpdateThumbnailControls();
  form.UpdateSlideShowControls();
  EXPECT_FALSE(form.pb_CreateThumbnails->isEnabled());
  EXPECT_FALSE(form.cb_Width->isEnabled());
  EXPECT_FALSE(form.pb_StartSlideShow->isEnabled());

  SampleAlbum sample(2);
  form.Album = std::move(sample.Album);
  form.UpdateThumbnailControls();
  form.UpdateSlideShowControls();
  EXPECT_TRUE(form.pb_CreateThumbnails->isEnabled());
  EXPECT_TRUE(form.pb_LoadThumbNails->isEnabled());
  EXPECT_FALSE(form.pb_ShowThumbNails->isEnabled());
  EXPECT_FALSE(form.pb_SaveThumbnails->isEnabled());
  EXPECT_TRUE(form.pb_StartSlideShow->isEnabled());
  EXPECT_FALSE(form.rb_ShowThumbNails->isEnabled());
  EXPECT_TRUE(form.rb_ShowPhotosInalbum->Checked()) << "without thumbnails, whatever was chosen";
  // The window must point at the very album the form owns. UpdateSlideShowControls sets this, so
  // it has to run again whenever Album is replaced.
  EXPECT_EQ(form.SlideShowWindow->Album, form.Album.get());

  // One thumbnail for two photos is enough: the controls ask whether there are any, not whether
  // each photo has one. Creating is then disabled, and showing and removing become possible.
  form.Album->GetPhotos().Photo(0)->CreateThumbNail(SizeInfo(20, 20), ' ');
  form.UpdateThumbnailControls();
  form.UpdateSlideShowControls();
  EXPECT_FALSE(form.pb_CreateThumbnails->isEnabled());
  EXPECT_TRUE(form.pb_ShowThumbNails->isEnabled());
  EXPECT_TRUE(form.pb_RemoveThumbNails->isEnabled());
  EXPECT_TRUE(form.rb_ShowThumbNails->isEnabled());
}

// Width and height are looked up apart from each other. 35 is not in the width list, so that list
// keeps its 10, while 120 is found and selected for the height. The count of 12 shows that the
// unknown size is not added to the list.
TEST_F(MainFormTest, AThumbnailSizeThatIsNotListedLeavesTheSizeLists) {
  Tfm_MainForm& form = NewForm();
  form.Album = std::make_unique<TAlbum>(Files.File("trip.qal"));
  form.Album->SetThumbNailWidth(35);
  form.Album->SetThumbNailHeight(120);
  form.ShowThumbnailSize();
  EXPECT_EQ(form.cb_Width->Item(form.cb_Width->ItemIndex()), "10");
  EXPECT_EQ(form.cb_Height->Item(form.cb_Height->ItemIndex()), "120");
  EXPECT_EQ(form.cb_Width->Count(), 12);
}

// ---- The thumbnail commands ----------------------------------------------------------

#include "PageControl.h"
#include "PhotoListUnit.h"
#include "statuswindowunit.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>

#include <functional>

namespace {

// Opens an album through the command line as a user would, so the buttons are in their real state
// before a test clicks them. ExpectEnded then checks what a run must leave behind, whether it
// succeeded or failed.
class ThumbnailCommands : public MainFormTest {
protected:
  // An album file of photos photo0.jpg ... (bad: these are no pictures),
  // opened on the Thumbnails page.
  Tfm_MainForm& OpenAlbum(int photos, std::vector<int> bad = {}) {
    Sample = std::make_unique<SampleAlbum>(photos);
    for (int i : bad) {
      QFile file(QString::fromStdString(Sample->Photo(i).GetName()));
      file.open(QIODevice::WriteOnly | QIODevice::Truncate);
      file.write("no picture");
    }
    // The window reads the album back from this file, so form.Album and Sample->Album are two
    // separate objects, and changes to one do not show in the other.
    Sample->Album->Save();
    Tfm_MainForm& form = NewForm({Sample->Album->GetFileName()});
    form.pc_Album->SetActivePage(form.ts_Photos);
    form.pc_Photos->SetActivePage(form.ts_ThumbNails);
    form.UpdateThumbnailControls();
    // Drops what opening may have recorded, so the tests can count boxes from zero.
    Boxes.Boxes.clear();
    return form;
  }
  // Goes by type and counts hidden windows too, so a status window that was merely hidden and not
  // freed is noticed.
  static int StatusWindows() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (dynamic_cast<Tfm_StatusWindow*>(widget)) ++count;
    return count;
  }
  // The run ended cleanly: no wait cursor, no status window, no batch.
  void ExpectEnded() const {
    EXPECT_EQ(Screen().Cursor(), crDefault);
    EXPECT_EQ(StatusWindows(), 0);
    EXPECT_FALSE(Form->BatchRunning());
  }
  // Owns the photo files on disk, so it has to outlast the window that reads them. TearDown frees
  // the window before the fixture's members go.
  std::unique_ptr<SampleAlbum> Sample;
};

// Runs action when the messages now pending are next processed.
void Post(QObject* context, std::function<void()> action) {
  // The context object decides the call's fate: if it is destroyed before the messages are
  // processed, Qt drops the action.
  QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
}

}  // namespace

TEST_F(ThumbnailCommands, CreateMakesAThumbnailOfEveryPhotoAndShowsTheWindow) {
  Tfm_MainForm& form = OpenAlbum(3);
  form.pb_CreateThumbnails->click();
  EXPECT_EQ(form.Album->CountThumbNails(), 3);
  EXPECT_TRUE(form.ThumbnailWindow->isVisible());
  EXPECT_FALSE(form.pb_CreateThumbnails->isEnabled());
  EXPECT_TRUE(form.pb_SaveThumbnails->isEnabled());
  // Thumbnails are not part of what the album file saves, so making them must not lead to a save
  // question on closing.
  EXPECT_FALSE(form.Modified);
  EXPECT_TRUE(Boxes.Boxes.empty());
  ExpectEnded();
}

TEST_F(ThumbnailCommands, AFailingUpdateEndsTheWaitAndFreesTheStatusWindow) {
  Tfm_MainForm& form = OpenAlbum(2);
  form.pb_CreateThumbnails->click();
  {
    // The thumbnails were made while both files could be read, so it is the update that meets the
    // unreadable one. The block makes the file readable again before the second click. The skip
    // covers users such as root, whom permissions do not stop.
    UnreadableFile unreadable(Sample->Photo(1).GetName());
    if (!unreadable.Effective()) GTEST_SKIP() << "files stay readable here";
    form.pb_UpdateThumbNails->click();
  }
  ASSERT_EQ(Boxes.Boxes.size(), 1u) << "the error box";
  EXPECT_NE(Boxes.Boxes[0].Text.find(Sample->Photo(1).GetName()), std::string::npos)
      << Boxes.Boxes[0].Text;
  EXPECT_EQ(form.Album->GetPhotos().Count(), 2);
  // The photo that failed still has its earlier thumbnail; a failed update does not cost one.
  EXPECT_EQ(form.Album->CountThumbNails(), 2);
  ExpectEnded();
  // The guard is free again: the next run works.
  form.pb_UpdateThumbNails->click();
  // Still the one box from the failed run, so the second run reported nothing.
  EXPECT_EQ(Boxes.Boxes.size(), 1u);
  ExpectEnded();
}

// Commands queued while a batch processes its messages.
namespace {

struct QueuedCase {
  const char* Name;
  std::function<void(Tfm_MainForm&)> Command;
};
void PrintTo(const QueuedCase& c, std::ostream* os) { *os << c.Name; }
class QueuedDuringBatch : public ThumbnailCommands,
                          public ::testing::WithParamInterface<QueuedCase> {};

}  // namespace

// The command is posted first and the batch started after it, so it runs in the middle of the
// batch when messages are processed. The batch is walking the photos at that moment. Afterwards
// the photos, their names and the three thumbnails must be as if the command had not come.
TEST_P(QueuedDuringBatch, CommandsThatFreeTheAlbumsPhotosOrThumbnailsAreRefused) {
  const QueuedCase& c = GetParam();
  // Creating and updating are separate ways into a batch, and each has to hold the guard.
  for (bool update : {false, true}) {
    SCOPED_TRACE(update ? "update" : "create");
    Tfm_MainForm& form = OpenAlbum(3);
    form.pc_Photos->SetActivePage(form.ts_PhotosInAlbum);
    // Gives the commands that act on one photo a target. The click handler is called by hand to do
    // what a user's click on the entry would.
    form.lb_PhotosInAlbum->SetItemIndex(1);
    form.lb_PhotosInAlbumClick();
    const std::vector<std::string> names = form.lb_PhotosInAlbum->Items();
    bool ran = false, statusUsable = false;
    Post(&form, [&] {
      // Without this flag the test would pass even if the command had not run during the batch. It
      // also matters for lifetime: the action refers to local variables and must have run before
      // this round ends.
      ran = true;
      EXPECT_TRUE(form.BatchRunning());
      // Refusing commands must not go as far as disabling the status window, because the user
      // needs its Cancel button during the batch.
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* status = dynamic_cast<Tfm_StatusWindow*>(widget))
          statusUsable = status->isVisible() && status->ButtonCancel->isEnabled();
      c.Command(form);
    });
    // click() does nothing on a disabled button, so the button is enabled by hand for the update
    // round.
    form.pb_UpdateThumbNails->setEnabled(true);  // no thumbnail yet
    if (update) form.pb_UpdateThumbNails->click();
    else form.pb_CreateThumbnails->click();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(statusUsable);
    EXPECT_EQ(form.Album->GetPhotos().Count(), 3);
    EXPECT_EQ(form.lb_PhotosInAlbum->Items(), names);
    EXPECT_EQ(form.Album->CountThumbNails(), 3);
    ExpectEnded();
    // Frees the window before OpenAlbum replaces the sample whose files it uses.
    Form.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, QueuedDuringBatch,
    ::testing::Values(
        QueuedCase{"SecondCreate", [](Tfm_MainForm& f) { f.pb_CreateThumbnails->click(); }},
        QueuedCase{"UpdateAll", [](Tfm_MainForm& f) { f.pb_UpdateThumbNails->click(); }},
        QueuedCase{"RemoveAllThumbnails", [](Tfm_MainForm& f) { f.pb_RemoveThumbNails->click(); }},
        QueuedCase{"LoadThumbnails", [](Tfm_MainForm& f) { f.pb_LoadThumbNails->click(); }},
        QueuedCase{"RemovePhoto", [](Tfm_MainForm& f) { f.pb_RemovePhoto->click(); }},
        QueuedCase{"RemoveAllPhotos", [](Tfm_MainForm& f) { f.pb_RemoveAll->click(); }},
        QueuedCase{"AutoReplaceByTyping",
                   [](Tfm_MainForm& f) { QTest::keyClicks(f.mm_PhotoDescription, "x"); }},
        QueuedCase{"ReplaceButton",
                   [](Tfm_MainForm& f) {
                     // With automatic replacing off, the button is the way to replace. It is
                     // enabled by hand so that the click reaches its handler and the refusal comes
                     // from the guard.
                     f.CheckBoxAutoReplace->SetChecked(false);
                     f.pb_ReplacePhotoInfo->setEnabled(true);
                     f.pb_ReplacePhotoInfo->click();
                   }},
        QueuedCase{"ShowWhenStale",
                   [](Tfm_MainForm& f) {
                     // Stale thumbnails make the show button update them first, which would start
                     // a second batch inside the running one. The flag has to survive the refusal
                     // so that a later show still updates.
                     f.ThumbnailsStale = true;
                     f.pb_ShowThumbNails->click();
                     EXPECT_TRUE(f.ThumbnailsStale) << "not updated, so still stale";
                   }},
        QueuedCase{"CloseTheAlbum", [](Tfm_MainForm& f) { EXPECT_FALSE(f.CloseCurrentAlbum()); }}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(ThumbnailCommands, RemoveAllFreesTheImagesAndGivesANewHiddenWindow) {
  Tfm_MainForm& form = OpenAlbum(2);
  form.pb_CreateThumbnails->click();
  // Taken before the click, since the form's pointer will then lead to another window. It turns
  // null when the old window is destroyed, which a comparison of addresses could not prove.
  const QPointer<Tfm_ThumbNailWindow> before = form.ThumbnailWindow.get();
  ASSERT_EQ(before->ThumbNailCount, 2);
  form.pb_RemoveThumbNails->click();
  EXPECT_EQ(form.Album->CountThumbNails(), 0);
  EXPECT_TRUE(before.isNull()) << "the window of the thumbnails is destroyed";
  ASSERT_NE(form.ThumbnailWindow, nullptr);
  EXPECT_EQ(form.ThumbnailWindow->ThumbNailCount, 0) << "a new window holds none";
  EXPECT_FALSE(form.ThumbnailWindow->isVisible());
  EXPECT_TRUE(form.pb_CreateThumbnails->isEnabled());
  EXPECT_FALSE(form.Modified);
  ExpectEnded();
}

TEST_F(ThumbnailCommands, SaveAndLoadReportWhereAndShowTheSavedSize) {
  Tfm_MainForm& form = OpenAlbum(2);
  // Without thumbnails the button is disabled and click() would do nothing; enabling it by hand
  // reaches the message behind it.
  form.pb_SaveThumbnails->setEnabled(true);
  form.pb_SaveThumbnails->click();
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Text, "There are no thumbnails to save.");
  form.pb_LoadThumbNails->click();
  ASSERT_EQ(Boxes.Boxes.size(), 2u);
  EXPECT_EQ(Boxes.Boxes[1].Text,
            "Thumbnails have not been saved earlier. Please\rcreate and save them first.");

  // 60 is used for saving and 40 is set before loading, so the checks can tell the saved size from
  // the album's own.
  form.Album->SetThumbNailWidth(60);
  form.Album->SetThumbNailHeight(60);
  form.pb_CreateThumbnails->click();
  form.pb_SaveThumbnails->click();
  const std::string dir = ThumbNailDirectory(form.Album->GetFileName());
  ASSERT_EQ(Boxes.Boxes.size(), 3u);
  EXPECT_EQ(Boxes.Boxes[2].Text, "Finished saving thumbnails in " + dir + ".");
  EXPECT_TRUE(FileExists(dir + "/" + ThumbNailIndexName));

  // Removed first, so that the two thumbnails counted after loading must have come from the disk.
  form.pb_RemoveThumbNails->click();
  form.Album->SetThumbNailWidth(40);
  form.Album->SetThumbNailHeight(40);
  // Changes made before this point may have set the flag; clearing it lets the last check judge
  // the loading alone.
  form.Modified = false;
  form.pb_LoadThumbNails->click();
  ASSERT_EQ(Boxes.Boxes.size(), 4u);
  EXPECT_EQ(Boxes.Boxes[3].Text, "Finished loading thumbnails from " + dir + ".");
  EXPECT_EQ(form.Album->CountThumbNails(), 2);
  EXPECT_TRUE(form.ThumbnailWindow->isVisible());
  // After loading, the lists show the 60 of the thumbnails now in memory, while the album still
  // holds 40 for the next time they are made.
  EXPECT_EQ(form.cb_Width->Text(), "60");
  EXPECT_EQ(form.cb_Height->Text(), "60");
  EXPECT_EQ(form.Album->GetThumbNailWidth(), 40) << "the album keeps its size";
  EXPECT_FALSE(form.Modified);
  ExpectEnded();
}

TEST_F(ThumbnailCommands, AThumbnailDirectoryThatCannotBeWrittenIsReported) {
  Tfm_MainForm& form = OpenAlbum(2);
  form.pb_CreateThumbnails->click();
  // A file where the directory should be.
  const std::string dir = ThumbNailDirectory(form.Album->GetFileName());
  // A plain file under the directory's name keeps the directory from being made, even for a user
  // whom permissions would not stop.
  QFile file(QString::fromStdString(dir));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  form.pb_SaveThumbnails->click();
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Text.find("Finished"), std::string::npos) << Boxes.Boxes[0].Text;
  EXPECT_FALSE(Boxes.Boxes[0].Text.empty());
  EXPECT_EQ(form.Album->CountThumbNails(), 2) << "nothing of the album is lost";
  EXPECT_EQ(form.Album->GetPhotos().Count(), 2);
  ExpectEnded();
}

TEST_F(ThumbnailCommands, PickingASizeChangesTheAlbumButNotItsThumbnails) {
  Tfm_MainForm& form = OpenAlbum(1);
  form.pb_CreateThumbnails->click();
  // Measures the picture itself and not the album's setting, since the test is about the two
  // drifting apart.
  const int made = PictureWidth(*form.Album->GetPhotos().Photo(0));
  ASSERT_GT(made, 0);
  form.Modified = false;
  form.cb_Width->setFocus();
  // A real key press goes through the list's own handling, as it does for a user, so the handler
  // that stores the size in the album runs.
  QTest::keyClick(form.cb_Width, Qt::Key_Up);
  EXPECT_EQ(form.Album->GetThumbNailWidth(), StrToInt(form.cb_Width->Text()));
  EXPECT_TRUE(form.Modified);
  // Makes the next check count: if the new width equalled the old one, an unwanted update could
  // not be seen.
  EXPECT_NE(form.Album->GetThumbNailWidth(), made);
  EXPECT_EQ(PictureWidth(*form.Album->GetPhotos().Photo(0)), made) << "until the next update";
}

TEST_F(ThumbnailCommands, ShowUpdatesStaleThumbnailsOnce) {
  Tfm_MainForm& form = OpenAlbum(2);
  form.pb_CreateThumbnails->click();
  // Hidden, and one thumbnail short, so that both the visible window and the count of 2 at the end
  // must be the work of the show command.
  form.ThumbnailWindow->Hide();
  form.Album->GetPhotos().Photo(1)->RemoveThumbNail();
  form.ThumbnailsStale = true;
  form.pb_ShowThumbNailsClick();
  EXPECT_EQ(form.Album->CountThumbNails(), 2);
  EXPECT_FALSE(form.ThumbnailsStale);
  EXPECT_TRUE(form.ThumbnailWindow->isVisible());
  ExpectEnded();
}

TEST_F(ThumbnailCommands, StartNeedsAChangeOnOptionAndWritesTheOptions) {
  Tfm_MainForm& form = OpenAlbum(2);
  form.UpdateSlideShowControls();
  // With no way chosen to change the photo, the show would stay on its first one, so the start
  // button asks for a choice and opens nothing.
  for (TCheckBox* box : {form.chb_LeftMouseButton, form.chb_SpaceBar, form.chb_TimeInSeconds})
    box->SetChecked(false);
  form.pb_StartSlideShow->click();
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Text,
            "Please check one of the 'change photo on' options and click the button again.");
  EXPECT_EQ(Boxes.Boxes[0].Caption, "No option selected.");
  EXPECT_FALSE(form.SlideShowWindow->isVisible());

  form.chb_TimeInSeconds->SetChecked(true);
  // Position 4 in the list is 5 seconds, the value read back from the file.
  form.cb_Seconds->SetItemIndex(4);
  form.pb_StartSlideShow->click();
  EXPECT_TRUE(form.SlideShowWindow->isVisible());
  // Read from the file while the window still lives, so the options were written when the show
  // started and not at exit.
  TSlideShowSettings written(ExeName());
  written.ReadSettings();
  EXPECT_TRUE(written.ChangesOnTime());
  EXPECT_EQ(written.GetTimeSeconds(), 5);
  // Ends the timed show here, so that its timer does not run on into the clean-up.
  form.SlideShowWindow->Stop();
}
