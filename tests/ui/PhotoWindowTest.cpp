// The photo window: fitting the picture, the wait label, the settings of its
// position, and loads that fail.
#include "Dialogs.h"
#include "Forms.h"
#include "IniFiles.h"
#include "Jpeg.h"
#include "PhotoWindowUnit.h"
#include "PictureSamples.h"
#include "SysUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <climits>
#include <map>
#include <memory>
#include <vector>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

// ---- The fitting rule ----------------------------------------------------------

struct FitCase {
  // The sizes of the picture, of the box it is fitted to and of the limit, where 0 means no limit.
  int PictureWidth, PictureHeight, BoxWidth, BoxHeight, MaxWidth, MaxHeight;
  // When false, the window keeps its size and the three expected values after it are not compared.
  bool Resize;
  int ClientWidth, ClientHeight;
  // Whether the box follows the new client size. It is false for a picture smaller than the box
  // both ways, so that a small picture does not shrink the box for the next one.
  bool TrackSize;
};

TEST(PhotoFit, PictureAgainstBox) {
  // A picture smaller on both sides keeps its own size. Otherwise the larger of the two scales is
  // used, so that the result covers the box: 640 x 480 against 476 x 215 gives 0.744 and 0.448,
  // and 0.744 makes 476 x 357. With 800 x 100 the scales are 0.595 and 2.15, and the result is
  // 1720 x 215. A limit then shrinks both sides together: 1720 x 215 held to a width of 1280
  // becomes 1280 x 160.
  const FitCase cases[] = {
      // Against the designed box.
      {300, 200, 476, 215, 0, 0, true, 300, 200, false},  // smaller both ways: own size
      {640, 480, 476, 215, 0, 0, true, 476, 357, true},   // covers the box
      {1600, 1200, 476, 215, 0, 0, true, 476, 357, true},
      {800, 100, 476, 215, 0, 0, true, 1720, 215, true},  // wider but lower: enlarged
      {476, 100, 476, 215, 0, 0, false, 0, 0, false},     // one side equal: the size stays
      {100, 215, 476, 215, 0, 0, false, 0, 0, false},
      {476, 215, 476, 215, 0, 0, false, 0, 0, false},
      {952, 501, 476, 215, 0, 0, true, 476, 250, true},  // 250.5: halves to even
      {952, 503, 476, 215, 0, 0, true, 476, 252, true},  // 251.5
      {475, 214, 476, 215, 0, 0, true, 475, 214, false},
      {477, 1, 476, 215, 0, 0, true, 102555, 215, true},  // the smaller ratio
      {0, 0, 476, 215, 0, 0, true, 0, 0, false},
      // The box that followed the previous fits.
      {1200, 1600, 476, 357, 0, 0, true, 476, 635, true},
      {1600, 1200, 476, 635, 0, 0, true, 847, 635, true},
      // Limited to the screen's available area, the aspect ratio kept.
      {800, 100, 476, 215, 1280, 1000, true, 1280, 160, true},
      {1600, 1200, 476, 635, 800, 800, true, 800, 600, true},
      {1200, 1600, 476, 357, 1280, 600, true, 450, 600, true},       // 449.6
      {300, 200, 476, 215, 250, 1000, true, 250, 167, false},        // 166.67
      {640, 480, 476, 215, 1280, 1000, true, 476, 357, true},        // within the limits: as before
      {INT_MAX, 1, 1, INT_MAX, 0, 0, true, INT_MAX, INT_MAX, true},  // no overflow
      {INT_MAX, 1, 1, INT_MAX, 1280, 1024, true, 1280, 0, true},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.PictureWidth << " x " << c.PictureHeight << " in " << c.BoxWidth << " x "
                 << c.BoxHeight << " limit " << c.MaxWidth << " x " << c.MaxHeight);
    const TPhotoFit fit =
        FitPhoto(c.PictureWidth, c.PictureHeight, c.BoxWidth, c.BoxHeight, c.MaxWidth, c.MaxHeight);
    // Stops at the first wrong decision, since the sizes mean nothing if this differs.
    ASSERT_EQ(fit.Resize, c.Resize);
    if (!c.Resize) continue;
    EXPECT_EQ(fit.ClientWidth, c.ClientWidth);
    EXPECT_EQ(fit.ClientHeight, c.ClientHeight);
    EXPECT_EQ(fit.TrackSize, c.TrackSize);
  }
}

// ---- The place on the screen -------------------------------------------------------

TEST(FrameOnArea, APlaceOnTheAreaStandsAndAnyOtherIsMovedOntoIt) {
  // Covers x from 0 to 1023 and y from 30 to 767. A frame of 480 x 219 therefore fits with its
  // left at most 1024 - 480 = 544 and its top at most 30 + 738 - 219 = 549.
  const QRect area(0, 30, 1024, 738);  // a panel above
  const QSize frame(480, 219);
  // A frame larger than the area is cut to it: 800 high at top 90 becomes 738 high at top 30,
  // while its left of 200 stands. The INT_MIN and INT_MAX rows hold only if no int sum such as
  // left plus width overflows.
  const struct {
    int Left, Top;
    QSize Frame;
    QRect Placed;
  } cases[] = {
      {120, 90, frame, {120, 90, 480, 219}},
      {0, 30, frame, {0, 30, 480, 219}},
      {544, 549, frame, {544, 549, 480, 219}},  // the bottom right corner
      {545, 549, frame, {544, 549, 480, 219}},
      {544, 550, frame, {544, 549, 480, 219}},
      {-1, -1, frame, {0, 30, 480, 219}},
      {120, 0, frame, {120, 30, 480, 219}},  // under the panel
      {INT_MAX, INT_MIN, frame, {544, 30, 480, 219}},
      {INT_MIN, INT_MAX, frame, {0, 549, 480, 219}},
      {INT_MAX, INT_MAX, frame, {544, 549, 480, 219}},
      {200, 90, {1030, 219}, {0, 90, 1024, 219}},  // wider than the area
      {200, 90, {300, 800}, {200, 30, 300, 738}},  // higher
      {INT_MIN, INT_MIN, {INT_MAX, INT_MAX}, area},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Left << ", " << c.Top << ", " << c.Frame.width() << " x "
                                    << c.Frame.height());
    const QRect placed = FrameOnArea(c.Left, c.Top, c.Frame, area);
    EXPECT_EQ(placed.topLeft(), c.Placed.topLeft());
    EXPECT_EQ(placed.size(), c.Placed.size());
  }
}

// ---- The window --------------------------------------------------------------------

class PhotoWindow : public ::testing::Test {
protected:
  void SetUp() override {
    // The observer is global and captures this fixture, so TearDown has to remove it before the
    // fixture is destroyed.
    SetJpegDecodeObserver([this](const TJpegDecodeInfo& info) {
      Decoded.push_back(info.FileName);
      // Sampled in the middle of a load, the only moment when the hourglass can be seen, since
      // ShowPhoto puts the cursor back before it returns.
      CursorWhileLoading = Screen().Cursor();
    });
  }
  void TearDown() override {
    SetJpegDecodeObserver(nullptr);
    Screen().SetCursor(crDefault);
  }

  // A JPEG of that size, made once.
  std::string Jpeg(int width, int height) {
    // The size is part of the name, for example p300x200.jpg, so a second request for the same
    // size finds the file and returns the same path.
    const std::string path =
        Dir.File("p" + std::to_string(width) + "x" + std::to_string(height) + ".jpg");
    if (!FileExists(path)) EncodeJpegFile(TwoColourPicture(width, height), path);
    return path;
  }
  std::string IniPath() const { return Config.File(SettingsFileName(ExeName())); }
  static QSize Client(const Tfm_PhotoWindow& window) {
    return {window.ClientWidth(), window.ClientHeight()};
  }
  // Asked from the screen each time, so most expected positions are computed from it and not
  // written as fixed numbers.
  static QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

  // Declared before the recorders and outliving the windows that tests create locally, so the
  // position written by a window's destructor stays in this temporary directory.
  TempConfigDir Config;
  TempDir Dir;
  TMessageBoxRecorder Boxes;
  // One entry for each JPEG decoded, so an unchanged size proves that a request was met without
  // loading.
  std::vector<std::string> Decoded;
  TCursor CursorWhileLoading = crDefault;
};

TEST_F(PhotoWindow, IsBuiltAsDesigned) {
  Tfm_PhotoWindow window(nullptr, "Photo Window");
  EXPECT_EQ(window.objectName(), QStringLiteral("fm_PhotoWindow"));
  EXPECT_EQ(window.Caption(), "Glimmerand - Photo Window");
  EXPECT_EQ(Client(window), QSize(476, 215));
  EXPECT_TRUE(window.StayOnTop());
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(window.palette().color(QPalette::Window).rgb(), ColorToRgb(clCream));

  ASSERT_EQ(window.findChild<TLabel*>(QStringLiteral("lblWait")), window.lblWait);
  ASSERT_EQ(window.findChild<TImage*>(QStringLiteral("im_Photo")), window.im_Photo);
  EXPECT_EQ(window.lblWait->Caption(), "Loading image. Please wait.");
  EXPECT_EQ(window.lblWait->palette().color(QPalette::WindowText).rgb(), ColorToRgb(clNavy));
  EXPECT_EQ(window.lblWait->font().pixelSize(), 16);
  EXPECT_TRUE(window.im_Photo->Stretch());
  EXPECT_EQ(window.im_Photo->geometry(), QRect(0, 0, 476, 215));
  // The label lies beneath the picture.
  const QObjectList children = window.children();
  // Qt stacks sibling widgets in the order of the child list, later ones on top, so a lower index
  // means lying beneath.
  EXPECT_LT(children.indexOf(window.lblWait), children.indexOf(window.im_Photo));

  EXPECT_EQ(window.ShownFile, "");
  EXPECT_EQ(window.CaptionFile, "");
  EXPECT_EQ(window.IniSection, "Photo Window");
  // -1 stands for no saved coordinate, here because the settings directory is new.
  EXPECT_EQ(window.SavedLeft, -1);
  EXPECT_EQ(window.SavedTop, -1);
  EXPECT_FALSE(window.Loading);
  // The box is still empty; it is taken from the client area, 476 x 215 as designed, when the
  // first picture is fitted.
  EXPECT_EQ(window.BoxWidth, 0);
  EXPECT_EQ(window.BoxHeight, 0);
  EXPECT_TRUE(window.TrackSize);
  EXPECT_TRUE(window.OwnsWaitCursor);
}

// Each row: a fresh window and a sequence of pictures; the client size and
// tracking after each.  The offscreen screen's available area is 800 x 800.
TEST_F(PhotoWindow, FitsEachPictureAgainstTheBox) {
  // The limited sizes below are worked out for this screen, so another size has to stop the test
  // here instead of failing in many rows.
  ASSERT_EQ(Available().size(), QSize(800, 800));
  struct Step {
    int Width, Height;
    QSize Client;
    bool TrackSize;
  };
  struct Case {
    const char* Name;
    // The sequence shows the box moving: 640 x 480 makes it 476 x 357, against which 1200 x 1600
    // becomes 476 x 635. Against that box 1600 x 1200 would be 847 x 635, and the screen's width
    // of 800 brings it down to 800 x 600.
    std::vector<Step> Steps;
  } cases[] = {
      {"smaller", {{300, 200, {300, 200}, false}}},
      {"larger", {{640, 480, {476, 357}, true}}},
      {"much larger", {{1600, 1200, {476, 357}, true}}},
      {"one side equal", {{476, 100, {476, 215}, true}}},
      {"halves to even", {{952, 501, {476, 250}, true}}},
      {"halves to even, up", {{952, 503, {476, 252}, true}}},
      {"the box follows each fit: landscape, portrait, landscape",
       {{640, 480, {476, 357}, true},
        {1200, 1600, {476, 635}, true},
        {1600, 1200, {800, 600}, true}}},  // 847 x 635 does not fit the screen
      {"wider than the screen", {{800, 100, {800, 100}, true}}},  // 1720 x 215
      {"the box stays while a smaller picture is shown",
       {{300, 200, {300, 200}, false},
        {400, 210, {400, 210}, false},
        {640, 480, {476, 357}, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new window for each row, because the box carries over from picture to picture.
    Tfm_PhotoWindow window(nullptr, "Photo Window");
    for (const Step& step : c.Steps) {
      SCOPED_TRACE(testing::Message() << step.Width << " x " << step.Height);
      const std::string file = Jpeg(step.Width, step.Height);
      ASSERT_TRUE(window.ShowPhoto(file));
      EXPECT_EQ(Client(window), step.Client);
      EXPECT_EQ(window.TrackSize, step.TrackSize);
      EXPECT_EQ(window.im_Photo->geometry(), QRect(QPoint(0, 0), step.Client));
      // With tracking on, the box equals the client area just reached. With it off, the box must
      // still be the designed one, as in the last row, where 640 x 480 is fitted to 476 x 215
      // after two small pictures.
      if (step.TrackSize) EXPECT_EQ(QSize(window.BoxWidth, window.BoxHeight), step.Client);
      else EXPECT_EQ(QSize(window.BoxWidth, window.BoxHeight), QSize(476, 215));
      EXPECT_EQ(window.ShownFile, file);
      EXPECT_EQ(window.Caption(), "Glimmerand - Photo Window : " + file);
      EXPECT_FALSE(window.Visible()) << "showing the window is the caller's";
    }
  }
  EXPECT_TRUE(Boxes.Boxes.empty());
}

// The label counts resizes, and width and height change one after the other. From 476 x 215, a 300
// x 200 picture changes both and hides the label at once; 952 x 501 becomes 476 x 250, which
// changes the height only; 476 x 100 changes nothing and leaves both resizes still to come.
TEST_F(PhotoWindow, TheWaitLabelStaysUntilTheSecondResize) {
  struct Case {
    const char* Name;
    int Width, Height;
    bool ShownAfterLoad;
    bool ShownAfterOneResize;
  } cases[] = {
      {"both sides change", 300, 200, false, false},
      {"one side changes", 952, 501, true, false},
      {"no side changes", 476, 100, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Tfm_PhotoWindow window(nullptr, "Photo Window");
    ASSERT_TRUE(window.ShowPhoto(Jpeg(c.Width, c.Height)));
    // The window is never shown in this test, so isVisible would be false throughout; isVisibleTo
    // tells whether the label would appear along with its window.
    EXPECT_EQ(window.lblWait->isVisibleTo(&window), c.ShownAfterLoad);
    EXPECT_EQ(window.lblWait->pos(),
              QPoint((window.ClientWidth() - window.lblWait->width()) / 2,
                     (window.ClientHeight() - window.lblWait->height()) / 2));
    // One further resize. It is the second for the row where one side had changed, and the first
    // for the row where none had.
    window.SetClientWidth(window.ClientWidth() + 10);
    EXPECT_EQ(window.lblWait->isVisibleTo(&window), c.ShownAfterOneResize);
    window.SetClientWidth(window.ClientWidth() + 10);
    EXPECT_FALSE(window.lblWait->isVisibleTo(&window));
  }
}

TEST_F(PhotoWindow, TheFileShownIsNotLoadedAgain) {
  Tfm_PhotoWindow window(nullptr, "Photo Window");
  const std::string file = Jpeg(300, 200);
  ASSERT_TRUE(window.ShowPhoto(file));
  ASSERT_EQ(Decoded.size(), 1u);
  // The file now holds a 640 x 480 picture, so a reload would be seen in the client size as well
  // as in the count.
  EncodeJpegFile(TwoColourPicture(640, 480), file);  // changed on disk
  EXPECT_TRUE(window.ShowPhoto(file));
  EXPECT_EQ(Decoded.size(), 1u);
  EXPECT_EQ(Client(window), QSize(300, 200));

  // Another letter case is another file.
  const std::string upper = Dir.File("P300X200.JPG");
  // A copy whose name differs in letter case only. The test needs a file system that tells such
  // names apart, and the window has to compare them exactly too.
  ASSERT_TRUE(QFile::copy(QString::fromStdString(file), QString::fromStdString(upper)));
  EXPECT_TRUE(window.ShowPhoto(upper));
  EXPECT_EQ(Decoded.size(), 2u);
  EXPECT_EQ(window.ShownFile, upper);
}

TEST_F(PhotoWindow, HourglassWhileLoadingAndEndedAfterwards) {
  Tfm_PhotoWindow window(nullptr, "Photo Window");
  ASSERT_TRUE(window.ShowPhoto(Jpeg(300, 200)));
  EXPECT_EQ(CursorWhileLoading, crHourGlass);
  EXPECT_EQ(Screen().Cursor(), crDefault);

  // Reset so that the value from the first load cannot be mistaken for a later one.
  CursorWhileLoading = crDefault;
  WriteWholeFile(Dir.File("damaged.jpg"), "\xFF\xD8\xFF garbage");
  EXPECT_FALSE(window.ShowPhoto(Dir.File("damaged.jpg")));
  // A failed load must end the wait as well, or the hourglass would stay after the error box.
  EXPECT_EQ(Screen().Cursor(), crDefault);
  EXPECT_TRUE(window.OwnsWaitCursor);

  // Inside an outer caller's pair the outer caller ends it.
  window.BeginWait();
  ASSERT_TRUE(window.ShowPhoto(Jpeg(640, 480)));
  EXPECT_EQ(Screen().Cursor(), crHourGlass);
  window.EndWait();
  EXPECT_EQ(Screen().Cursor(), crDefault);
}

// Each row: a picture shown, then a file that cannot be shown.  The failure
// is shown in a plain box; the window keeps the picture, caption and file
// shown before; the next request for that file loads nothing.
TEST_F(PhotoWindow, ALoadThatFailsKeepsThePictureShown) {
  WriteWholeFile(Dir.File("damaged.jpg"), "\xFF\xD8\xFF\xE0 not a JPEG");
  WriteWholeFile(Dir.File("unreadable.bmp"), "not a bitmap at all");
  WriteWholeFile(Dir.File("empty.bmp"), "");
  struct Case {
    const char* Name;
    std::string File;
    // Text expected somewhere in the message. When empty, the message has to contain the file's
    // path instead.
    std::string Message;
  } cases[] = {
      {"missing JPEG", Dir.File("missing.jpg"), ""},
      {"damaged JPEG", Dir.File("damaged.jpg"), "JPEG error #"},
      {"a file the image library reads nothing from", Dir.File("unreadable.bmp"),
       "The picture \"" + Dir.File("unreadable.bmp") + "\" could not be read."},
      {"an empty file", Dir.File("empty.bmp"),
       "The picture \"" + Dir.File("empty.bmp") + "\" could not be read."},
      {"a missing file of the image library", Dir.File("missing.bmp"),
       "The picture \"" + Dir.File("missing.bmp") + "\" could not be read."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The recorder lives for the whole test, so the box from the row before has to go for the
    // count of one to hold.
    Boxes.Boxes.clear();
    Tfm_PhotoWindow window(nullptr, "Photo Window");
    const std::string shown = Jpeg(300, 200);
    ASSERT_TRUE(window.ShowPhoto(shown));
    const std::string caption = window.Caption();

    EXPECT_FALSE(window.ShowPhoto(c.File));
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    EXPECT_EQ(Boxes.Boxes[0].Caption, "Glimmerand 2003");
    EXPECT_EQ(Boxes.Boxes[0].Buttons, TMsgButtons{TMsgButton::OK});
    if (c.Message.empty()) EXPECT_NE(Boxes.Boxes[0].Text.find(c.File), std::string::npos);
    else EXPECT_NE(Boxes.Boxes[0].Text.find(c.Message), std::string::npos) << Boxes.Boxes[0].Text;
    // The two names part ways after a failure: ShownFile still names the picture on view, while
    // CaptionFile already names the file that was asked for.
    EXPECT_EQ(window.ShownFile, shown);
    EXPECT_EQ(window.CaptionFile, c.File);
    EXPECT_EQ(window.Caption(), caption);
    EXPECT_EQ(window.im_Photo->Picture().Width(), 300);
    EXPECT_EQ(window.im_Photo->Picture().Height(), 200);
    EXPECT_EQ(Client(window), QSize(300, 200));
    // Loading stays true and the label stays visible, since a failed load stops before the step
    // that would end them. The cursor, in contrast, is restored.
    EXPECT_TRUE(window.Loading);
    EXPECT_TRUE(window.lblWait->isVisibleTo(&window));
    EXPECT_EQ(Screen().Cursor(), crDefault);

    const std::size_t decoded = Decoded.size();
    // ShownFile still matches, so this returns true at once, with no decoding and no second box.
    EXPECT_TRUE(window.ShowPhoto(shown));
    EXPECT_EQ(Decoded.size(), decoded);
    EXPECT_EQ(Boxes.Boxes.size(), 1u);
  }
}

TEST_F(PhotoWindow, AWindowWithoutClientAreaDoesNotFit) {
  Tfm_PhotoWindow window(nullptr, "Photo Window");
  // With a height of 0 the box is empty and there is no ratio to fit a picture to.
  window.SetClientSize(476, 0);
  ASSERT_EQ(window.ClientHeight(), 0);
  const std::string file = Jpeg(300, 200);
  // True although no picture is taken over: it is not an error, so no load failure is reported.
  // ShownFile stays empty, so a later request for the same file is not mistaken for one already
  // shown.
  EXPECT_TRUE(window.ShowPhoto(file));
  EXPECT_EQ(window.ShownFile, "");
  EXPECT_EQ(window.Caption(), "Glimmerand - Photo Window");
  EXPECT_EQ(window.CaptionFile, file);
  EXPECT_EQ(Client(window), QSize(476, 0));
  EXPECT_EQ(Screen().Cursor(), crDefault);
}

// ---- The position in the settings file -------------------------------------------

// The window activated as the system activates it.
void Activate(TForm& window) {
  window.activateWindow();
  // Activation arrives as an event, so it has to be waited for before positions are read. A
  // failing ASSERT leaves only this helper; the calling test goes on and fails in addition at its
  // own checks.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST_F(PhotoWindow, TheSavedPositionIsAppliedAtTheFirstActivation) {
  TIniFile ini(SettingsFileName(ExeName()));
  // Written before the window exists, because the constructor is what reads the position.
  ini.WriteInteger("Photo Window", "Xpos", 120);
  ini.WriteInteger("Photo Window", "Ypos", 90);
  {
    Tfm_PhotoWindow window(nullptr, "Photo Window");
    EXPECT_EQ(window.SavedLeft, 120);
    EXPECT_EQ(window.SavedTop, 90);
    ASSERT_TRUE(window.ShowPhoto(Jpeg(640, 480)));
    window.Show();
    // At first it appears in the centre of the screen.
    EXPECT_EQ(window.Left(), Available().x() + (Available().width() - 476) / 2);
    EXPECT_EQ(window.Top(), Available().y() + (Available().height() - 357) / 2);
    // A wrong value on purpose: if activation did not measure the client area again, the 1 would
    // remain.
    window.BoxWidth = 1;  // the box is taken from the client area again
    Activate(window);
    EXPECT_EQ(window.Left(), 120);
    EXPECT_EQ(window.Top(), 90);
    // Back to -1 once applied, which keeps later activations from moving the window again.
    EXPECT_EQ(window.SavedLeft, -1);
    EXPECT_EQ(window.SavedTop, -1);
    EXPECT_EQ(ini.ReadInteger("Photo Window", "Xpos", 0), 120);
    EXPECT_EQ(QSize(window.BoxWidth, window.BoxHeight), QSize(476, 357));
    // A value that would show up as a left of 5 if the file were read a second time.
    ini.WriteInteger("Photo Window", "Xpos", 5);  // applied once only
    window.Hide();
    Activate(window);
    EXPECT_EQ(window.Left(), 120);
    // Moved just before the end of the block, so the values read after it can only come from the
    // destructor.
    window.move(200, 150);
  }
  EXPECT_EQ(ini.ReadInteger("Photo Window", "Xpos", 0), 200);
  EXPECT_EQ(ini.ReadInteger("Photo Window", "Ypos", 0), 150);
}

// Each row: the section's lines before, whether the window is shown, and the
// position it writes at destruction: where it is, or, never shown, the
// position it read.
TEST_F(PhotoWindow, ThePositionWrittenAtDestruction) {
  struct Case {
    const char* Name;
    std::string Before;
    bool Shown;
    // A coordinate that is missing comes back as -1, and a window never shown writes its two
    // values back as it read them, -1 included.
    QPoint Kept;  // when never shown
  } cases[] = {
      {"a saved position, shown", "Xpos=120\r\nYpos=90\r\n", true, {}},
      {"no Ypos, shown", "Xpos=120\r\n", true, {}},
      {"Ypos not a number, shown", "Xpos=120\r\nYpos=abc\r\n", true, {}},
      {"no section, shown", "", true, {}},
      {"a saved position, never shown", "Xpos=120\r\nYpos=90\r\n", false, {120, 90}},
      {"no Ypos, never shown", "Xpos=120\r\n", false, {120, -1}},
      {"no section, never shown", "", false, {-1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The other section is there to show that writing the position leaves the rest of the file
    // alone.
    const std::string before =
        "[Other]\r\nA=1\r\n" + (c.Before.empty() ? std::string() : "[Photo Window]\r\n" + c.Before);
    WriteWholeFile(IniPath(), before);
    QPoint at;
    {
      Tfm_PhotoWindow window(nullptr, "Photo Window");
      ASSERT_TRUE(window.ShowPhoto(Jpeg(300, 200)));
      if (c.Shown) {
        window.Show();
        Activate(window);
        // The remaining rows lack a usable Ypos, and both coordinates are needed, so the window
        // stays in the centre even where Xpos is 120.
        if (c.Before != "Xpos=120\r\nYpos=90\r\n") {
          EXPECT_EQ(window.Left(), Available().x() + (Available().width() - 300) / 2)
              << "a saved position with -1 is not applied";
        }
        // A small shift, so that the final place differs from both the saved one and the centred
        // one.
        window.move(window.Left() + 7, window.Top() + 3);
        at = window.pos();
      }
    }
    if (!c.Shown) at = c.Kept;
    TIniFile ini(SettingsFileName(ExeName()));
    // The default -5 tells a key that was not written from one written as -1.
    EXPECT_EQ(ini.ReadInteger("Photo Window", "Xpos", -5), at.x());
    EXPECT_EQ(ini.ReadInteger("Photo Window", "Ypos", -5), at.y());
    EXPECT_EQ(ini.ReadString("Other", "A", ""), "1");
  }
  EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(PhotoWindow, EachInstanceKeepsItsOwnSection) {
  TIniFile ini(SettingsFileName(ExeName()));
  const std::map<std::string, QPoint> places = {{"Photo Window", {10, 20}},
                                                {"Photo Window List", {30, 40}},
                                                {"Photo Window Thumbnail", {50, 60}}};
  {
    // The windows exist side by side and are destroyed together, so one that wrote to another's
    // section would spoil that section's values.
    std::vector<std::unique_ptr<Tfm_PhotoWindow>> windows;
    for (const auto& [section, place] : places) {
      windows.push_back(std::make_unique<Tfm_PhotoWindow>(nullptr, section));
      ASSERT_TRUE(windows.back()->ShowPhoto(Jpeg(300, 200)));
      // Shown because a window that never was would write back the -1 it read, not its place.
      windows.back()->Show();
      windows.back()->move(place);
    }
  }
  for (const auto& [section, place] : places) {
    SCOPED_TRACE(section);
    EXPECT_EQ(ini.ReadInteger(section, "Xpos", -5), place.x());
    EXPECT_EQ(ini.ReadInteger(section, "Ypos", -5), place.y());
  }
}

// A saved position puts the window on the screen's available area: one where
// the whole window lies on it is used as it stands, any other is moved onto
// it, the size kept; the position written back is the one the window took.
// Each row for each of the three sections.
TEST_F(PhotoWindow, ASavedPositionPlacesTheWindowOnTheScreen) {
  QSize frame;
  {
    // The frame's size, borders included, is known only once a window is shown. The probe has a
    // section of its own, so the position it writes when destroyed does not touch the three under
    // test.
    Tfm_PhotoWindow probe(nullptr, "Probe");
    ASSERT_TRUE(probe.ShowPhoto(Jpeg(300, 200)));
    probe.Show();
    frame = probe.frameGeometry().size();
  }
  const QRect area = Available();
  // The largest left at which the whole frame still lies on the area; bottom is the same for the
  // top. Without borders, a 300 wide frame on an 800 wide screen gives 500.
  const int right = area.x() + area.width() - frame.width();
  const int bottom = area.y() + area.height() - frame.height();
  // The fixed places in the table, such as 120, 90, must lie inside these bounds, or they would be
  // moved and the rows would expect the wrong result.
  ASSERT_GT(right, 200);
  ASSERT_GT(bottom, 200);
  struct Case {
    const char* Name;
    QPoint Saved;
    QPoint Placed;
  } cases[] = {
      {"the place the first activation test saves", {120, 90}, {120, 90}},
      {"the places each section keeps", {50, 60}, {50, 60}},
      {"the top left corner", area.topLeft(), area.topLeft()},
      {"the bottom right corner", {right, bottom}, {right, bottom}},
      {"a pixel past the right edge", {right + 1, 90}, {right, 90}},
      {"partly below the screen", {120, bottom + 150}, {120, bottom}},
      {"partly left of the screen", {area.x() - 40, 90}, {area.x(), 90}},
      {"wholly above the screen", {120, area.y() - 5000}, {120, area.y()}},
      {"the integer limits", {INT_MAX, INT_MIN}, {right, area.y()}},
      {"the integer limits the other way round", {INT_MIN, INT_MAX}, {area.x(), bottom}},
  };
  for (const char* section : {"Photo Window", "Photo Window Thumbnail", "Photo Window List"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << section << ": " << c.Name);
      {
        // A block of its own, so this object is gone before the window reads the file.
        TIniFile ini(SettingsFileName(ExeName()));
        ini.WriteInteger(section, "Xpos", c.Saved.x());
        ini.WriteInteger(section, "Ypos", c.Saved.y());
      }
      {
        Tfm_PhotoWindow window(nullptr, section);
        ASSERT_TRUE(window.ShowPhoto(Jpeg(300, 200)));
        window.Show();
        Activate(window);
        EXPECT_EQ(window.pos(), c.Placed);
        // The frame is checked and not just its corner, since a right corner with a grown window
        // could still reach past the edge.
        EXPECT_TRUE(area.contains(window.frameGeometry()))
            << "frame at " << window.Left() << ", " << window.Top();
        EXPECT_EQ(Client(window), QSize(300, 200));
        TIniFile ini(SettingsFileName(ExeName()));
        // Read while the window is alive, so this write cannot be the destructor's. The same check
        // after the block covers that one.
        EXPECT_EQ(ini.ReadInteger(section, "Xpos", -5), c.Placed.x()) << "written at activation";
        EXPECT_EQ(ini.ReadInteger(section, "Ypos", -5), c.Placed.y());
      }
      TIniFile ini(SettingsFileName(ExeName()));
      EXPECT_EQ(ini.ReadInteger(section, "Xpos", -5), c.Placed.x()) << "written at destruction";
      EXPECT_EQ(ini.ReadInteger(section, "Ypos", -5), c.Placed.y());
    }
  }
  EXPECT_TRUE(Boxes.Boxes.empty());
}

// A picture as wide as the screen: at its first showing the window's frame
// lies on the available area, the client area giving way to the frame.
TEST_F(PhotoWindow, TheFirstShowingKeepsTheFrameOnTheScreen) {
  const QRect area = Available();
  struct Case {
    const char* Name;
    int Width, Height;
  } cases[] = {
      {"as wide as the screen", 1720, 215},
      {"as high as the screen", 100, 4000},
      {"smaller than the screen", 300, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Tfm_PhotoWindow window(nullptr, "Photo Window");
    ASSERT_TRUE(window.ShowPhoto(Jpeg(c.Width, c.Height)));
    // Taken before the first showing, when no borders are counted and the picture may be fitted to
    // the full screen. For 100 x 4000 the fit is 476 x 19040, which the limit of 800 brings down
    // to 20 x 800.
    const QSize fitted = Client(window);
    window.Show();
    Activate(window);
    EXPECT_TRUE(area.contains(window.frameGeometry()))
        << "frame " << window.frameGeometry().x() << ", " << window.frameGeometry().y() << ", "
        << window.frameGeometry().width() << " x " << window.frameGeometry().height();
    // The width and height that the window's borders add, measured and not assumed, as they depend
    // on the platform.
    const QSize border = window.frameGeometry().size() - Client(window);
    // The client area shrinks only as far as the borders require; a picture that leaves room for
    // them keeps its fitted size.
    EXPECT_EQ(Client(window).width(), std::min(fitted.width(), area.width() - border.width()));
    EXPECT_EQ(Client(window).height(), std::min(fitted.height(), area.height() - border.height()));
  }
}

TEST_F(PhotoWindow, AFailedWriteAtDestructionIsShownNotThrown) {
  // A directory where the settings file would be: reading gives the
  // defaults, writing fails.
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(IniPath())));
  {
    Tfm_PhotoWindow window(nullptr, "Photo Window");
    ASSERT_TRUE(window.ShowPhoto(Jpeg(300, 200)));
    // The write fails when the block ends. An exception leaving a destructor would end the
    // program, so the failure has to be caught there and shown in a box.
    window.Show();
  }
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  // rfind with start 0 can match only at the beginning, so this checks that the text starts with
  // these words; the rest varies with the path.
  EXPECT_EQ(Boxes.Boxes[0].Text.rfind("Unable to write to ", 0), 0u) << Boxes.Boxes[0].Text;
  EXPECT_EQ(Boxes.Boxes[0].Icon, TMsgIcon::Error);
}

}  // namespace
