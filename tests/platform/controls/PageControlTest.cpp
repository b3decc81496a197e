#include "Controls.h"
#include "Dialogs.h"
#include "ListControls.h"
#include "PageControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace glimmerand;

namespace {

// A page control of n pages "Page 0" .. in a window; tabs of a fixed size
// where the test measures the layout.
struct Pages {
  QWidget Window;
  TPageControl* Control;
  std::vector<TTabSheet*> Sheets;
  int Changing = 0;
  int Changed = 0;

  Pages(int n, int width, int tabWidth = 60, int tabHeight = 20) {
    Window.resize(width + 20, 300);
    Control = Make<TPageControl>(&Window, "pc_Test", 10, 10, width, 250);
    if (tabWidth > 0) Control->SetTabWidth(tabWidth);
    if (tabHeight > 0) Control->SetTabHeight(tabHeight);
    for (int i = 0; i < n; ++i)
      Sheets.push_back(
          Make<TTabSheet>(Control, "ts_Page", 0, 0, 0, 0, "Page " + std::to_string(i)));
    Control->OnChanging = [this](bool&) { ++Changing; };
    Control->OnChange = [this] { ++Changed; };
  }
  void Show() {
    Window.show();
    Window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
  }
  void ClickTab(int tabIndex) {
    QTest::mouseClick(Control, Qt::LeftButton, {}, Control->TabRect(tabIndex).center());
  }
  // The pages on screen.
  std::vector<TTabSheet*> VisiblePages() const {
    std::vector<TTabSheet*> visible;
    for (TTabSheet* sheet : Sheets)
      if (sheet->isVisible()) visible.push_back(sheet);
    return visible;
  }
};

}  // namespace

TEST(PageControl, TheFirstPageIsShownAndThePagesFillTheDisplayArea) {
  Pages p(3, 533, 60, 18);
  EXPECT_EQ(p.Control->PageCount(), 3);
  EXPECT_EQ(p.Control->ActivePage(), p.Sheets[0]);
  EXPECT_EQ(p.Control->RowCount(), 1);
  // One row of 18-pixel tabs: the pages are 8 narrower and 28 lower than the
  // control, as the design sizes of the windows have them.
  EXPECT_EQ(p.Control->DisplayRect(), QRect(4, 24, 525, 222));
  for (TTabSheet* sheet : p.Sheets) EXPECT_EQ(sheet->geometry(), p.Control->DisplayRect());
  p.Show();
  EXPECT_TRUE(p.Sheets[0]->isVisible());
  EXPECT_FALSE(p.Sheets[1]->isVisible());
  EXPECT_EQ(p.Sheets[2]->PageIndex(), 2);
  EXPECT_EQ(p.Sheets[2]->Caption(), "Page 2");
}

TEST(PageControl, TabsThatDoNotFitWrapIntoRowsThatFillTheWidthWithTheActiveRowNextToThePage) {
  // 196 pixels for the tabs: three 60-pixel tabs per row, seven tabs in three rows.
  Pages p(7, 200);
  TPageControl& c = *p.Control;
  ASSERT_EQ(c.RowCount(), 3);
  EXPECT_EQ(c.DisplayRect(), QRect(4, 2 + 3 * 20 + 4, 192, 250 - 66 - 4));

  struct Expected {
    int tab;
    int row;
    int left;
    int right;
  };
  auto check = [&](const std::vector<Expected>& rows) {
    for (const Expected& e : rows) {
      SCOPED_TRACE(e.tab);
      EXPECT_EQ(c.TabRow(e.tab), e.row);
      QRect r = c.TabRect(e.tab);
      if (e.tab == c.TabIndex()) r.adjust(2, 2, -2, -1);  // the selected tab stands out
      EXPECT_EQ(r.top(), 2 + (2 - e.row) * 20);
      EXPECT_EQ(r.height(), 20);
      EXPECT_EQ(r.left(), e.left);
      EXPECT_EQ(r.left() + r.width(), e.right);
    }
  };
  // Each row is stretched to 196 pixels: 16 spare pixels shared as 5, 5, 6; the
  // last row's one tab takes all.
  check({{0, 0, 2, 67},
         {1, 0, 67, 132},
         {2, 0, 132, 198},
         {3, 1, 2, 67},
         {5, 1, 132, 198},
         {6, 2, 2, 198}});

  // The user picks tab 4: its row moves next to the page, the last row above
  // it, the first row at the top.
  p.Show();
  p.ClickTab(4);
  EXPECT_EQ(c.ActivePage(), p.Sheets[4]);
  check({{4, 0, 67, 132}, {6, 1, 2, 198}, {0, 2, 2, 67}});
  // The selected tab's rectangle reaches into the page's frame.
  EXPECT_EQ(c.TabRect(4).bottom(), c.DisplayRect().top() - 4);
  p.ClickTab(6);
  check({{6, 0, 2, 198}, {0, 1, 2, 67}, {3, 2, 2, 67}});

  // Wide enough for all: one row, no stretching.
  c.resize(600, 250);
  EXPECT_EQ(c.RowCount(), 1);
  EXPECT_EQ(c.TabRect(0), QRect(2, 2, 60, 20));
  EXPECT_EQ(c.TabRect(1), QRect(62, 2, 60, 20));
  EXPECT_EQ(c.DisplayRect().top(), 2 + 20 + 4);
}

TEST(PageControl, WithoutFixedSizesTheTabsFollowTheFontAndTheCaptions) {
  Pages p(0, 600, 0, 0);
  Make<TTabSheet>(p.Control, "ts_Short", 0, 0, 0, 0, "Help");
  Make<TTabSheet>(p.Control, "ts_Long", 0, 0, 0, 0, "Albums (*.qal)");
  Make<TTabSheet>(p.Control, "ts_Amp", 0, 0, 0, 0, "&Objects && more");
  EXPECT_GE(p.Control->TabHeight(), p.Control->fontMetrics().height());
  EXPECT_GT(p.Control->TabRect(1).width(), p.Control->TabRect(0).width());
  EXPECT_EQ(ShownCaptionText("&Objects && more"), QStringLiteral("Objects & more"));
  EXPECT_EQ(p.Control->TabRect(2).width(),
            p.Control->fontMetrics().horizontalAdvance(QStringLiteral("Objects & more")) + 12);
}

TEST(PageControl, HiddenTabsHaveNoTabAndHidingTheSelectedOneSelectsItsSuccessor) {
  Pages p(4, 533);
  TPageControl& c = *p.Control;
  p.Show();
  // Exactly the active page is on screen after every step.
  auto onlyActiveShown = [&] {
    return p.VisiblePages() == std::vector<TTabSheet*>{c.ActivePage()};
  };
  p.Sheets[1]->SetTabVisible(false);
  EXPECT_EQ(c.TabCount(), 3);
  EXPECT_EQ(c.TabPage(1), p.Sheets[2]);
  EXPECT_EQ(p.Sheets[1]->TabIndex(), -1);
  EXPECT_EQ(p.Sheets[1]->PageIndex(), 1);
  EXPECT_EQ(p.Sheets[3]->TabIndex(), 2);
  EXPECT_TRUE(onlyActiveShown());

  c.SetActivePage(p.Sheets[2]);
  EXPECT_EQ(c.TabIndex(), 1);
  EXPECT_TRUE(onlyActiveShown());
  p.Sheets[2]->SetTabVisible(false);  // the tab at its place is the last page's
  EXPECT_EQ(c.ActivePage(), p.Sheets[3]);
  EXPECT_TRUE(onlyActiveShown());
  p.Sheets[3]->SetTabVisible(false);  // no tab after it: the last tab
  EXPECT_EQ(c.ActivePage(), p.Sheets[0]);
  EXPECT_EQ(c.TabCount(), 1);
  EXPECT_TRUE(onlyActiveShown());
  p.Sheets[1]->SetTabVisible(true);
  EXPECT_EQ(c.TabCount(), 2);
  EXPECT_EQ(c.TabPage(1), p.Sheets[1]);
  EXPECT_EQ(c.ActivePage(), p.Sheets[0]);
  EXPECT_TRUE(onlyActiveShown());
  // A page without a tab can still be shown by the program.
  c.SetActivePage(p.Sheets[3]);
  EXPECT_EQ(c.ActivePageIndex(), 3);
  EXPECT_EQ(c.TabIndex(), -1);
  EXPECT_TRUE(onlyActiveShown());
  // The last visible tab hidden: no page is left to show.
  c.SetActivePage(p.Sheets[0]);
  p.Sheets[1]->SetTabVisible(false);
  p.Sheets[0]->SetTabVisible(false);
  EXPECT_EQ(c.ActivePage(), nullptr);
  EXPECT_TRUE(p.VisiblePages().empty());
  p.Sheets[2]->SetTabVisible(true);
  EXPECT_EQ(c.ActivePage(), p.Sheets[2]);
  EXPECT_TRUE(onlyActiveShown());
  EXPECT_EQ(p.Changing + p.Changed, 0);
}

TEST(PageControl, TheUsersTabClickRunsChangingAndChangeAndTheProgramsChoiceNeither) {
  Pages p(3, 533);
  TPageControl& c = *p.Control;
  p.Show();
  c.SetActivePage(p.Sheets[2]);
  c.SetActivePageIndex(1);
  EXPECT_EQ(c.ActivePage(), p.Sheets[1]);
  EXPECT_EQ(p.Changing + p.Changed, 0);

  p.ClickTab(0);
  EXPECT_EQ(c.ActivePage(), p.Sheets[0]);
  EXPECT_TRUE(p.Sheets[0]->isVisible());
  EXPECT_FALSE(p.Sheets[1]->isVisible());
  EXPECT_EQ(p.Changing, 1);
  EXPECT_EQ(p.Changed, 1);
  p.ClickTab(0);  // the selected tab: nothing
  EXPECT_EQ(p.Changed, 1);
  QTest::keyClick(&c, Qt::Key_Right);
  EXPECT_EQ(c.ActivePage(), p.Sheets[1]);
  EXPECT_EQ(p.Changed, 2);

  // OnChanging may refuse.
  c.OnChanging = [](bool& allow) { allow = false; };
  p.ClickTab(2);
  EXPECT_EQ(c.ActivePage(), p.Sheets[1]);
  EXPECT_EQ(p.Changed, 2);
}

TEST(PageControl, OnDrawTabPaintsEachVisibleTabWithItsIndexRectangleAndState) {
  Pages p(4, 533);
  TPageControl& c = *p.Control;
  p.Sheets[1]->SetTabVisible(false);
  c.SetActivePage(p.Sheets[2]);
  struct Call {
    int tab;
    QRect rect;
    bool active;
    QFont font;
  };
  std::vector<Call> calls;
  c.OnDrawTab = [&](QPainter& canvas, int tab, const QRect& rect, bool active) {
    calls.push_back({tab, rect, active, canvas.font()});
    canvas.fillRect(rect, active ? QColor(0, 0, 0x80) : QColor(0xA6, 0xCA, 0xF0));
  };
  const QImage image = c.grab().toImage();
  ASSERT_EQ(calls.size(), 3u);
  std::vector<int> tabs;
  for (const Call& call : calls) {
    tabs.push_back(call.tab);
    EXPECT_TRUE(c.TabRect(call.tab).contains(call.rect)) << call.tab;
    EXPECT_EQ(call.active, call.tab == 1) << call.tab;
    EXPECT_EQ(call.font, c.font());
  }
  std::sort(tabs.begin(), tabs.end());
  EXPECT_EQ(tabs, (std::vector<int>{0, 1, 2}));
  // What the handler painted is what the control shows.
  EXPECT_EQ(image.pixelColor(c.TabRect(1).center()), QColor(0, 0, 0x80));
  EXPECT_EQ(image.pixelColor(c.TabRect(0).center()), QColor(0xA6, 0xCA, 0xF0));
}

TEST(PageControl, ControlsOnAHiddenPageFollowItsSizeAtOnce) {
  Pages p(2, 533);
  auto* stretched = Make<TEdit>(p.Sheets[1], "eb_Stretched", 7, 7, 500, 21);
  SetAnchors(stretched, akLeft | akTop | akRight);
  p.Show();
  ASSERT_FALSE(p.Sheets[1]->isVisible());
  p.Control->resize(633, 250);
  EXPECT_EQ(p.Sheets[1]->width(), 625);
  EXPECT_EQ(stretched->width(), 600);
}

TEST(PageControl, ThePageHearsWhenTheFocusEntersItFromOutside) {
  Pages p(2, 533);
  auto* outside = Make<TEdit>(&p.Window, "eb_Outside", 10, 270, 100, 21);
  auto* first = Make<TEdit>(p.Sheets[0], "eb_First", 7, 7, 100, 21);
  auto* second = Make<TEdit>(p.Sheets[0], "eb_Second", 7, 37, 100, 21);
  int entered = 0;
  p.Sheets[0]->OnEnter = [&] { ++entered; };
  p.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&p.Window));
  outside->setFocus();
  first->setFocus();
  EXPECT_EQ(entered, 1);
  second->setFocus();  // within the page
  EXPECT_EQ(entered, 1);
  outside->setFocus();
  second->setFocus();
  EXPECT_EQ(entered, 2);
  // A page the program hides while it holds the focus gives it to the control.
  p.Control->SetActivePage(p.Sheets[1]);
  EXPECT_TRUE(p.Control->hasFocus());
}

// The focus comes back to a page whose window is active again: after another
// top-level window, a real message box and a pop-up list had it.  None of
// them enters the page; moving onto it from a control of the same window
// does, also when that move ends a visit to another window.
TEST(PageControl, AWindowThatGetsItsFocusBackDoesNotEnterThePage) {
  ASSERT_EQ(SetMessageBoxResponder(nullptr), nullptr);
  Pages p(2, 533);
  auto* outside = Make<TEdit>(&p.Window, "eb_Outside", 10, 270, 100, 21);
  auto* first = Make<TEdit>(p.Sheets[0], "eb_First", 7, 7, 100, 21);
  auto* events = Make<TComboBox>(p.Sheets[0], "cb_Events", 7, 37, 100, 21);
  events->SetStyle(csDropDownList);
  for (const char* name : {"", "Holiday", "Wedding"}) events->Add(name);
  int entered = 0;
  p.Sheets[0]->OnEnter = [&] { ++entered; };
  p.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&p.Window));
  outside->setFocus();
  first->setFocus();
  ASSERT_EQ(entered, 1);
  auto activateAgain = [&] {
    p.Window.activateWindow();
    return QTest::qWaitForWindowActive(&p.Window) && QApplication::focusWidget() != nullptr;
  };

  {
    SCOPED_TRACE("another window");
    QWidget other;
    auto* otherEdit = Make<TEdit>(&other, "eb_Other", 10, 10, 100, 21);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    otherEdit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), otherEdit);
    other.hide();
    ASSERT_TRUE(activateAgain());
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_EQ(entered, 1);
  }
  {
    SCOPED_TRACE("a message box");
    QTimer::singleShot(0, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(MessageBox("Photo not available.", "Photo not available.", MB_OK), IDOK);
    ASSERT_TRUE(activateAgain());
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_EQ(entered, 1);
  }
  {
    SCOPED_TRACE("a pop-up list of the page");
    events->setFocus();  // within the page
    events->showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(events->view()->window()));
    events->hidePopup();
    ASSERT_TRUE(activateAgain());
    EXPECT_EQ(QApplication::focusWidget(), events);
    EXPECT_EQ(entered, 1);
  }
  {
    SCOPED_TRACE("from outside the page after another window");
    outside->setFocus();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    other.hide();
    ASSERT_TRUE(activateAgain());
    EXPECT_EQ(entered, 1);
    first->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(entered, 2);
  }
}

TEST(PageControl, PagesAndTheControlMayGoInEitherOrder) {
  auto control = std::make_unique<TPageControl>();
  auto* first = new TTabSheet(control.get());
  auto* second = new TTabSheet(control.get());
  first->SetCaption("One");
  second->SetCaption("Two");
  delete first;  // the selected page
  EXPECT_EQ(control->PageCount(), 1);
  EXPECT_EQ(control->ActivePage(), second);
  EXPECT_EQ(second->PageIndex(), 0);
  control.reset();  // frees the remaining page with it
}
