// The scroll box's placing of its controls, aligned controls that are shown
// and hidden, and errors in a picture control's mouse handler.
#include "Controls.h"
#include "Dialogs.h"
#include "FormBase.h"
#include "Forms.h"
#include "ImageControl.h"
#include "SysUtils.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QScrollBar>
#include <QTest>

using namespace glimmerand;

namespace {

class ScrollBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    Form.resize(300, 200);
    Box = Make<TScrollBox>(&Form, "Box", 0, 0, 300, 200);
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
  }
  // A shown control: the range follows the controls that are not hidden.
  QWidget* NewControl(int left, int top, int width, int height) {
    auto* control = new QWidget(Box->Content());
    control->show();
    Box->PlaceControl(control, left, top, width, height);
    return control;
  }
  TForm Form;
  TScrollBox* Box = nullptr;
};

}  // namespace

TEST_F(ScrollBoxTest, ControlsArePlacedRelativeToTheVisibleArea) {
  QWidget* far = NewControl(0, 900, 50, 50);
  EXPECT_EQ(Box->Content()->size(), QSize(50, 950));
  EXPECT_EQ(TScrollBox::Holding(far), Box);
  Box->SetVertScrollPosition(400);
  ASSERT_EQ(Box->VertScrollPosition(), 400);
  EXPECT_EQ(Box->ControlBounds(far), QRect(0, 500, 50, 50));

  // Placed at the top of the scrolled view: 400 down in the content.
  QWidget* top = NewControl(10, 0, 20, 20);
  EXPECT_EQ(top->geometry(), QRect(10, 400, 20, 20));
  EXPECT_EQ(Box->ControlBounds(top), QRect(10, 0, 20, 20));

  QWidget loose;
  QWidget child(&loose);
  EXPECT_EQ(TScrollBox::Holding(&child), nullptr);
  EXPECT_EQ(TScrollBox::Holding(&loose), nullptr);
  EXPECT_EQ(TScrollBox::Holding(Box->Content()), nullptr);
  EXPECT_EQ(TScrollBox::Holding(nullptr), nullptr);
}

TEST_F(ScrollBoxTest, BetweenBeginAndEndUpdateTheRangeWaitsForTheLastEnd) {
  Box->BeginUpdate();
  Box->BeginUpdate();
  NewControl(0, 0, 50, 50);
  NewControl(0, 700, 50, 50);
  EXPECT_EQ(Box->Content()->size(), QSize(0, 0));
  Box->EndUpdate();
  EXPECT_EQ(Box->Content()->size(), QSize(0, 0));
  Box->EndUpdate();
  EXPECT_EQ(Box->Content()->size(), QSize(50, 750));
  EXPECT_GT(Box->verticalScrollBar()->maximum(), 0);
  EXPECT_TRUE(Box->Content()->isVisible());
  for (QObject* child : Box->Content()->children())
    EXPECT_TRUE(static_cast<QWidget*>(child)->isVisible());
  Box->EndUpdate();  // one too many does nothing
  NewControl(400, 0, 50, 50);
  EXPECT_EQ(Box->Content()->size(), QSize(450, 750));
}

TEST_F(ScrollBoxTest, AClickIntoTheBoxLeavesTheFocusWithTheWindow) {
  QWidget* control = NewControl(0, 0, 50, 50);
  Form.activateWindow();
  Form.setFocus();
  ASSERT_EQ(QApplication::focusWidget(), &Form);
  QTest::mouseClick(control, Qt::LeftButton);
  QTest::mouseClick(Box->viewport(), Qt::LeftButton, {}, QPoint(150, 150));
  EXPECT_EQ(QApplication::focusWidget(), &Form);
  EXPECT_EQ(Box->focusPolicy(), Qt::NoFocus);
}

TEST(AlignedControls, AHiddenControlGivesItsSideToTheOthers) {
  TForm form;
  form.resize(400, 300);
  auto* client = Make<TPanel>(&form, "Client", 0, 0, 10, 10);
  auto* bottom = Make<TPanel>(&form, "Bottom", 0, 0, 10, 60);
  SetAlign(bottom, alBottom);
  SetAlign(client, alClient);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(client->geometry(), QRect(0, 0, 400, 240));
  EXPECT_EQ(bottom->geometry(), QRect(0, 240, 400, 60));
  bottom->hide();
  EXPECT_EQ(client->geometry(), QRect(0, 0, 400, 300));
  bottom->show();
  EXPECT_EQ(client->geometry(), QRect(0, 0, 400, 240));
  EXPECT_EQ(bottom->geometry(), QRect(0, 240, 400, 60));
}

// A container on a hidden page: what the program does to it and in it takes
// effect at once, as on a shown page, and showing it changes nothing more.
TEST(PlacedControls, InAHiddenContainerTheyFollowAtOnce) {
  TForm form;
  form.resize(400, 300);
  auto* page = Make<QWidget>(&form, "Page", 0, 0, 200, 100);
  auto* inner = Make<QWidget>(page, "Inner", 0, 0, 200, 100);
  SetAlign(inner, alClient);
  auto* pinned = Make<TPanel>(inner, "Pinned", 150, 70, 40, 20);  // 10 from the right, bottom
  SetAnchors(pinned, akRight | akBottom);
  auto* stretched = Make<TPanel>(inner, "Stretched", 10, 10, 170, 20);  // 20 from the right
  SetAnchors(stretched, akLeft | akTop | akRight);
  page->hide();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

  SetBounds(page, QRect(0, 0, 300, 150));
  EXPECT_EQ(inner->size(), QSize(300, 150));
  EXPECT_EQ(pinned->geometry(), QRect(250, 120, 40, 20));
  EXPECT_EQ(stretched->geometry(), QRect(10, 10, 270, 20));

  // A place the program gives an anchored control is its new distance to
  // the edges, also while hidden: resizing again keeps it, without creeping.
  SetBounds(stretched, QRect(10, 10, 285, 20));  // 5 from the right
  for (int width : {320, 300, 310}) {
    SetBounds(page, QRect(0, 0, width, 150));
    EXPECT_EQ(stretched->geometry(), QRect(10, 10, width - 15, 20)) << width;
    EXPECT_EQ(pinned->geometry(), QRect(width - 50, 120, 40, 20)) << width;
  }
  page->show();
  EXPECT_EQ(stretched->geometry(), QRect(10, 10, 295, 20));
  EXPECT_EQ(pinned->geometry(), QRect(260, 120, 40, 20));
}

TEST(PictureControl, AnErrorInItsMouseHandlerGoesToTheErrorBox) {
  TImage image;
  image.resize(40, 40);
  int presses = 0;
  image.OnMouseDown = [&](QObject*, TMouseButton, TShiftState, int, int) {
    ++presses;
    throw EInOutError("Disk not ready");
  };
  TMessageBoxRecorder boxes;
  QTest::mouseClick(&image, Qt::LeftButton);
  QTest::mouseDClick(&image, Qt::LeftButton);
  QTest::mouseDClick(&image, Qt::RightButton);
  // The click's press, and the second press of each double click.
  EXPECT_EQ(presses, 3);
  ASSERT_EQ(boxes.Boxes.size(), 3u);
  for (const TMessageBox& box : boxes.Boxes) {
    EXPECT_EQ(box.Text, "Disk not ready.");
    EXPECT_EQ(box.Icon, TMsgIcon::Error);
  }
}

TEST_F(ScrollBoxTest, ReleasedControlsAreLeftWithoutAParentAndNotFreed) {
  for (int count : {3, 200}) {
    SCOPED_TRACE(count);
    std::vector<QPointer<QWidget>> released;
    std::vector<QWidget*> kept;
    for (int i = 0; i < count; ++i) {
      QWidget* control = NewControl(0, 50 * i, 50, 50);
      control->setObjectName(i % 3 == 0 ? QStringLiteral("keep") : QStringLiteral("release"));
      if (i % 3 == 0) kept.push_back(control);
      else released.emplace_back(control);
    }
    Box->ReleaseControls(
        [](const QWidget* control) { return control->objectName() == QStringLiteral("release"); });
    for (const QPointer<QWidget>& control : released) {
      ASSERT_FALSE(control.isNull());
      EXPECT_EQ(control->parentWidget(), nullptr);
      EXPECT_FALSE(control->isVisible());
    }
    // Only the kept ones stay, in their order; nothing else is left behind.
    QList<QWidget*> children;
    for (QObject* child : Box->Content()->children())
      if (child->isWidgetType()) children.push_back(static_cast<QWidget*>(child));
    EXPECT_EQ(children, QList<QWidget*>(kept.begin(), kept.end()));
    for (const QPointer<QWidget>& control : released) delete control.data();
    qDeleteAll(kept);
  }
}

TEST(ContainerColour, TheContainerIsFilledAndItsEditsKeepTheirOwnColour) {
  TForm form;
  auto* panel = Make<TPanel>(&form, "Panel", 0, 0, 100, 50);
  auto* edit = Make<TEdit>(panel, "Edit", 5, 5, 50, 20);
  const QColor base = edit->palette().color(QPalette::Base);
  SetContainerColor(panel, 0xF0CAA6);
  EXPECT_TRUE(panel->autoFillBackground());
  EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(0xA6, 0xCA, 0xF0));
  EXPECT_EQ(edit->palette().color(QPalette::Base), base);
  SetControlColor(panel, 0xF0CAA6);
  EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(0xA6, 0xCA, 0xF0))
      << "the control's colour is its children's too";
}

namespace {
class PaintCounter : public QWidget {
public:
  using QWidget::QWidget;
  int Paints = 0;

protected:
  void paintEvent(QPaintEvent*) override { ++Paints; }
};
}  // namespace

TEST_F(ScrollBoxTest, ControlsShownInTheBoxArePainted) {
  std::vector<PaintCounter*> controls;
  Box->BeginUpdate();
  for (int i = 0; i < 30; ++i) {
    auto* control = new PaintCounter(Box->Content());
    control->show();
    Box->PlaceControl(control, 50 * (i % 6), 50 * (i / 6), 50, 50);
    controls.push_back(control);
  }
  Box->EndUpdate();
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  // Those in the visible area, and only those.
  for (PaintCounter* control : controls) {
    const bool seen = Box->ControlBounds(control).intersects(Box->viewport()->rect());
    EXPECT_EQ(control->Paints > 0, seen) << Box->ControlBounds(control).y();
  }
  PaintCounter* first = controls.front();
  const int before = first->Paints;
  first->hide();
  first->show();
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  EXPECT_GT(first->Paints, before);
}
