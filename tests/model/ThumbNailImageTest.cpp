/*
 * Sends synthetic mouse events to thumbnail controls and checks the pixels of their frames, their
 * selected state and the calls that reach the owning window. A control finds that window through
 * its parents, so the fakes put a box between the thumbnails and a widget that implements
 * IThumbNailWindow. FakeWindow logs its calls as text and really deselects its thumbnails on
 * DeselectAll, so a click on one control can change another. ScrollingWindow uses a real scroll
 * box instead and keeps only the menu position.
 */
#include "Controls.h"
#include "PictureSamples.h"
#include "ThumbNailImageUnit.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include <memory>
#include <vector>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

const QRgb Cream = qRgb(255, 251, 240);
const QRgb Blue = qRgb(0, 0, 255);

// A thumbnail window as the controls see it: a scroll box inside a window that
// records every call, and thumbnails placed in the scroll box.
class FakeWindow : public QWidget, public IThumbNailWindow {
public:
  FakeWindow() : ScrollBox(new QWidget(this)) {
    resize(400, 300);
    ScrollBox->setGeometry(10, 10, 380, 280);
  }

  TThumbNailImage* Place(const std::string& fileName, int left, int top) {
    auto image = std::make_unique<TThumbNailImage>();
    TBitmap& bitmap = image->Picture().Bitmap();
    bitmap.SetSize(50, 50);
    bitmap.Canvas().BrushColor = 0x00FF00;  // the photo area green
    // The whole bitmap is filled before the frame is drawn over its edge, so green remains just
    // where a photo would lie.
    bitmap.Canvas().FillRect({0, 0, 50, 50});
    image->DrawNormalFrame();
    image->setParent(ScrollBox);
    image->SetBounds(left, top, 50, 50);
    image->SetFileName(fileName);
    image->setVisible(true);
    Images.push_back(std::move(image));
    // The raw pointer stays good when Images grows, because the vector moves the unique_ptr and
    // not the control.
    return Images.back().get();
  }

  void DeselectAll() override {
    // Logged before the loop, so a ClearPhotoInfo caused by Deselect comes after it in Calls.
    Calls.push_back("DeselectAll");
    for (auto& image : Images) image->Deselect();
  }
  void ShowPhotoInfo(const std::string& f) override {
    Calls.push_back("ShowPhotoInfo " + f);
    Info = f;
  }
  void ShowFileInCaption(const std::string& f) override {
    Calls.push_back("ShowFileInCaption " + f);
    Caption = f;
  }
  void ClearPhotoInfo() override {
    Calls.push_back("ClearPhotoInfo");
    Info.clear();
  }
  void ShowPhoto(const std::string& f) override { Calls.push_back("ShowPhoto " + f); }
  void ShowThumbNailMenu(int x, int y, const std::string& f) override {
    Calls.push_back("ShowThumbNailMenu " + std::to_string(x) + " " + std::to_string(y) + " " + f);
  }

  int Count(const std::string& call) const {
    // Whole entries are compared, so "ShowPhoto /p/a.jpg" does not also count "ShowPhotoInfo
    // /p/a.jpg".
    return static_cast<int>(std::count(Calls.begin(), Calls.end(), call));
  }

  QWidget* ScrollBox;
  // These pointers own the thumbnails although ScrollBox is their Qt parent. Members are destroyed
  // before the QWidget base deletes its children, so the thumbnails have left the box by then and
  // are not deleted twice.
  std::vector<std::unique_ptr<TThumbNailImage>> Images;
  std::vector<std::string> Calls;
  std::string Info;
  std::string Caption;
};

// Samples two opposite corners and the middle of the left and right bands, and needs a bitmap of
// 50 x 50.
bool FrameIs(TThumbNailImage& image, QRgb colour) {
  TBitmap& b = image.Picture().Bitmap();
  return b.Pixel(0, 0) == colour && b.Pixel(49, 49) == colour && b.Pixel(2, 25) == colour &&
         b.Pixel(47, 25) == colour;
}

class ThumbNailImageTest : public ::testing::Test {
protected:
  // Must stay declared before A, B and C: members are initialised in declaration order, and their
  // initialisers call Window.Place.
  FakeWindow Window;
  TThumbNailImage* A = Window.Place("/p/a.jpg", 0, 0);
  TThumbNailImage* B = Window.Place("/p/b.jpg", 60, 0);
  TThumbNailImage* C = Window.Place("/p/c.jpg", 120, 70);
  void Click(TThumbNailImage* image, Qt::KeyboardModifiers keys = {}) {
    QTest::mouseClick(image, Qt::LeftButton, keys, QPoint(20, 20));
  }
};

}  // namespace

TEST_F(ThumbNailImageTest, ConstructionAndFileName) {
  TThumbNailImage fresh;
  EXPECT_EQ(fresh.GetFileName(), "");
  EXPECT_FALSE(fresh.IsSelected());
  EXPECT_EQ(fresh.ThumbNailWindow(), nullptr);
  fresh.SetFileName("/p/x.jpg");
  EXPECT_EQ(fresh.Hint(), "/p/x.jpg");
  EXPECT_TRUE(fresh.ShowHint());
  EXPECT_EQ(fresh.toolTip(), "/p/x.jpg");
  // The cast picks the interface part of the window, which is a second base and so has another
  // address than the QWidget part.
  EXPECT_EQ(A->ThumbNailWindow(), static_cast<IThumbNailWindow*>(&Window));
}

TEST_F(ThumbNailImageTest, FrameBandsOfA40By40Thumbnail) {
  A->DrawSelectedFrame();
  TBitmap& b = A->Picture().Bitmap();
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) {
      // The bands are 0..4 and 45..49, five pixels on each side, which leaves 5..44, or 40 pixels,
      // for the photo.
      const bool band = x <= 4 || x >= 45 || y <= 4 || y >= 45;
      ASSERT_EQ(b.Pixel(x, y), band ? Blue : qRgb(0, 255, 0)) << x << "," << y;
    }
  A->DrawNormalFrame();
  EXPECT_TRUE(FrameIs(*A, Cream));
  // (5, 5) is the first pixel inside the frame, so redrawing the frame must not touch it.
  EXPECT_EQ(b.Pixel(5, 5), qRgb(0, 255, 0));
}

TEST_F(ThumbNailImageTest, PlainClicksSelectOneAtATime) {
  Click(A);
  EXPECT_TRUE(A->IsSelected());
  Click(B);
  EXPECT_FALSE(A->IsSelected());
  EXPECT_TRUE(FrameIs(*A, Cream));
  EXPECT_TRUE(B->IsSelected());
  EXPECT_TRUE(FrameIs(*B, Blue));
  EXPECT_EQ(Window.Info, "/p/b.jpg");
  EXPECT_EQ(Window.Caption, "/p/b.jpg");
  // B again: nothing stays selected, the information panel is empty.
  Window.Calls.clear();
  // The click has to act on B's state from before DeselectAll. Judged afterwards, B would look
  // unselected and be selected again.
  Click(B);
  EXPECT_FALSE(B->IsSelected());
  EXPECT_TRUE(FrameIs(*B, Cream));
  EXPECT_EQ(Window.Info, "");
  // DeselectAll deselects B, then the toggle deselects it once more.
  EXPECT_EQ(Window.Calls,
            (std::vector<std::string>{"DeselectAll", "ClearPhotoInfo", "ClearPhotoInfo"}));
}

TEST_F(ThumbNailImageTest, CtrlClicksToggleOnlyTheirOwn) {
  Click(A, Qt::ControlModifier);
  Click(B, Qt::ControlModifier);
  EXPECT_TRUE(A->IsSelected());
  EXPECT_TRUE(B->IsSelected());
  EXPECT_EQ(Window.Count("DeselectAll"), 0);
  Click(A, Qt::ControlModifier);
  EXPECT_FALSE(A->IsSelected());
  EXPECT_TRUE(B->IsSelected());
  EXPECT_FALSE(C->IsSelected());
}

TEST_F(ThumbNailImageTest, TheOrderOfWindowCallsWhenSelecting) {
  Click(A);
  // DeselectAll has to come first, or the ClearPhotoInfo of a thumbnail losing its selection would
  // wipe the details just shown.
  EXPECT_EQ(Window.Calls, (std::vector<std::string>{"DeselectAll", "ShowPhotoInfo /p/a.jpg",
                                                    "ShowFileInCaption /p/a.jpg"}));
}

TEST_F(ThumbNailImageTest, RightClickOpensTheMenuInScrollBoxCoordinates) {
  Click(C);
  Window.Calls.clear();
  QTest::mouseClick(C, Qt::RightButton, {}, QPoint(7, 9));
  // C lies at (120, 70) in the box, so a click at (7, 9) gives 127 and 79. The box's own offset of
  // 10 in the window is not added.
  EXPECT_EQ(Window.Calls, (std::vector<std::string>{"ShowThumbNailMenu 127 79 /p/c.jpg"}));
  EXPECT_TRUE(C->IsSelected());
  QTest::mouseClick(C, Qt::MiddleButton, {}, QPoint(7, 9));
  EXPECT_EQ(Window.Calls.size(), 1u);
}

TEST_F(ThumbNailImageTest, DoubleClickShowsThePhotoOnceAndEndsSelected) {
  Click(B);
  // Press and release, then the double click event straight to the control.
  Window.Calls.clear();
  QTest::mouseClick(A, Qt::LeftButton, {}, QPoint(20, 20));
  QTest::mouseDClick(A, Qt::LeftButton, {}, QPoint(20, 20));
  // The first press already selected A, so a simple second toggle would have left it unselected.
  EXPECT_TRUE(A->IsSelected());
  EXPECT_FALSE(B->IsSelected());
  EXPECT_EQ(Window.Count("ShowPhoto /p/a.jpg"), 1);
  EXPECT_EQ(Window.Count("DeselectAll"), 2);  // first press, and the double click's press
  // The caption comes last, so A is selected again after ShowPhoto.
  EXPECT_EQ(Window.Calls.back(), "ShowFileInCaption /p/a.jpg");
}

// Through the window system the control gets press, release, double click, release.
TEST_F(ThumbNailImageTest, DoubleClickThroughTheWindowSystemDeliversItsPressOnce) {
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  QWindow* handle = Window.windowHandle();
  // Events sent to the QWindow need window coordinates: 20 in A plus the box's offset of 10 gives
  // (30, 30).
  const QPoint at = A->mapTo(&Window, QPoint(20, 20));
  QTest::mouseDClick(handle, Qt::LeftButton, {}, at);
  QCoreApplication::processEvents();
  EXPECT_TRUE(A->IsSelected());
  EXPECT_EQ(Window.Count("ShowPhoto /p/a.jpg"), 1);
  // One for the first press and one for the double click. A press handled twice would add a third.
  EXPECT_EQ(Window.Count("DeselectAll"), 2);
}

TEST(ThumbNailImageAlone, SelectAndDeselectWithoutAWindow) {
  QWidget parentOnly;
  TThumbNailImage image;
  // Select and Deselect paint the frame into this bitmap, so it needs its size before they run.
  image.Picture().Bitmap().SetSize(50, 50);
  image.setParent(&parentOnly);  // a parent, but no grandparent
  EXPECT_EQ(image.ThumbNailWindow(), nullptr);
  image.Select();
  EXPECT_TRUE(image.IsSelected());
  EXPECT_EQ(image.Picture().Bitmap().Pixel(0, 0), Blue);
  image.Select();  // already: nothing
  image.Deselect();
  EXPECT_FALSE(image.IsSelected());
  EXPECT_EQ(image.Picture().Bitmap().Pixel(0, 0), Cream);
  image.setParent(nullptr);
}

namespace {

// A window that holds its thumbnails in a real scroll box.
class ScrollingWindow : public QWidget, public IThumbNailWindow {
public:
  ScrollingWindow() : Box(Make<TScrollBox>(this, "ScrollBoxThumbNails", 0, 0, 200, 150)) {
    resize(200, 150);
  }
  void DeselectAll() override {}
  void ShowPhotoInfo(const std::string&) override {}
  void ShowFileInCaption(const std::string&) override {}
  void ClearPhotoInfo() override {}
  void ShowPhoto(const std::string&) override {}
  void ShowThumbNailMenu(int x, int y, const std::string&) override { Menu = QPoint(x, y); }
  TScrollBox* Box;
  // Starts at a point that neither click below can give, so a call that never comes is noticed.
  QPoint Menu{-1, -1};
};

}  // namespace

TEST(ThumbNailImageInAScrollBox, RightClickGivesThePlaceInTheVisibleArea) {
  ScrollingWindow window;
  TThumbNailImage near;
  TThumbNailImage far;
  for (TThumbNailImage* image : {&near, &far}) image->Picture().Bitmap().SetSize(50, 50);
  window.Box->PlaceControl(&near, 30, 20, 50, 50);
  // At 600 this one lies far below the 150 pixels that the box shows, so it has to be scrolled
  // into view.
  window.Box->PlaceControl(&far, 30, 600, 50, 50);
  near.show();
  far.show();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_EQ(far.ThumbNailWindow(), static_cast<IThumbNailWindow*>(&window));

  QTest::mouseClick(&near, Qt::RightButton, {}, QPoint(7, 9));
  EXPECT_EQ(window.Menu, QPoint(37, 29));
  window.Box->SetVertScrollPosition(500);
  // The expected y below is worked out from exactly 500, so a position limited to less must stop
  // the test here.
  ASSERT_EQ(window.Box->VertScrollPosition(), 500);
  QTest::mouseClick(&far, Qt::RightButton, {}, QPoint(7, 9));
  EXPECT_EQ(window.Menu, QPoint(37, 109));  // 600 - 500 + 9
  // The thumbnails live on the stack, so they are taken out of the box, which as Qt parent would
  // delete any child it still held.
  near.setParent(nullptr);
  far.setParent(nullptr);
}
