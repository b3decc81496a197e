/*
 * Checks the status window as designed, and then as a batch uses it through TStatusWindowLink. The
 * cancel flag ties the parts together: going from hidden to shown clears it, while a click on
 * Cancel or any hiding sets it, so a batch can ask one question for both. The other tests follow
 * captions and progress from the link to the widgets, and mouse moves to the application-wide
 * cursor. Tests that use the mouse wait until the window is exposed before sending events.
 */
#include "ComCtrls.h"
#include "Forms.h"
#include "StatusWindowLink.h"
#include "statuswindowunit.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace glimmerand;

namespace {

// Each test gets a new, hidden window. The cursor belongs to the whole application and the mouse
// test leaves it as an arrow, so it is reset here to keep one test from affecting the next.
class StatusWindow : public ::testing::Test {
protected:
  Tfm_StatusWindow Window;
  void TearDown() override { Screen().SetCursor(crDefault); }
};

}  // namespace

TEST_F(StatusWindow, IsDesignedAsLaidOut) {
  EXPECT_EQ(Window.objectName(), "fm_StatusWindow");
  EXPECT_EQ(Window.windowTitle(), "Status");
  EXPECT_EQ(Window.size(), QSize(427, 147));
  EXPECT_FALSE(Window.isVisible());
  // A window that was never shown is hidden but not cancelled: the flag is set by the act of
  // hiding, not by being hidden.
  EXPECT_FALSE(Window.IsCancelled());
  const Qt::WindowFlags flags = Window.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint);
  EXPECT_EQ(Window.palette().color(QPalette::Window), QColor(192, 192, 192));
  EXPECT_EQ(Window.font().pixelSize(), 13);

  struct Component {
    QWidget* widget;
    const char* name;
    QRect geometry;
    bool bold;
  };
  const Component components[] = {
      {Window.LabelMessage, "LabelMessage", {8, 8, 409, 57}, true},
      {Window.StatusProgressBar, "StatusProgressBar", {8, 96, 409, 16}, false},
      {Window.LabelNrToGo, "LabelNrToGo", {8, 72, 113, 16}, true},
      {Window.ButtonCancel, "ButtonCancel", {176, 120, 75, 25}, true},
  };
  for (const auto& c : components) {
    EXPECT_EQ(c.widget->objectName(), c.name);
    EXPECT_EQ(c.widget->geometry(), c.geometry) << c.name;
    EXPECT_EQ(c.widget->font().bold(), c.bold) << c.name;
    EXPECT_EQ(c.widget->parentWidget(), &Window) << c.name;
  }
  // This label is checked apart from the table, by position and without a size, because its width
  // follows its text.
  EXPECT_EQ(Window.LabelNumberToGo->objectName(), "LabelNumberToGo");
  EXPECT_EQ(Window.LabelNumberToGo->pos(), QPoint(134, 72));
  EXPECT_FALSE(Window.LabelNumberToGo->font().bold());
  EXPECT_EQ(Window.LabelMessage->text(), "");
  EXPECT_EQ(Window.LabelNrToGo->text(), "Number to go:");
  EXPECT_EQ(Window.ButtonCancel->text(), "&Cancel");
  EXPECT_FALSE(Window.ButtonCancel->isDefault());
  EXPECT_FALSE(Window.ButtonCancel->autoDefault());
  EXPECT_EQ(Window.StatusProgressBar->Min(), 0);
  EXPECT_EQ(Window.StatusProgressBar->Max(), 100);
  EXPECT_EQ(Window.StatusProgressBar->Step(), 1);
  EXPECT_EQ(Window.StatusProgressBar->Position(), 0);
}

TEST_F(StatusWindow, ShowingClearsTheFlagCancelAndHidingSetIt) {
  TStatusWindowLink& link = Window;
  link.Show();
  EXPECT_TRUE(link.IsShown());
  EXPECT_FALSE(link.IsCancelled());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));

  QTest::mouseClick(Window.ButtonCancel, Qt::LeftButton);
  EXPECT_TRUE(link.IsCancelled());
  EXPECT_TRUE(link.IsShown()) << "Cancel leaves the window shown";
  // The flag is cleared on the change from hidden to shown. A second Show() on a visible window
  // must not wipe out a cancel that the batch has not yet seen.
  link.Show();  // already shown: nothing changes
  EXPECT_TRUE(link.IsCancelled());

  link.Hide();
  EXPECT_FALSE(link.IsShown());
  EXPECT_TRUE(link.IsCancelled());
  link.Show();  // shown again: the flag is cleared
  EXPECT_FALSE(link.IsCancelled());
  Window.hide();  // hidden by any means
  EXPECT_TRUE(link.IsCancelled());
  Window.show();
  Window.close();
  EXPECT_TRUE(link.IsCancelled());

  // A click on the bare surface or on a label cancels nothing.
  link.Show();
  QTest::mouseClick(&Window, Qt::LeftButton, {}, QPoint(300, 130));
  QTest::mouseClick(Window.LabelMessage, Qt::LeftButton);
  EXPECT_FALSE(link.IsCancelled());
}

TEST_F(StatusWindow, TheBatchDrivesItThroughItsLink) {
  TStatusWindowLink& link = Window;
  link.SetProgressMin(0);
  link.SetProgressMax(3);
  link.SetNumberToGoCaption("3");
  link.Show();
  // The byte E9 is é in Latin-1, and the label must show that character. The tags and the &amp;
  // must appear literally, hence the plain text format checked below.
  link.SetMessageCaption("Creating thumbnail of /photos/caf\xE9 <b>&amp;</b>.jpg.");
  link.StepProgress();
  // The count is worked out by the caller: a maximum of 3 less position 1 gives "2".
  link.SetNumberToGoCaption(std::to_string(link.ProgressMax() - link.ProgressPosition()));
  EXPECT_EQ(link.ProgressMin(), 0);
  EXPECT_EQ(link.ProgressPosition(), 1);
  EXPECT_EQ(Window.StatusProgressBar->value(), 1);
  EXPECT_EQ(Window.LabelMessage->text(),
            QString::fromUtf8("Creating thumbnail of /photos/café <b>&amp;</b>.jpg."));
  EXPECT_EQ(Window.LabelMessage->textFormat(), Qt::PlainText);
  EXPECT_EQ(Window.LabelNumberToGo->text(), "2");
  // Emptying the label first means that the width measured below comes from the new text.
  Window.LabelNumberToGo->setText("");
  link.SetNumberToGoCaption("12345");
  EXPECT_GT(Window.LabelNumberToGo->width(), 0) << "the count's label sizes itself";

  // No photos: Max 0, the count "0".
  Tfm_StatusWindow empty;
  // With minimum and maximum both 0 the position must stay 0, so the count is 0 - 0.
  empty.SetProgressMin(0);
  empty.SetProgressMax(0);
  empty.SetNumberToGoCaption(std::to_string(empty.ProgressMax() - empty.ProgressPosition()));
  EXPECT_EQ(empty.LabelNumberToGo->text(), "0");
  EXPECT_EQ(empty.ProgressPosition(), 0);
}

TEST_F(StatusWindow, MouseMovesSwitchTheApplicationCursor) {
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  Screen().SetCursor(crHourGlass);  // the caller's wait cursor
  QTest::mouseMove(Window.ButtonCancel, QPoint(30, 10));
  EXPECT_EQ(Screen().Cursor(), crArrow);
  // The label has no part in the cursor switching. Only a move over the button or the bare surface
  // changes the cursor, so the arrow set by the button remains.
  QTest::mouseMove(Window.LabelMessage, QPoint(100, 20));  // over a control: no change
  EXPECT_EQ(Screen().Cursor(), crArrow);
  QTest::mouseMove(&Window, QPoint(300, 130));  // bare surface
  EXPECT_EQ(Screen().Cursor(), crHourGlass);
  QTest::mouseMove(Window.ButtonCancel, QPoint(20, 12));
  EXPECT_EQ(Screen().Cursor(), crArrow);
  Window.hide();
  EXPECT_EQ(Screen().Cursor(), crArrow) << "the arrow stays until the caller resets it";

  // The handlers themselves.
  Window.FormMouseMove();
  // The window is hidden by now, so these direct calls show that the handlers set the cursor
  // without needing a visible window or a real mouse event.
  EXPECT_EQ(Screen().Cursor(), crHourGlass);
  Window.ButtonCancelMouseMove();
  EXPECT_EQ(Screen().Cursor(), crArrow);
}
