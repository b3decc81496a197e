// The program's windows under a window manager, as a user meets them: the
// focus coming back after a box, a pop-up list or another window; a page
// whose tab is hidden; a window manager's close request while a window is
// modal; boxes over the windows that stay on top; the status window's frame.
#include "AlbumUnit.h"
#include "EndToEndFixture.h"
#include "EntityListUnit.h"
#include "IniFiles.h"
#include "Jpeg.h"
#include "PhotoListUnit.h"
#include "PhotoUnit.h"
#include "PictureSamples.h"
#include "SysUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using namespace glimmerand;
using namespace glimmerand::e2e;
using namespace glimmerand::test;

namespace {

// Points in the main window's coordinates, at its designed size.
struct Point {
  int X, Y;
};
constexpr Point kPhotosTab{125, 10};
constexpr Point kPhotosInAlbumPage{178, 223};
constexpr Point kFirstExistingPhoto{333, 270};  // on "Available photos"
constexpr Point kAddAllPhotos{611, 525};
constexpr int kPhotoInAlbumX = 95, kFirstPhotoInAlbumY = 269, kPhotoInAlbumLine = 14;
constexpr Point kDescription{199, 150};
constexpr Point kEventBox{295, 191};
constexpr Point kHolidayInTheOpenList{93, 214};  // "", "Holiday", "Wedding"
constexpr Point kAutoReplace{373, 524};
constexpr Point kThumbnailsPage{273, 223};
constexpr Point kStatusCancel{213, 132};  // in the status window
constexpr Point kReplaceInformation{296, 525};
constexpr Point kCloseAlbum{607, 134};
constexpr Point kAvailableAlbumsPage{68, 198};
constexpr Point kImportAlbumsPage{320, 198};
// The area of the Albums tab's pages, below their tabs.
constexpr int kAlbumPagesX = 12, kAlbumPagesY = 210, kAlbumPagesWidth = 655,
              kAlbumPagesHeight = 330;
constexpr Point kHtmlTab{122, 11};
constexpr Point kStep2Tab{82, 76};
constexpr Point kAddAllAlbums{458, 294};
constexpr Point kDifferentDirectory{31, 153}, kSelectDirectory{78, 206};

const std::string kTrip = "^Glimmerand 2003 - Trip\\.qal$";
const std::string kNotAvailable = "^Photo not available\\.$";
const std::string kErrorBox = "^Glimmerand 2003$";
const std::string kDirectoryWindow = "^Directory selection$";
const std::string kPhotoWindow = "^Glimmerand - Photo Window";

// A window's place in a stacking order, counted from the bottom; past the
// top when it is not in it.
std::ptrdiff_t PlaceIn(const std::vector<std::string>& stack, const std::string& window) {
  return std::find(stack.begin(), stack.end(), window) - stack.begin();
}

void Pause(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

// An album of the given photos, with the events Holiday and Wedding.
void WriteAlbum(const std::string& fileName, const std::vector<std::string>& photos) {
  TAlbum album(fileName);
  album.GetEvents().AddName("Holiday");
  album.GetEvents().AddName("Wedding");
  for (const std::string& path : photos) {
    auto photo = std::make_unique<TPhoto>();
    photo->SetID(album.GetPhotos().NewID());
    photo->SetName(path);
    album.GetPhotos().Add(photo.release());
  }
  album.Save();
}

}  // namespace

class WindowsEndToEnd : public EndToEnd {
protected:
  bool WithWindowManager() const override { return true; }

  void SetUp() override {
    EndToEnd::SetUp();
    Photos = Work.File("photos");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Photos)));
    AlbumFile = Work.File("Trip.qal");
  }

  // The program with the album, in the photo directory; its main window.
  std::string StartWithAlbum() {
    EndToEnd::Start({QString::fromStdString(AlbumFile)}, GLIMMERAND_PROGRAM, Photos);
    const std::string main = Server->WaitForWindow(kTrip, kWindowTimeout);
    if (!main.empty()) Pause(1000);  // its first paint
    return main;
  }
  bool Click(const std::string& window, Point at) {
    const bool clicked = Server->Click(window, at.X, at.Y);
    Pause(400);
    return clicked;
  }
  // Whether a window of that name shows up within the time: a box that
  // comes back after it was answered.
  bool ShowsUpWithin(const std::string& nameRegex, int ms) const {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
      if (!Server->FindWindows(nameRegex, 0).empty()) return true;
      QThread::msleep(100);
    }
    return false;
  }
  // The window's own pixels, as the screen shows them, into a PNG file.
  bool WindowShot(const std::string& window, const std::string& path) const {
    return RunCommand(QStringLiteral("import"),
                      {QStringLiteral("-window"), QString::fromStdString(window),
                       QString::fromStdString(path)},
                      Server->Environment(), 20000) == 0;
  }
  // How many pixels of the two pictures' area differ.
  long DifferentPixels(const std::string& a, const std::string& b, int x, int y, int width,
                       int height) const {
    const QString crop = QStringLiteral("%1x%2+%3+%4").arg(width).arg(height).arg(x).arg(y);
    std::string output, errors;
    RunCommand(QStringLiteral("compare"),
               {QStringLiteral("-metric"), QStringLiteral("AE"),
                QString::fromStdString(a) + QStringLiteral("[") + crop + QStringLiteral("]"),
                QString::fromStdString(b) + QStringLiteral("[") + crop + QStringLiteral("]"),
                QStringLiteral("null:")},
               Server->Environment(), 20000, &output, &errors);
    return std::atol(errors.c_str());  // compare writes the count to its error output
  }
  std::string Shot(const std::string& step) const { return OutputFile("." + step + ".png"); }

  std::string Photos;
  std::string AlbumFile;
};

// A photo whose file is missing, and one that cannot be decoded, clicked in
// "Photos in album": each box is answered once and does not come back when
// the main window gets the focus again.
TEST_F(WindowsEndToEnd, ABoxOfAPhotoThatCannotBeShownIsAnsweredOnce) {
  EncodeJpegFile(TwoColourPicture(120, 90), Photos + "/beach.jpg");
  WriteWholeFile(Photos + "/broken.jpg", std::string("\xFF\xD8\xFF\xE0 not a picture", 19));
  WriteAlbum(AlbumFile, {Photos + "/beach.jpg", Photos + "/gone.jpg", Photos + "/broken.jpg"});
  const std::string main = StartWithAlbum();
  ASSERT_FALSE(main.empty()) << "no main window with the album";
  ASSERT_TRUE(Click(main, kPhotosTab));
  ASSERT_TRUE(Click(main, kPhotosInAlbumPage));

  struct Case {
    const char* What;
    int Line;
    std::string Box;
    const char* Keys;
  };
  for (const Case& c : {Case{"missing, answered with Return", 1, kNotAvailable, "Return"},
                        Case{"not a picture, answered with Escape", 2, kErrorBox, "Escape"}}) {
    SCOPED_TRACE(c.What);
    ASSERT_TRUE(
        Server->Click(main, kPhotoInAlbumX, kFirstPhotoInAlbumY + c.Line * kPhotoInAlbumLine));
    const std::string box = Server->WaitForWindow(c.Box, kWindowTimeout);
    ASSERT_FALSE(box.empty()) << "no box";
    ASSERT_TRUE(Server->AnswerWindow(box, c.Box, c.Keys, kWindowTimeout));
    EXPECT_FALSE(ShowsUpWithin(c.Box, 2500)) << "the box came back";
    if (HasFailure()) return;
  }
  ASSERT_TRUE(Running->Running());
  ASSERT_TRUE(Server->RequestClose(main));
  EXPECT_EQ(Running->WaitForExit(kExitTimeout), 0);
}

// With auto replace off, a description typed and then an event chosen with
// the mouse from the event box's list: both are what "Replace information"
// stores.
TEST_F(WindowsEndToEnd, AnEventChosenWithTheMouseKeepsTheDescriptionTyped) {
  EncodeJpegFile(TwoColourPicture(120, 90), Photos + "/beach.jpg");
  WriteAlbum(AlbumFile, {Photos + "/beach.jpg"});
  const std::string main = StartWithAlbum();
  ASSERT_FALSE(main.empty()) << "no main window with the album";
  // Out of the way of the photo window, which shows in the centre.
  ASSERT_TRUE(Server->Xdotool({QStringLiteral("windowmove"), QString::fromStdString(main),
                               QStringLiteral("0"), QStringLiteral("0")}));
  Pause(500);
  ASSERT_TRUE(Click(main, kPhotosTab));
  ASSERT_TRUE(Click(main, kPhotosInAlbumPage));
  ASSERT_TRUE(Server->Click(main, kPhotoInAlbumX, kFirstPhotoInAlbumY));
  ASSERT_FALSE(Server->WaitForWindow(kPhotoWindow, kWindowTimeout).empty());
  Pause(500);
  ASSERT_TRUE(Click(main, kAutoReplace));
  ASSERT_TRUE(Click(main, kDescription));
  ASSERT_TRUE(Server->Type("Beach day"));
  ASSERT_TRUE(Click(main, kEventBox));
  ASSERT_TRUE(Click(main, kHolidayInTheOpenList));
  Server->Screenshot(Shot("event-chosen"));
  ASSERT_TRUE(Click(main, kReplaceInformation));

  ASSERT_TRUE(Server->RequestClose(main));
  const std::string question = Server->WaitForWindow("^Save album\\.$", kWindowTimeout);
  ASSERT_FALSE(question.empty()) << "no save question";
  ASSERT_TRUE(Server->AnswerWindow(question, "^Save album\\.$", "Return", kWindowTimeout));
  EXPECT_EQ(Running->WaitForExit(kExitTimeout), 0);

  std::unique_ptr<TAlbum> saved = TAlbum::CreateFromFile(AlbumFile);
  ASSERT_EQ(saved->GetPhotos().Count(), 1);
  const TPhoto& photo = *saved->GetPhotos().Photo(0);
  EXPECT_EQ(photo.GetDescription(), "Beach day");
  EXPECT_EQ(saved->EventNameOfID(photo.GetEventID()), "Holiday");
}

// A box opened while the photo window, which stays on top, is shown over
// the place of the box: the box is above it and takes a click on its button;
// afterwards the photo window is on top again.
TEST_F(WindowsEndToEnd, ABoxOpenedWhileThePhotoWindowIsShownIsOnTopOfIt) {
  EncodeJpegFile(TwoColourPicture(400, 300), Photos + "/beach.jpg");
  EncodeJpegFile(TwoColourPicture(400, 300), Photos + "/harbour.jpg");
  WriteAlbum(AlbumFile, {});
  const std::string main = StartWithAlbum();
  ASSERT_FALSE(main.empty()) << "no main window with the album";
  ASSERT_TRUE(Click(main, kPhotosTab));
  ASSERT_TRUE(Click(main, kFirstExistingPhoto));
  const std::string photo = Server->WaitForWindow(kPhotoWindow, kWindowTimeout);
  ASSERT_FALSE(photo.empty()) << "no photo window";
  Pause(500);
  ASSERT_TRUE(Click(main, kAddAllPhotos));
  const std::string box = Server->WaitForWindow("^Action completed\\.$", kWindowTimeout);
  ASSERT_FALSE(box.empty()) << "no box";
  Pause(500);
  Server->Screenshot(Shot("box-shown"));
  const std::vector<std::string> stack = Server->StackingOrder();
  EXPECT_GT(PlaceIn(stack, box), PlaceIn(stack, photo)) << "the box is under the photo window";

  // A click on its button, at the bottom right of the box, answers it: the
  // click reaches the box, not a window over it.
  int x = 0, y = 0, width = 0, height = 0;
  ASSERT_TRUE(Server->Geometry(box, x, y, width, height));
  ASSERT_TRUE(Server->Click(box, width - 50, height - 16));
  EXPECT_TRUE(Server->WaitForNoWindow("^Action completed\\.$", kWindowTimeout))
      << "the click did not reach the box";
  Pause(500);
  // The photo window is on top again.
  const std::vector<std::string> after = Server->StackingOrder();
  EXPECT_GT(PlaceIn(after, photo), PlaceIn(after, main));
  EXPECT_NE(Server->Property(photo, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE"),
            std::string::npos);
  ASSERT_TRUE(Server->RequestClose(main));
  const std::string question = Server->WaitForWindow("^Save album\\.$", kWindowTimeout);
  ASSERT_FALSE(question.empty()) << "no save question";
  ASSERT_TRUE(Server->AnswerWindow(question, "^Save album\\.$", "alt+n", kWindowTimeout));
  EXPECT_EQ(Running->WaitForExit(kExitTimeout), 0);
}

// With an album open and the "Import albums" page shown, "Close" hides that
// page's tab; the page goes with it, and "Available albums" shows its own
// controls, as it did at the start.
TEST_F(WindowsEndToEnd, AfterCloseFromTheImportPageAvailableAlbumsShowsItsOwnList) {
  WriteAlbum(AlbumFile, {});
  const std::string main = StartWithAlbum();
  ASSERT_FALSE(main.empty()) << "no main window with the album";
  // The focus on the row of tabs, as it is after the click below.
  ASSERT_TRUE(Click(main, kAvailableAlbumsPage));
  ASSERT_TRUE(WindowShot(main, Shot("available-at-start")));
  ASSERT_TRUE(Click(main, kImportAlbumsPage));
  ASSERT_TRUE(WindowShot(main, Shot("import")));
  ASSERT_TRUE(Click(main, kCloseAlbum));
  ASSERT_FALSE(Server->WaitForWindow(kMainWindowNoAlbum, kWindowTimeout).empty());
  ASSERT_TRUE(Click(main, kAvailableAlbumsPage));
  ASSERT_TRUE(WindowShot(main, Shot("available-after-close")));
  const long changedByTheImportPage =
      DifferentPixels(Shot("available-at-start"), Shot("import"), kAlbumPagesX, kAlbumPagesY,
                      kAlbumPagesWidth, kAlbumPagesHeight);
  const long changedAfterClose =
      DifferentPixels(Shot("available-at-start"), Shot("available-after-close"), kAlbumPagesX,
                      kAlbumPagesY, kAlbumPagesWidth, kAlbumPagesHeight);
  // The check tells the two pages apart; after the close the screen shows
  // Available albums as it did at the start.
  ASSERT_GT(changedByTheImportPage, 5000);
  EXPECT_LT(changedAfterClose, 500)
      << "the page shown is not Available albums, " << changedAfterClose << " pixels differ";
}

// While the directory window is modal, the window manager's close request
// to the main window (Alt+F4) is not obeyed; after it, it is.
TEST_F(WindowsEndToEnd, TheMainWindowTakesNoCloseRequestWhileTheDirectoryWindowIsModal) {
  WriteAlbum(Photos + "/a.qal", {});
  Start({}, GLIMMERAND_PROGRAM, Photos);
  const std::string main = Server->WaitForWindow(kMainWindowNoAlbum, kWindowTimeout);
  ASSERT_FALSE(main.empty()) << "no main window";
  Pause(1000);
  ASSERT_TRUE(Click(main, kHtmlTab));
  ASSERT_TRUE(Click(main, kAddAllAlbums));
  ASSERT_TRUE(Click(main, kStep2Tab));
  ASSERT_TRUE(Click(main, kDifferentDirectory));
  ASSERT_TRUE(Click(main, kSelectDirectory));
  const std::string directories = Server->WaitForWindow(kDirectoryWindow, kWindowTimeout);
  ASSERT_FALSE(directories.empty()) << "no directory window";
  ASSERT_TRUE(Server->Xdotool(
      {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::fromStdString(main)}));
  ASSERT_TRUE(Server->Key("alt+F4"));
  Pause(1500);
  EXPECT_TRUE(Running->Running()) << "the program ended behind the modal window";
  EXPECT_FALSE(Server->FindWindows(kDirectoryWindow, 0).empty());
  if (HasFailure()) return;
  ASSERT_TRUE(Server->AnswerWindow(directories, kDirectoryWindow, "alt+c", kWindowTimeout));
  ASSERT_TRUE(Server->Xdotool(
      {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::fromStdString(main)}));
  ASSERT_TRUE(Server->Key("alt+F4"));
  EXPECT_EQ(Running->WaitForExit(kExitTimeout), 0);
}

// The status window of a thumbnail run has a title and a border but no
// border icons, in the hints a window manager reads; minimised all the same
// (openbox shows the buttons whatever the hints say), it comes back, so that
// Cancel stays in sight.
TEST_F(WindowsEndToEnd, TheStatusWindowHasNoBorderIconsAndCancelStaysInSight) {
  // Photos that take a while each: one picture of noise, which JPEG cannot
  // make small, under many names (links to one file).
  QImage noise(1600, 1200, QImage::Format_RGB32);
  std::uint32_t seed = 1;
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x)
      noise.setPixel(x, y, (seed = seed * 1664525 + 1013904223) >> 8);
  const std::string picture = Photos + "/noise.jpg";
  EncodeJpegFile(noise, picture);
  std::vector<std::string> paths;
  for (int i = 0; i < 400; ++i) {
    paths.push_back(Photos + "/p" + std::to_string(i) + ".jpg");
    ASSERT_EQ(::link(picture.c_str(), paths.back().c_str()), 0);
  }
  WriteAlbum(AlbumFile, paths);
  // One photo after the other on the window's own thread: the run lasts.
  qputenv("GLIMMERAND_THUMBNAIL_WORKERS", "1");
  const std::string main = StartWithAlbum();
  qunsetenv("GLIMMERAND_THUMBNAIL_WORKERS");
  ASSERT_FALSE(main.empty()) << "no main window with the album";
  ASSERT_TRUE(Click(main, kPhotosTab));
  ASSERT_TRUE(Click(main, kThumbnailsPage));
  ASSERT_TRUE(Server->Key("alt+c"));  // Create
  const std::string status = Server->WaitForWindow("^Status$", kWindowTimeout);
  ASSERT_FALSE(status.empty()) << "no status window";

  // flags, functions, decorations: what the user may do, and what the frame shows.
  const std::string hints = Server->Property(status, "_MOTIF_WM_HINTS");
  unsigned flags = 0, functions = 0, decorations = 0;
  ASSERT_EQ(std::sscanf(hints.c_str() + std::min(hints.size(), hints.find('=') + 1), " %x, %x, %x",
                        &flags, &functions, &decorations),
            3)
      << hints;
  EXPECT_TRUE(flags & 1) << "the functions are not given: a window manager allows every one";
  EXPECT_EQ(functions, 4u) << "anything but moving";  // no resize, minimise, maximise, close
  EXPECT_EQ(decorations & (16 | 32 | 64), 0u) << "a menu, minimise or maximise button";
  EXPECT_NE(decorations & 8, 0u) << "no title";

  ASSERT_TRUE(Server->Xdotool({QStringLiteral("windowminimize"), QString::fromStdString(status)}));
  Pause(1500);
  EXPECT_FALSE(Server->FindWindows("^Status$", 0).empty()) << "minimised, Cancel is out of sight";
  ASSERT_TRUE(Server->Click(status, kStatusCancel.X, kStatusCancel.Y));
  EXPECT_TRUE(Server->WaitForNoWindow("^Status$", kWindowTimeout));
  // Making thumbnails changes nothing that is saved in the album.
  ASSERT_TRUE(Server->RequestClose(main));
  EXPECT_EQ(Running->WaitForExit(kExitTimeout), 0);
}
