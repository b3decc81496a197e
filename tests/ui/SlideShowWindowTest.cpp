// The slide-show window: stepping on the space bar, the left mouse button and
// the timer, stopping on other keys, the thumbnails-only mode, and photos
// that cannot be shown.
#include "AlbumSamples.h"
#include "Dialogs.h"
#include "Forms.h"
#include "IniFiles.h"
#include "SlideShowSettingsUnit.h"
#include "SlideShowWindowUnit.h"

#include <gtest/gtest.h>

#include <QTest>

#include <set>
#include <vector>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

// Photo i of the album is a picture 20 + i pixels wide, so the picture shown
// tells which photo it is.
constexpr int FirstWidth = 20;

// Window is declared last and so destroyed first: it holds plain pointers to the album in Sample
// and to Settings, which must outlive it.
class SlideShow : public ::testing::Test {
protected:
  // An album of count photos; thumbs: the photos given a thumbnail picture.
  void MakeAlbum(int count, const std::set<int>& thumbs = {}) {
    // Adds to the album now in Sample without emptying it, so a test that needs a fresh album per
    // row replaces Sample.Album first. SetAlbum then points the window at the new one.
    for (int i = 0; i < count; ++i) {
      const std::string path = Sample.Dir.File("photo" + std::to_string(i) + ".jpg");
      EncodeJpegFile(TwoColourPicture(FirstWidth + i, 10), path);
      TPhoto& photo = Sample.AddPhoto(path);
      if (thumbs.count(i)) photo.CreateThumbNail(SizeInfo(20, 20), ' ');
    }
    Window.SetAlbum(Sample.Album.get());
  }
  // The photo whose picture is shown; -1 for none.
  int Shown() const {
    // A width of 0 means no picture is loaded. Otherwise the width gives the photo: 22 pixels is
    // photo 2.
    const int width = Window.im_SlideShowPhoto->Picture().Width();
    return width == 0 ? -1 : width - FirstWidth;
  }
  void Press(int key) { QTest::keyClick(&Window, static_cast<Qt::Key>(key)); }
  void PressChar(char c) { QTest::keyClick(&Window, c); }

  TempConfigDir Config;
  TMessageBoxRecorder Boxes;  // the show reports nothing
  SampleAlbum Sample{0};
  TSlideShowSettings Settings{"glimmerand2003"};
  Tfm_SlideShowWindow Window;
};

TEST_F(SlideShow, IsBuiltAsDesigned) {
  EXPECT_EQ(Window.objectName(), QStringLiteral("fm_SlideShowWindow"));
  EXPECT_EQ(Window.Caption(), "Glimmerand 2003 - Slide Show");
  EXPECT_EQ(Window.ClientWidth(), 435);
  EXPECT_EQ(Window.ClientHeight(), 300);
  EXPECT_TRUE(Window.StayOnTop());
  EXPECT_FALSE(Window.Visible());
  EXPECT_EQ(Window.palette().color(QPalette::Window).rgb(), ColorToRgb(clCream));

  ASSERT_EQ(Window.findChild<TLabel*>(QStringLiteral("lblWait")), Window.lblWait);
  ASSERT_EQ(Window.findChild<TImage*>(QStringLiteral("im_SlideShowPhoto")),
            Window.im_SlideShowPhoto);
  ASSERT_EQ(Window.findChild<TTimer*>(QStringLiteral("ti_SlideShow")), Window.ti_SlideShow);
  EXPECT_EQ(Window.lblWait->Caption(), "Loading image. Please wait.");
  EXPECT_EQ(Window.lblWait->palette().color(QPalette::WindowText).rgb(), ColorToRgb(clNavy));
  EXPECT_EQ(Window.lblWait->font().pixelSize(), 20);
  EXPECT_EQ(Window.lblWait->font().families().value(0), QStringLiteral("MS Sans Serif"));
  EXPECT_EQ(Window.lblWait->pos(),
            QPoint((435 - Window.lblWait->width()) / 2, (300 - Window.lblWait->height()) / 2));
  EXPECT_TRUE(Window.im_SlideShowPhoto->Stretch());
  EXPECT_EQ(Window.im_SlideShowPhoto->geometry(), QRect(0, 0, 435, 300));
  const QObjectList children = Window.children();
  // Qt keeps sibling widgets in stacking order, later ones on top. The label has to come first so
  // that the picture covers it whenever the picture is visible.
  EXPECT_LT(children.indexOf(Window.lblWait), children.indexOf(Window.im_SlideShowPhoto));
  EXPECT_FALSE(Window.ti_SlideShow->Enabled());

  EXPECT_EQ(Window.Album, nullptr);
  EXPECT_EQ(Window.Settings, nullptr);
  EXPECT_FALSE(Window.Running);
  // PhotoIndex holds the photo the next step will try, not the one on screen; -1 stands until a
  // show has started.
  EXPECT_EQ(Window.PhotoIndex, -1);
  EXPECT_EQ(Window.DriveLetter, 'C');
}

// The 'D' passed to Start is not taken over either: without an album the call leaves the window's
// state as it was.
TEST(SlideShowWindow, StartsStoppedWithoutAnAlbum) {
  Tfm_SlideShowWindow window;
  EXPECT_EQ(window.Album, nullptr);
  TSlideShowSettings settings("glimmerand2003");
  window.Start(&settings, 'D');
  EXPECT_FALSE(window.Visible());
  EXPECT_FALSE(window.Running);
  EXPECT_EQ(window.PhotoIndex, -1);
  EXPECT_EQ(window.DriveLetter, 'C');
}

TEST_F(SlideShow, StartWithoutSettingsDoesNothing) {
  MakeAlbum(2);
  Window.Start(nullptr, 'D');
  EXPECT_FALSE(Window.Visible());
  EXPECT_FALSE(Window.Running);
  EXPECT_EQ(Shown(), -1);
}

// Each row: the album, the settings' mode, and the photo shown by Start and
// after each press of the space bar.
TEST_F(SlideShow, TheSpaceBarStepsThroughTheAlbum) {
  // Stepping wraps round at the end of the album. With thumbnails at 1 and 3 of five photos, the
  // step after 3 passes over 4, 0 and lands on 1; with a single candidate it comes back to the
  // same photo.
  struct Case {
    const char* Name;
    int Photos;
    std::set<int> Thumbs;
    bool ThumbsOnly;
    std::vector<int> Shown;  // by Start, then after each press
  } cases[] = {
      {"three photos", 3, {}, false, {0, 1, 2, 0, 1}},
      {"thumbnails only, at 1 and 3", 5, {1, 3}, true, {1, 3, 1, 3}},
      {"thumbnails only, at the last", 4, {3}, true, {3, 3, 3}},
      {"all photos, thumbnails or not", 3, {1}, false, {0, 1, 2, 0}},
      {"one photo", 1, {}, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Sample.Album = std::make_unique<TAlbum>(Sample.Dir.File("Trip.qal"));
    MakeAlbum(c.Photos, c.Thumbs);
    if (c.ThumbsOnly) Settings.SetShowThumbNails();
    else Settings.SetShowPhotosInAlbum();
    Window.Start(&Settings, 'C');
    ASSERT_TRUE(Window.Visible());
    ASSERT_TRUE(Window.Running);
    EXPECT_EQ(Shown(), c.Shown[0]);
    for (std::size_t k = 1; k < c.Shown.size(); ++k) {
      Press(Qt::Key_Space);
      EXPECT_EQ(Shown(), c.Shown[k]) << "after press " << k;
    }
    EXPECT_TRUE(Window.Visible());
    // The show is stopped before the next row replaces the album, because the window keeps its
    // pointer to the old one until MakeAlbum calls SetAlbum.
    Window.Stop();
    // Stop leaves the last picture in the control. Emptying it makes Shown() give -1, so the next
    // row cannot pass on a leftover picture.
    Window.im_SlideShowPhoto->Picture().Bitmap().SetSize(0, 0);
  }
  EXPECT_TRUE(Boxes.Boxes.empty());
}

// Each row: an album that gives nothing to show: Start makes the window
// visible and the first step hides it again.
TEST_F(SlideShow, NothingToShowStopsAtOnce) {
  // In the first row the album has photos but none qualifies, so the search has to give up after
  // going round instead of wrapping for ever.
  struct Case {
    const char* Name;
    int Photos;
    bool ThumbsOnly;
  } cases[] = {
      {"thumbnails only, none has one", 3, true},
      {"an empty album", 0, false},
      {"an empty album, thumbnails only", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Sample.Album = std::make_unique<TAlbum>(Sample.Dir.File("Trip.qal"));
    MakeAlbum(c.Photos);
    if (c.ThumbsOnly) Settings.SetShowThumbNails();
    else Settings.SetShowPhotosInAlbum();
    bool shownOnce = false;
    // The window is hidden again by the time Start returns, so this handler is the only evidence
    // that it was visible.
    Window.OnShow = [&] { shownOnce = true; };
    Window.Start(&Settings, 'C');
    EXPECT_TRUE(shownOnce);
    EXPECT_FALSE(Window.Visible());
    EXPECT_FALSE(Window.Running);
    EXPECT_EQ(Shown(), -1);
    // The handler refers to shownOnce, which ends with this row, so it is removed here.
    Window.OnShow = nullptr;
  }
}

// Each row: the settings' change-on, a key, and what it does to a running show.
TEST_F(SlideShow, KeysStepStopOrDoNothing) {
  enum Effect { Steps, Stops, Nothing };
  struct Case {
    const char* Name;
    bool SpaceBar;
    int Key;  // a Qt key, or 0 with Char
    char Char;
    Effect Does;
  } cases[] = {
      {"space, changing on it", true, Qt::Key_Space, 0, Steps},
      {"space, not changing on it", false, Qt::Key_Space, 0, Nothing},
      {"a letter", true, 0, 'a', Stops},
      {"a digit", false, 0, '7', Stops},
      {"Escape", true, Qt::Key_Escape, 0, Stops},
      {"Enter", true, Qt::Key_Return, 0, Stops},
      {"Escape, not changing on the space bar", false, Qt::Key_Escape, 0, Stops},
      {"an arrow key", true, Qt::Key_Right, 0, Nothing},
      {"a function key", true, Qt::Key_F5, 0, Nothing},
      {"Shift alone", true, Qt::Key_Shift, 0, Nothing},
  };
  MakeAlbum(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The settings are shared by the rows and the Add calls accumulate, so each row starts from
    // none.
    Settings.ClearChangeOn();
    if (c.SpaceBar) Settings.AddChangeOnSpaceBar();
    else Settings.AddChangeOnLeftMouseButton();
    // Rows that do not stop the show leave it running; Start then begins again at photo 0 without
    // a Stop in between.
    Window.Start(&Settings, 'C');
    ASSERT_EQ(Shown(), 0);
    if (c.Key) Press(c.Key);
    else PressChar(c.Char);
    EXPECT_EQ(Shown(), c.Does == Steps ? 1 : 0);
    EXPECT_EQ(Window.Running, c.Does != Stops);
    EXPECT_EQ(Window.Visible(), c.Does != Stops);
    // Start shows photo 0 and leaves the index at 1; a step shows photo 1 and moves it to 2. A key
    // that stops the show does not move the index.
    EXPECT_EQ(Window.PhotoIndex, c.Does == Steps ? 2 : 1);
  }
}

TEST_F(SlideShow, KeysOfAStoppedShowDoNothing) {
  MakeAlbum(3);
  Window.Start(&Settings, 'C');
  Window.Stop();
  // Show makes the window visible without starting the show. In a running show the space bar would
  // step and 'x' would hide the window, so the checks below tell the two states apart.
  Window.Show();
  Press(Qt::Key_Space);
  PressChar('x');
  EXPECT_EQ(Shown(), 0);
  EXPECT_TRUE(Window.Visible());
  EXPECT_EQ(Window.PhotoIndex, 1);
}

// Each row: the settings, the mouse button, and whether it steps, on the
// picture and on the bare window (the picture control hidden).
TEST_F(SlideShow, TheLeftMouseButtonStepsWhenTheSettingsSaySo) {
  struct Case {
    const char* Name;
    bool LeftButton;
    Qt::MouseButton Button;
    bool Steps;
  } cases[] = {
      {"left, changing on it", true, Qt::LeftButton, true},
      {"left, not changing on it", false, Qt::LeftButton, false},
      {"right, changing on the left one", true, Qt::RightButton, false},
      {"right", false, Qt::RightButton, false},
      {"middle, changing on the left one", true, Qt::MiddleButton, false},
  };
  MakeAlbum(3);
  for (const Case& c : cases) {
    for (bool onPicture : {true, false}) {
      SCOPED_TRACE(testing::Message()
                   << c.Name << (onPicture ? ", on the picture" : ", on the window"));
      Settings.ClearChangeOn();
      Settings.AddChangeOnSpaceBar();
      if (c.LeftButton) Settings.AddChangeOnLeftMouseButton();
      Window.Start(&Settings, 'C');
      ASSERT_EQ(Shown(), 0);
      if (onPicture) {
        QTest::mouseClick(Window.im_SlideShowPhoto, c.Button, {}, QPoint(100, 100));
      } else {
        Window.im_SlideShowPhoto->hide();
        QTest::mouseClick(&Window, c.Button, {}, QPoint(100, 100));
        Window.im_SlideShowPhoto->show();
      }
      EXPECT_EQ(Shown(), c.Steps ? 1 : 0);
      // A mouse button that does not step leaves the show running, unlike a letter or Escape on
      // the keyboard.
      EXPECT_TRUE(Window.Running);
    }
  }
  // A stopped show does not step.
  Window.Stop();
  // The last row left the left button switched on in the settings, so it is the stopped state
  // alone that holds back this step.
  Window.MouseNext(TMouseButton::mbLeft);
  EXPECT_EQ(Window.PhotoIndex, 1);
}

TEST_F(SlideShow, SettingsChangedByTheirOwnerActOnTheRunningShow) {
  MakeAlbum(3);
  Settings.ClearChangeOn();
  Settings.AddChangeOnSpaceBar();
  Window.Start(&Settings, 'C');
  // The window consults the settings at each click through its pointer, so the same call does
  // nothing here and steps once the owner has added the left button, with no new Start.
  Window.MouseNext(TMouseButton::mbLeft);
  EXPECT_EQ(Shown(), 0);
  Settings.AddChangeOnLeftMouseButton();
  Window.MouseNext(TMouseButton::mbLeft);
  EXPECT_EQ(Shown(), 1);
}

// Each row: "Time seconds" in the settings file and the timer that Start arms.
TEST_F(SlideShow, TheTimerFromTheSettingsFile) {
  // The interval is seconds times 1000 in an int, whose largest value is 2147483647. So 2147483
  // gives 2147483000, which fits, while 2147484 would go over. Values that do not fit, zero and
  // negative ones all give an interval of 0.
  struct Case {
    const char* Seconds;
    bool Running;
    int Interval;
  } cases[] = {
      {"3", true, 3000},
      {"1", true, 1000},
      {"0", false, 0},
      {"-5", false, 0},
      {"2147483", true, 2147483000},
      {"2147484", false, 0},  // 2147484000 ms does not fit
      {"2147483647", false, 0},
      {"-2147483648", false, 0},
  };
  MakeAlbum(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Seconds);
    WriteWholeFile(Config.File("glimmerand2003.Ini"),
                   std::string("[Slide Show]\r\nShow what=0\r\nChange on=001\r\nTime seconds=") +
                       c.Seconds + "\r\n");
    Settings.ReadSettings();
    // Confirms that the file just written was read and switches on changing by time; without that
    // the timer checks below would mean nothing.
    ASSERT_TRUE(Settings.ChangesOnTime());
    Window.Start(&Settings, 'C');
    // Enabled and Running differ: Start enables the timer in every row, but it runs only with an
    // interval above 0.
    EXPECT_TRUE(Window.ti_SlideShow->Enabled());
    EXPECT_EQ(Window.ti_SlideShow->Running(), c.Running);
    EXPECT_EQ(Window.ti_SlideShow->Interval(), c.Interval);
    Window.Stop();
    EXPECT_FALSE(Window.ti_SlideShow->Running());
  }
}

TEST_F(SlideShow, TheTimerStepsTheShow) {
  MakeAlbum(3);
  Settings.ClearChangeOn();
  Settings.AddChangeOnTime();
  Settings.SetTimeSeconds(1);
  Window.Start(&Settings, 'C');
  ASSERT_TRUE(Window.ti_SlideShow->Running());
  EXPECT_EQ(Shown(), 0);
  // The handler is called by hand, so the test does not have to wait for the one-second interval.
  Window.ti_SlideShow->OnTimer();
  EXPECT_EQ(Shown(), 1);
  // Keys other than the space bar stop it, the timer with it.
  Press(Qt::Key_Space);
  EXPECT_EQ(Shown(), 1) << "the settings do not change on the space bar";
  PressChar('q');
  EXPECT_FALSE(Window.Running);
  EXPECT_FALSE(Window.ti_SlideShow->Enabled());
}

TEST_F(SlideShow, StartWithoutTimeLeavesARunningTimerArmed) {
  MakeAlbum(3);
  Settings.ClearChangeOn();
  Settings.AddChangeOnTime();
  Settings.SetTimeSeconds(2);
  Window.Start(&Settings, 'C');
  Window.ti_SlideShow->OnTimer();
  ASSERT_EQ(Shown(), 1);
  Settings.ClearChangeOn();
  Settings.AddChangeOnSpaceBar();
  // Start arms the timer when the settings change on time, but does not disarm it when they do
  // not. Since no Stop came in between, the 2000 ms timer keeps running and its tick still steps
  // the show.
  Window.Start(&Settings, 'C');  // afresh from the first photo
  EXPECT_EQ(Shown(), 0);
  EXPECT_TRUE(Window.ti_SlideShow->Running());
  EXPECT_EQ(Window.ti_SlideShow->Interval(), 2000);
  Window.ti_SlideShow->OnTimer();
  EXPECT_EQ(Shown(), 1);
}

TEST_F(SlideShow, TimeZeroStepsOnlyOnKeys) {
  MakeAlbum(3);
  Settings.AddChangeOnTime();  // and the space bar
  Settings.SetTimeSeconds(0);
  Window.Start(&Settings, 'C');
  EXPECT_FALSE(Window.ti_SlideShow->Running());
  Press(Qt::Key_Space);
  EXPECT_EQ(Shown(), 1);
}

TEST_F(SlideShow, AShorterAlbumStartsAgainAtTheFirstPhoto) {
  MakeAlbum(6);
  Window.Start(&Settings, 'C');
  for (int k = 0; k < 4; ++k) Press(Qt::Key_Space);
  ASSERT_EQ(Shown(), 4);
  ASSERT_EQ(Window.PhotoIndex, 5);
  // Goes from the highest index down so that the remaining indexes stay valid. Delete takes the
  // photo out of the list without freeing it, so the pointer is fetched first and deleted
  // afterwards.
  for (int i = 5; i >= 3; --i) {
    TPhoto* photo = Sample.Photos().Photo(i);
    Sample.Photos().Delete(i);
    delete photo;
  }
  Press(Qt::Key_Space);
  // The index was 5 and only photos 0 to 2 are left, so the step starts over at photo 0 and leaves
  // the index at 1.
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(Window.PhotoIndex, 1);
}

TEST_F(SlideShow, AnAlbumEmptiedOrTakenAwayStopsTheShowAtTheNextStep) {
  MakeAlbum(2);
  Window.Start(&Settings, 'C');
  // Taking the album away does not stop the show by itself; the next step finds nothing to show
  // and stops it.
  Window.SetAlbum(nullptr);
  EXPECT_TRUE(Window.Running) << "a running show goes on until its next step";
  Press(Qt::Key_Space);
  EXPECT_FALSE(Window.Running);
  EXPECT_FALSE(Window.Visible());

  Window.SetAlbum(Sample.Album.get());
  Window.Start(&Settings, 'C');
  ASSERT_TRUE(Window.Running);
  // Index 0 is removed each time because the remaining photos move down.
  while (Sample.Count() > 0) {
    TPhoto* photo = Sample.Photos().Photo(0);
    Sample.Photos().Delete(0);
    delete photo;
  }
  Press(Qt::Key_Space);
  EXPECT_FALSE(Window.Running);
}

// Each row: photo 1 of three is one that cannot be shown.  The step passes
// with the previous picture kept, and the next step shows photo 2.
TEST_F(SlideShow, APhotoThatCannotBeShownKeepsThePreviousPicture) {
  struct Case {
    const char* Name;
    std::string File;  // written at the path when not empty
    // Empty means that no file is written, and "-" means that a file of zero bytes is.
    std::string Content;
  } cases[] = {
      {"no file", "missing.jpg", ""},
      {"a damaged JPEG", "damaged.jpg", "\xFF\xD8\xFF\xE0 not a JPEG"},
      {"an empty JPEG", "empty.jpg", "-"},
      {"a bitmap the image library reads nothing from", "unreadable.bmp", "not a bitmap"},
      {"an empty path", "", ""},
      {"a directory", "folder.jpg", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Sample.Album = std::make_unique<TAlbum>(Sample.Dir.File("Trip.qal"));
    MakeAlbum(1);
    const std::string path = c.File.empty() ? "" : Sample.Dir.File(c.File);
    if (!c.Content.empty()) WriteWholeFile(path, c.Content == "-" ? "" : c.Content);
    // Here the path exists but is a directory, so a check for existence alone would not rule it
    // out.
    if (c.File == "folder.jpg") QDir().mkpath(QString::fromStdString(path));
    Sample.AddPhoto(path, false);
    EncodeJpegFile(TwoColourPicture(FirstWidth + 2, 10), Sample.Dir.File("photo2.jpg"));
    Sample.AddPhoto(Sample.Dir.File("photo2.jpg"));

    Window.Start(&Settings, 'C');
    ASSERT_EQ(Shown(), 0);
    Press(Qt::Key_Space);
    EXPECT_EQ(Shown(), 0);
    // The index moves past the photo that failed, so the next press goes on to photo 2 instead of
    // trying photo 1 again.
    EXPECT_EQ(Window.PhotoIndex, 2);
    EXPECT_TRUE(Window.Running);
    // The picture control is hidden while a photo loads, and it has to come back after a failed
    // load too.
    EXPECT_TRUE(Window.im_SlideShowPhoto->isVisibleTo(&Window));
    Press(Qt::Key_Space);
    EXPECT_EQ(Shown(), 2);
    Window.Stop();
  }
  EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(SlideShow, AMissingPathIsTriedWithTheDriveLetter) {
  MakeAlbum(1);
  const std::string real = Sample.Dir.File("moved.jpg");
  EncodeJpegFile(TwoColourPicture(FirstWidth + 1, 10), real);
  // With a real path such as "/tmp/a/moved.jpg" the stored name is "#tmp/a/moved.jpg". Start is
  // given '/', the real first character, and putting it in place of the '#' finds the file. With
  // 'Q' the result is "Qtmp/a/moved.jpg", which does not exist.
  Sample.AddPhoto(real).SetName("#" + real.substr(1));  // stored under another "drive"
  Window.Start(&Settings, real[0]);
  EXPECT_EQ(Window.DriveLetter, real[0]);
  Press(Qt::Key_Space);
  EXPECT_EQ(Shown(), 1);

  Window.Start(&Settings, 'Q');
  Press(Qt::Key_Space);
  EXPECT_EQ(Shown(), 0) << "not found with that letter either: the previous picture stays";
}

TEST_F(SlideShow, TheLabelShowsThroughWhileThePictureLoads) {
  MakeAlbum(2);
  std::vector<bool> pictureShownAtDecode;
  // The observer is called during each decode, the only moment at which the picture control can be
  // caught hidden. One decode comes from Start and one from the key press, hence two entries.
  SetJpegDecodeObserver([&](const TJpegDecodeInfo&) {
    pictureShownAtDecode.push_back(Window.im_SlideShowPhoto->isVisibleTo(&Window));
  });
  Window.Start(&Settings, 'C');
  Press(Qt::Key_Space);
  // Removed before the test ends, since the observer refers to a local vector.
  SetJpegDecodeObserver(nullptr);
  EXPECT_EQ(pictureShownAtDecode, (std::vector<bool>{false, false}));
  EXPECT_TRUE(Window.im_SlideShowPhoto->isVisibleTo(&Window));
  // The label itself stays visible throughout; the picture merely covers it once loaded.
  EXPECT_TRUE(Window.lblWait->isVisibleTo(&Window));
}

TEST_F(SlideShow, ClosingTheWindowStopsTheShow) {
  MakeAlbum(2);
  // No time is set here, so the timer runs on the default number of seconds, which has to be above
  // 0 for the check below.
  Settings.AddChangeOnTime();
  Window.Start(&Settings, 'C');
  ASSERT_TRUE(Window.ti_SlideShow->Running());
  EXPECT_TRUE(Window.Close());
  EXPECT_FALSE(Window.Visible());
  EXPECT_FALSE(Window.Running);
  EXPECT_FALSE(Window.ti_SlideShow->Enabled());
}

TEST_F(SlideShow, TheLabelStaysCentred) {
  // The odd size checks the rounding, and the 10 by 10 one is narrower than the label, so its x is
  // negative. Integer division rounds towards zero: a label 215 wide would stand at -205 / 2 =
  // -102.
  for (const QSize& size : {QSize(800, 600), QSize(101, 51), QSize(10, 10)}) {
    Window.SetClientSize(size.width(), size.height());
    EXPECT_EQ(Window.lblWait->pos(), QPoint((size.width() - Window.lblWait->width()) / 2,
                                            (size.height() - Window.lblWait->height()) / 2));
    EXPECT_EQ(Window.im_SlideShowPhoto->geometry(), QRect(QPoint(0, 0), size));
  }
}

}  // namespace
