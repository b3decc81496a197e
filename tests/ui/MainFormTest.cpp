// The main window's construction, destruction, closing, help tab and
// settings file.
#include "MainFormTestSupport.h"

#include "IniFiles.h"
#include "ListControls.h"
#include "PageControl.h"
#include "PhotoWindowUnit.h"
#include "RichEdit.h"
#include "SlideShowSettingsUnit.h"
#include "SlideShowWindowUnit.h"
#include "SysUtils.h"
#include "ThumbNailWindowUnit.h"
#include "statuswindowunit.h"

#include <QApplication>
#include <QDir>
#include <QPointer>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

// Looks through Qt's list of windows without a parent, which holds hidden ones too, so a window
// can exist here and not be visible. The visible argument is written just when the name is found;
// otherwise the caller's starting value stays, and a caller should choose that value with this in
// mind.
bool TopLevelExists(const char* name, bool* visible = nullptr) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == QLatin1String(name)) {
      if (visible) *visible = widget->isVisible();
      return true;
    }
  return false;
}

// Runs a look at the application's windows when each box is shown.
class WatchingRecorder : public TMessageBoxRecorder {
public:
  // OnBox runs before the base class answers, so the callback sees the program as it stands while
  // the box is up. The test for an empty OnBox is needed because calling an empty std::function
  // throws.
  int Respond(const TMessageBox& box) override {
    if (OnBox) OnBox(box);
    return TMessageBoxRecorder::Respond(box);
  }
  std::function<void(const TMessageBox&)> OnBox;
};

// Runs a look at the main window when it is first shown.
class ShowWatcher : public QObject {
public:
  // Meant for installation on the application, where the events of its objects pass through. The
  // object name is checked before the static_cast, which has no check of its own. Seen is set
  // before OnShow, so a show that happens inside the callback does not run it again. Returning
  // false lets the event go on to the window.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("fm_MainForm") &&
        !Seen) {
      Seen = true;
      OnShow(*static_cast<Tfm_MainForm*>(watched));
    }
    return false;
  }
  bool Seen = false;
  std::function<void(Tfm_MainForm&)> OnShow;
};

// Asks TIniFile for the path instead of building it, so the file checks look where the settings
// are really kept.
std::string SettingsPath() { return TIniFile(SettingsFileName(ExeName())).Path(); }

}  // namespace

// ---- Construction ----------------------------------------------------------------

TEST_F(MainFormTest, TheHelpTextBesideTheProgramIsShownInTheHelpTab) {
  Tfm_MainForm& form = NewForm();
  ASSERT_TRUE(FileExists(ExtractFilePath(ExeName()) + "help.rtf"));
  EXPECT_FALSE(form.redHelp->toPlainText().isEmpty());
  EXPECT_TRUE(Boxes.Boxes.empty());
}

// Without a help text, the notice comes first of all, while the window is not
// yet shown, and the window is built all the same.
TEST_F(MainFormTest, TheMissingHelpNoticeComesFirstWhileTheWindowIsNotYetShown) {
  SetHelpDirectory(Files.Path());
  // The help directory outlasts the test that sets it, so a local object puts it back. Its
  // destructor runs on an early return from an ASSERT as well, which a plain call at the end would
  // miss.
  struct TRestore {
    ~TRestore() { SetHelpDirectory(""); }
  } restore;
  // This recorder takes over from the fixture's for the test, which is why the checks below read
  // boxes.Boxes and not Boxes.Boxes.
  WatchingRecorder boxes;
  // Each flag starts at the opposite of what is expected, so the checks fail if the callback is
  // not run.
  bool mainExists = false, mainVisible = true, photoWindowExists = true;
  boxes.OnBox = [&](const TMessageBox&) {
    mainExists = TopLevelExists("fm_MainForm", &mainVisible);
    photoWindowExists = TopLevelExists("fm_PhotoWindow");
  };
  NewForm();
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  const TMessageBox& box = boxes.Boxes.front();
  EXPECT_EQ(box.Text, "Missing " + Files.File("help.rtf") +
                          ". Cannot show help in the help tab. You may continue using Glimmerand "
                          "2003.");
  EXPECT_EQ(box.Caption, "Glimmerand 2003");
  EXPECT_EQ(box.Buttons, TMsgButtons{TMsgButton::OK});
  EXPECT_EQ(box.Icon, TMsgIcon::None);
  EXPECT_TRUE(mainExists);
  EXPECT_FALSE(mainVisible) << "shown before the window is visible";
  EXPECT_FALSE(photoWindowExists) << "the help text is looked for before the other windows exist";
  EXPECT_TRUE(Form->isVisible()) << "construction goes on";
  EXPECT_TRUE(Form->redHelp->toPlainText().isEmpty());
}

// A help text that cannot be read is reported, and the window is built.
TEST_F(MainFormTest, AnUnreadableHelpTextIsReportedAndTheWindowIsBuilt) {
  SetHelpDirectory(Files.Path());
  struct TRestore {
    ~TRestore() { SetHelpDirectory(""); }
  } restore;
  // A FIFO has a directory entry, so the text counts as present but cannot be read as a file.
  // Taking away read permission would not do the same for a test run as root.
  ASSERT_EQ(mkfifo(Files.File("help.rtf").c_str(), 0600), 0);  // no regular file
  Tfm_MainForm& form = NewForm();
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Icon, TMsgIcon::Error);
  EXPECT_NE(Boxes.Boxes[0].Text.find(Files.File("help.rtf")), std::string::npos);
  EXPECT_TRUE(form.isVisible());
}

// The help text is looked for by its native path: in a directory whose name
// the code page cannot hold it is found, and the notices name it as it is.
TEST_F(MainFormTest, TheHelpTextInADirectoryWhoseNameTheCodePageCannotHold) {
  const std::string dir = Files.File("\u041f\u0440\u043e\u0433\u0440\u0430\u043c\u043c\u0430");
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir)));
  const std::string help = dir + "/help.rtf";
  SetHelpDirectory(dir);
  struct TRestore {
    ~TRestore() { SetHelpDirectory(""); }
  } restore;

  // First of three rounds over the same directory: the text is missing, then readable, then
  // present but not a regular file.
  NewForm();
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Text, "Missing " + help +
                                     ". Cannot show help in the help tab. You may continue "
                                     "using Glimmerand 2003.");
  EXPECT_TRUE(Boxes.Boxes[0].NativeText);
  // NewForm builds the new window before the assignment frees the old one. Resetting first keeps
  // two main windows from living at once, and lets the old one write its settings before the next
  // one reads them.
  Form.reset();

  Boxes.Boxes.clear();
  WriteWholeFile(help, "{\\rtf1 Help beside the program}");
  Tfm_MainForm& form = NewForm();
  EXPECT_TRUE(Boxes.Boxes.empty());
  EXPECT_EQ(form.redHelp->toPlainText(), QStringLiteral("Help beside the program"));
  Form.reset();

  // mkfifo fails when the name is already taken, so the readable text has to go first.
  ASSERT_EQ(unlink(help.c_str()), 0);
  ASSERT_EQ(mkfifo(help.c_str(), 0600), 0);  // no regular file
  NewForm();
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Text, "Cannot open file \"" + help + "\". Not a regular file.");
  EXPECT_TRUE(Boxes.Boxes[0].NativeText);
  EXPECT_EQ(Boxes.Boxes[0].Icon, TMsgIcon::Error);
}

// Construction runs in steps with the first show in the middle. ShowWatcher copies the state at
// that moment into atShow; the checks then compare it with the state once the constructor has
// returned. Moving a step across the show changes one of these values.
TEST_F(MainFormTest, WhenTheWindowAppearsTheStepsBeforeItHaveRunAndThoseAfterItHaveNot) {
  {
    // The settings must be in the file before NewForm, since the constructor reads them. The block
    // ends the TIniFile before the window opens its own.
    TIniFile ini(SettingsFileName(ExeName()));
    ini.WriteInteger("AlbumList", "Amount", 2);
    ini.WriteString("AlbumList", "Album1", "/albums/one.qal");
    ini.WriteString("AlbumList", "Album2", "/albums/two.qal");
    ini.WriteInteger("Slide Show", "Time seconds", 7);
  }
  ShowWatcher watcher;
  struct {
    bool Windows = false, WindowsHidden = false, TabsHidden = false, FirstSizes = false;
    // The starting values are no possible results: a count is not negative, and a list with
    // nothing selected gives -1, so -2 still stands for not looked at.
    int Recent = -1, Seconds = -2;
    std::string Caption;
    bool AlbumsTab = false, AvailablePhotos = false, AvailableAlbums = false;
    QSize Client;
  } atShow;
  watcher.OnShow = [&](Tfm_MainForm& form) {
    atShow.Windows = form.PhotoWindow && form.ThumbnailWindow && form.SlideShowWindow;
    // Testing the three pointers first lets the next statement stop at a false Windows before it
    // follows a null one.
    atShow.WindowsHidden = atShow.Windows && !form.PhotoWindow->isVisible() &&
                           !form.ThumbnailWindow->isVisible() && !form.SlideShowWindow->isVisible();
    atShow.TabsHidden = !form.ts_Photos->TabVisible() && !form.ts_ImportAlbums->TabVisible();
    atShow.Recent = form.lb_RecentlyUsedAlbums->Count();
    atShow.FirstSizes = form.cb_Width->ItemIndex() == 0 && form.cb_Height->ItemIndex() == 0;
    atShow.AlbumsTab = form.pc_Album->ActivePage() == form.ts_Albums;
    atShow.AvailablePhotos = form.pc_Photos->ActivePage() == form.ts_AvailablePhotos;
    atShow.AvailableAlbums = form.pc_Albums->ActivePage() == form.ts_AvailableAlbums;
    atShow.Caption = form.Caption();
    atShow.Seconds = form.cb_Seconds->ItemIndex();
    atShow.Client = form.size();
  };
  // The main window does not exist yet and shows itself inside its constructor, so the filter has
  // to sit on the application.
  qApp->installEventFilter(&watcher);
  NewForm();
  qApp->removeEventFilter(&watcher);

  // Must come before the comparisons: without a show, Seconds would still be -2 and the check that
  // it is not 6 would pass for nothing.
  ASSERT_TRUE(watcher.Seen);
  EXPECT_TRUE(atShow.Windows);
  EXPECT_TRUE(atShow.WindowsHidden);
  EXPECT_TRUE(atShow.TabsHidden);
  EXPECT_EQ(atShow.Recent, 2);
  EXPECT_TRUE(atShow.FirstSizes);
  EXPECT_TRUE(atShow.AlbumsTab && atShow.AvailablePhotos && atShow.AvailableAlbums);
  EXPECT_EQ(atShow.Caption, "Glimmerand - no album opened") << "the caption is set after showing";
  EXPECT_NE(atShow.Seconds, 6) << "the slide-show options are read after showing";
  EXPECT_EQ(atShow.Client, QSize(677, 549)) << "the designed size when first shown";

  Tfm_MainForm& form = *Form;
  EXPECT_EQ(form.Caption(), "Glimmerand 2003 - no album opened");
  // The list of seconds starts at 1 while positions start at 0, so the stored 7 is position 6.
  EXPECT_EQ(form.cb_Seconds->ItemIndex(), 6);
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Item(0), "/albums/one.qal");
  // 5 pixels taller, then 15 beyond the album name's right edge.
  EXPECT_EQ(form.size(), QSize(679, 554));
  EXPECT_EQ(form.eb_AlbumName->width(), 679 - 8 - 7 - 5);
  EXPECT_EQ(form.Album, nullptr);
  EXPECT_FALSE(form.Modified);
  EXPECT_FALSE(form.ThumbnailsStale);
  EXPECT_TRUE(form.AllowAutoReplace);
  EXPECT_TRUE(form.SearchEngine && form.MergeObject && form.IniFile && form.SlideShowSettings);
  EXPECT_EQ(form.pc_HTMLSTEPS->ActivePage(), form.ts_HTMLSTEP1);
  EXPECT_TRUE(form.CheckBoxAutoReplace->Checked());
  EXPECT_FALSE(form.pb_ReplacePhotoInfo->isEnabled());
}

// The fixture's temporary settings directory starts without a file, so what is shown here comes
// from the program's defaults.
TEST_F(MainFormTest, WithoutASettingsFileTheRecentListIsEmptyAndTheSlideShowHasItsDefaults) {
  Tfm_MainForm& form = NewForm();
  EXPECT_EQ(form.lb_RecentlyUsedAlbums->Count(), 0);
  EXPECT_FALSE(form.pb_OpenAlbum->isEnabled());
  EXPECT_FALSE(form.pb_RemoveAlbumFromList->isEnabled());
  EXPECT_TRUE(form.rb_ShowPhotosInalbum->Checked());
  EXPECT_TRUE(form.chb_SpaceBar->Checked());
  EXPECT_FALSE(form.chb_LeftMouseButton->Checked());
  EXPECT_FALSE(form.chb_TimeInSeconds->Checked());
  // The default is compared by the text of the selected entry, so the check does not depend on
  // where 3 stands in the list.
  EXPECT_EQ(form.cb_Seconds->Item(form.cb_Seconds->ItemIndex()), "3");
  EXPECT_FALSE(FileExists(SettingsPath())) << "construction writes nothing";
}

// ---- The command line ---------------------------------------------------------------

struct ArgumentCase {
  const char* Name;
  // Must hold at least one name, because the test calls front() on it and on the arguments made
  // from it.
  std::vector<std::string> Files;  // album files made and named on the command line
  bool Opens;                      // the first one is opened
};

// GoogleTest finds this through the namespace of ArgumentCase and uses it to name the case in its
// messages, so it must stay in the same namespace as the struct.
void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.Name; }

class CommandLine : public MainFormTest, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(CommandLine, TheFirstArgumentIsOpenedWhenItsExtensionContainsQal) {
  const ArgumentCase& c = GetParam();
  std::vector<std::string> arguments;
  // Each name gets a real album file, notes.txt included, so a refusal can come from the name
  // alone and not from the content.
  for (const std::string& name : c.Files) arguments.push_back(AlbumFile(name));
  Tfm_MainForm& form = NewForm(arguments);
  EXPECT_EQ(IsAlbumArgument(arguments.front()), c.Opens);
  if (c.Opens) {
    ASSERT_NE(form.Album, nullptr);
    EXPECT_EQ(form.Album->GetFileName(), arguments.front());
    EXPECT_EQ(form.Caption(), "Glimmerand 2003 - " + c.Files.front());
    EXPECT_TRUE(form.ts_Photos->TabVisible());
  } else {
    EXPECT_EQ(form.Album, nullptr);
    EXPECT_EQ(form.Caption(), "Glimmerand 2003 - no album opened");
  }
  // Holds for both outcomes: opening an album from the command line makes the Photos tab visible
  // but does not switch to it.
  EXPECT_EQ(form.pc_Album->ActivePage(), form.ts_Albums);
  EXPECT_TRUE(Boxes.Boxes.empty());
}

// A name that the code page cannot hold would be another name in it
// ("????.qal", or "caf\xE9.qal" for a byte that is no UTF-8): it is refused
// as a file that cannot be opened, named as it was given, and no album of
// that other name is opened.
TEST_F(MainFormTest, AnAlbumNameTheCodePageCannotHoldIsRefusedAndOpensNoOtherAlbum) {
  const std::string album = ReadWholeFile(AlbumFile("album.qal"));
  // Decoys with valid album content, under the names a lossy conversion would give. If the program
  // converted the name and went on, it would find one of these and Album would not be null.
  for (const char* other : {"????.qal", "caf?.qal", "caf\xE9.qal"}) AlbumFile(other);
  const struct {
    const char* Name;
    std::string Given;
  } cases[] = {
      {"letters the code page lacks", Files.File("\u0424\u043e\u0442\u043e.qal")},
      {"a byte that is no UTF-8", Files.File("caf\xE9.qal")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Written as raw bytes under the exact name, since AlbumFile would pass the name through
    // TAlbum. With the file present, the refusal cannot be mistaken for a missing file.
    WriteWholeFile(c.Given, album);  // the file itself is there
    // The toolkit cannot name a file whose name is no UTF-8 to remove it.
    struct TRemove {
      const std::string& Name;
      ~TRemove() { unlink(Name.c_str()); }
    } removeAtEnd{c.Given};
    Boxes.Boxes.clear();
    Tfm_MainForm& form = NewForm({c.Given});
    EXPECT_EQ(form.Album, nullptr);
    EXPECT_EQ(form.Caption(), "Glimmerand 2003 - no album opened");
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    const TMessageBox& box = Boxes.Boxes[0];
    EXPECT_EQ(box.Text, "Cannot open file \"" + c.Given +
                            "\". The file name holds characters that cannot be used.");
    EXPECT_TRUE(box.NativeText);
    EXPECT_EQ(box.Caption, ApplicationTitle());
    EXPECT_EQ(box.Icon, TMsgIcon::Error);
    EXPECT_EQ(form.lb_RecentlyUsedAlbums->Count(), 0);
    EXPECT_EQ(form.eb_AlbumName->Text(), "");
    // The destructor writes settings too, so the file is looked at after the window is gone. The
    // default "none" tells a missing key from a stored count of 0.
    Form.reset();
    EXPECT_EQ(TIniFile(SettingsFileName(ExeName())).ReadString("AlbumList", "Amount", "none"),
              "none")
        << "no album joined the recent list";
  }
}

// The text after the last dot decides, with case respected. For trip.qal2 it is qal2, which
// contains qal, so the album opens; for trip.qal.bak it is bak, so nothing opens; QAL does not
// match either. The last two cases put an album second: it is ignored whether the first argument
// opens or not.
INSTANTIATE_TEST_SUITE_P(
    Extensions, CommandLine,
    ::testing::Values(ArgumentCase{"UpperCase", {"trip.QAL"}, false},
                      ArgumentCase{"Qal2", {"trip.qal2"}, true},
                      ArgumentCase{"XQal", {"trip.xqal"}, true},
                      ArgumentCase{"BakAfterQal", {"trip.qal.bak"}, false},
                      ArgumentCase{"SecondArgumentIgnored", {"notes.txt", "trip.qal"}, false},
                      ArgumentCase{"SecondArgumentIgnoredAfterAnAlbum", {"a.qal", "b.qal"}, true}),
    [](const auto& test) { return std::string(test.param.Name); });

// The name gone.qal passes the extension test, so the program does try to open it. The report
// differs from the one for a name it cannot use: it has its own caption and suggests where the
// file went.
TEST_F(MainFormTest, AMissingAlbumOnTheCommandLineIsReportedAndNoAlbumIsOpen) {
  const std::string path = Files.File("gone.qal");
  Tfm_MainForm& form = NewForm({path});
  const std::vector<TMessageBox> boxes = Boxes.Boxes;
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(
      boxes[0].Text,
      path + " cannot be opened.\r\rPerhaps you have removed it or moved it to another place.");
  EXPECT_EQ(boxes[0].Caption, "Album not available.");
  EXPECT_EQ(form.Album, nullptr);
  EXPECT_FALSE(form.ts_Photos->TabVisible());
}

// ---- The version label ----------------------------------------------------------------

TEST_F(MainFormTest, TheVersionLabelIsSetWhenTheWindowBecomesActive) {
  Tfm_MainForm& form = NewForm();
  EXPECT_EQ(form.lblVersion->text(), QString());
  form.activateWindow();
  // Activation comes from the window system some time after the request, so the test must process
  // events until it arrives; reading the label at once could still find it empty.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(form.lblVersion->text(), QStringLiteral("2003 - 1.0.0.10"));
  EXPECT_EQ(form.Label1->text(), QStringLiteral("Version:"));
}

// ---- Settings at destruction ---------------------------------------------------------------

TEST_F(MainFormTest, DestructionWritesTheSlideShowOptionsShownAndTheIntroFlag) {
  Tfm_MainForm& form = NewForm();
  EXPECT_TRUE(form.GetShowIntroWindow()) << "true while the key is missing";
  form.rb_ShowThumbNails->SetChecked(true);
  form.chb_SpaceBar->SetChecked(false);
  form.chb_TimeInSeconds->SetChecked(true);
  // Position 11 stands for 12 seconds, the value read back below.
  form.cb_Seconds->SetItemIndex(11);
  // Destruction is the step under test. The reference form dangles from here on, so what follows
  // works from the file.
  Form.reset();

  const std::string file = ReadWholeFile(SettingsPath());
  EXPECT_NE(file.find("[Intro Window]\r\nShow=0\r\n"), std::string::npos) << file;
  EXPECT_EQ(file.find("[AlbumList]"), std::string::npos) << "written only when the list changes";
  // A fresh object has to get its values from the file, so these checks cannot pass on what the
  // window held in memory.
  TSlideShowSettings written(ExeName());
  written.ReadSettings();
  EXPECT_TRUE(written.ShowsThumbNails());
  EXPECT_FALSE(written.ChangesOnSpaceBar());
  EXPECT_TRUE(written.ChangesOnTime());
  EXPECT_EQ(written.GetTimeSeconds(), 12);
  EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(MainFormTest, TheIntroFlagReadsBackFalseOnceCleared) {
  Tfm_MainForm& form = NewForm();
  form.ClearShowIntroWindow();
  EXPECT_FALSE(form.GetShowIntroWindow());
  // Read while the window still lives, which shows that clearing the flag writes it at once and
  // does not wait for the destructor. The empty default keeps a missing key from passing as "0".
  EXPECT_EQ(TIniFile(SettingsFileName(ExeName())).ReadString("Intro Window", "Show", ""), "0");
}

TEST_F(MainFormTest, ASettingsWriteThatFailsAtExitIsShownAndTheCleanUpGoesOn) {
  Tfm_MainForm& form = NewForm();
  // A QPointer turns null when its object is destroyed. That lets the test ask after the windows
  // and a page of the main window once the form itself is gone.
  QPointer<QWidget> thumbnails = form.ThumbnailWindow.get();
  QPointer<QWidget> slideShow = form.SlideShowWindow.get();
  QPointer<QWidget> photo = form.PhotoWindow.get();
  QPointer<QWidget> page = form.pc_Album;
  {
    // With a limit of zero bytes, writing to the settings file fails. The block lifts the limit
    // again before the checks, and the skip covers systems where it has no effect.
    FileSizeLimit full(0);
    if (!full.Active()) GTEST_SKIP() << "no file size limit here";
    Form.reset();
  }
  const std::vector<TMessageBox> boxes = Boxes.Boxes;
  // The thumbnail window has a photo window of its own beside the main window's, hence two
  // positions. Four boxes also show that one failed write does not stop the later ones.
  ASSERT_EQ(boxes.size(), 4u)
      << "the slide-show options, the intro flag and the positions of the two photo windows";
  for (const TMessageBox& box : boxes) {
    EXPECT_EQ(box.Text, "Unable to write to " + SettingsPath() + ".");
    EXPECT_EQ(box.Icon, TMsgIcon::Error);
  }
  EXPECT_TRUE(thumbnails.isNull() && slideShow.isNull() && photo.isNull() && page.isNull());
}

// The windows that show the album are stopped and let go of it before it is
// freed: a box shown later in the clean-up lets the slide show's timer run.
TEST_F(MainFormTest, AtExitTheSlideShowIsStoppedBeforeTheAlbumIsFreed) {
  Tfm_MainForm& form = NewForm();
  SampleAlbum sample(3);
  form.Album = std::move(sample.Album);
  // Setting Album alone is not enough: UpdateSlideShowControls is what gives the slide-show window
  // the form's album, and without it the show would have nothing to run on.
  form.UpdateAlbumControls();
  form.UpdateSlideShowControls();
  form.UpdateThumbnailControls();
  form.SlideShowSettings->ClearChangeOn();
  form.SlideShowSettings->AddChangeOnTime();
  // One second is shorter than the 1200 ms waited in each box below, so a timer still running
  // would fire at least once while a box is up.
  form.SlideShowSettings->SetTimeSeconds(1);
  form.SlideShowWindow->Start(form.SlideShowSettings.get(), form.GetAlbumDrive());
  ASSERT_TRUE(form.SlideShowWindow->Running);
  // The thumbnail window's photo window writes its place when it is freed,
  // after the album.
  form.ThumbnailWindow->PhotoWindow->Show();

  // Created just before the exit, so that the waiting is done for the boxes of the clean-up.
  WatchingRecorder boxes;
  int waited = 0;
  boxes.OnBox = [&](const TMessageBox&) {
    QTest::qWait(1200);  // the user reads the box; the timer fires meanwhile
    ++waited;
  };
  {
    FileSizeLimit full(0);
    if (!full.Active()) GTEST_SKIP() << "no file size limit here";
    Form.reset();
  }
  // No check looks at the slide show itself. Its timer touching a freed album would show as a
  // crash during the waits, and this count proves that there were waits.
  EXPECT_GE(waited, 3) << "the two settings of the main window and the photo window's place";
}

// ---- Closing ------------------------------------------------------------------------

struct CloseCase {
  const char* Name;
  bool Modified;
  std::vector<int> Answers;  // to the save question, then to the failed save's question
  bool SaveFails;            // the album's directory is gone
  bool Closes;
  bool Written;  // the album file was saved
  std::vector<std::string> Captions;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.Name; }

class Closing : public MainFormTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, TheSaveQuestionDecides) {
  const CloseCase& c = GetParam();
  TempDir albumDir;
  // The directory gone is not created, so the save has nowhere to put its file and fails.
  const std::string path = c.SaveFails ? albumDir.File("gone/trip.qal") : albumDir.File("trip.qal");
  Tfm_MainForm& form = NewForm();
  // The album exists in memory and no file is made for it, so the file's presence after Close
  // tells whether a save took place.
  form.Album = std::make_unique<TAlbum>(path);
  form.UpdateAlbumControls();
  form.mm_AlbumDescription->SetText("changed");
  // Set after the text, so that the case's value holds whatever the change of text did to the
  // flag.
  form.Modified = c.Modified;
  // Answers are queued before Close and used up in the order in which the boxes come.
  for (int answer : c.Answers) Boxes.Answer(answer);

  EXPECT_EQ(form.Close(), c.Closes);
  std::vector<std::string> captions;
  for (const TMessageBox& box : Boxes.Boxes) captions.push_back(box.Caption);
  EXPECT_EQ(captions, c.Captions);
  if (!captions.empty()) {
    const TMessageBox box = Boxes.Boxes.front();
    EXPECT_EQ(box.Text, "Do you want to save changes in the current album?");
    EXPECT_EQ(box.Icon, TMsgIcon::Warning);
    EXPECT_EQ(box.Buttons, (TMsgButtons{TMsgButton::Yes, TMsgButton::No, TMsgButton::Cancel}));
  }
  EXPECT_EQ(form.isVisible(), !c.Closes);
  EXPECT_EQ(FileExists(path), c.Written);
  if (c.Closes) {
    // With changes, Close itself has let go of the album once the question is settled; without
    // them it leaves the album to the destructor. So Album is null exactly when the case was
    // modified.
    EXPECT_EQ(form.Album == nullptr, c.Modified) << "without changes the destructor frees it";
  } else {
    ASSERT_NE(form.Album, nullptr);
    EXPECT_TRUE(form.Modified);
  }
}

// In FailedSaveContinued the first Yes asks for the save, the save fails, and the second Yes
// accepts that: the window closes and no file exists. With No as the second answer the window
// stays open and keeps both the album and its modified flag.
INSTANTIATE_TEST_SUITE_P(
    Answers, Closing,
    ::testing::Values(
        CloseCase{"NotModifiedAsksNothing", false, {}, false, true, false, {}},
        CloseCase{"YesSaves", true, {mrYes}, false, true, true, {"Save album."}},
        CloseCase{"NoDiscards", true, {mrNo}, false, true, false, {"Save album."}},
        CloseCase{"CancelKeepsEverything", true, {mrCancel}, false, false, false, {"Save album."}},
        CloseCase{"FailedSaveNotContinued",
                  true,
                  {mrYes, mrNo},
                  true,
                  false,
                  false,
                  {"Save album.", "Error while saving."}},
        CloseCase{"FailedSaveContinued",
                  true,
                  {mrYes, mrYes},
                  true,
                  true,
                  false,
                  {"Save album.", "Error while saving."}}),
    [](const auto& test) { return std::string(test.param.Name); });

// A close that comes while a thumbnail batch walks the album is refused: the
// album and the window live until the batch returns.
TEST_F(MainFormTest, ACloseQueuedDuringABatchIsRefusedUntilTheBatchReturns) {
  Tfm_MainForm& form = NewForm();
  SampleAlbum sample(3);
  form.Album = std::move(sample.Album);
  form.UpdateAlbumControls();
  // Marked as modified so that a close let through would ask its question. The empty list of boxes
  // then shows that the refusal comes before that question.
  form.Modified = true;

  Tfm_StatusWindow status;
  status.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&status));
  int closes = 0;
  bool closed = true;
  // A queued call waits until messages are processed, which happens inside CreateThumbNails.
  // Calling Close directly here would come before the batch and test something else.
  QMetaObject::invokeMethod(
      &form,
      [&] {
        ++closes;
        closed = form.Close();
      },
      Qt::QueuedConnection);
  {
    // The scope object marks the form as busy for as long as it lives. The block must end before
    // the checks below, which expect BatchRunning to be false and Close to work again.
    Tfm_MainForm::TBatchScope batch(form);
    EXPECT_TRUE(form.BatchRunning());
    form.Album->CreateThumbNails(&status);
  }
  EXPECT_EQ(closes, 1) << "the close came during the batch";
  EXPECT_FALSE(closed);
  EXPECT_TRUE(form.isVisible());
  ASSERT_NE(form.Album, nullptr);
  EXPECT_EQ(form.Album->CountThumbNails(), 3) << "the batch ran to its end";
  EXPECT_TRUE(Boxes.Boxes.empty()) << "not even the save question";

  EXPECT_FALSE(form.BatchRunning());
  Boxes.Answer(mrNo);
  EXPECT_TRUE(form.Close()) << "after the batch the window closes";
  EXPECT_EQ(Boxes.Boxes.size(), 1u);
}
