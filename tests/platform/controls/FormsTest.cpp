/*
 * Checks what belongs to the whole application, namely the screen cursor, the error box for
 * exceptions that leave a handler, and the program's version and name, and then the arithmetic of
 * the progress bar. Errors are caught in three places: HandleEvent around an event function,
 * Connect around a signal's handler, and notify() for what neither of them guards. That last path
 * needs the running application object to be a TApplication, which the error test asserts first.
 */
#include "ComCtrls.h"
#include "Dialogs.h"
#include "Forms.h"
#include "SysUtils.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>

using namespace glimmerand;

TEST(ScreenCursor, OneApplicationWideOverrideReadableBack) {
  EXPECT_EQ(crDefault, 0);
  EXPECT_EQ(crArrow, -2);
  EXPECT_EQ(crHourGlass, -11);
  // The cursor is shared by all tests in the process, so the test stops here if something left an
  // override behind.
  ASSERT_EQ(Screen().Cursor(), crDefault);
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);

  Screen().SetCursor(crHourGlass);
  EXPECT_EQ(Screen().Cursor(), crHourGlass);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

  // Replaces the hourglass. Qt keeps override cursors on a stack, so adding one per call would
  // leave the hourglass behind after a single reset.
  Screen().SetCursor(crArrow);
  EXPECT_EQ(Screen().Cursor(), crArrow);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
  Screen().SetCursor(crHourGlass);
  Screen().SetCursor(crHourGlass);

  Screen().SetCursor(crDefault);  // one reset ends the override, however often it was set
  EXPECT_EQ(Screen().Cursor(), crDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  Screen().SetCursor(crDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

namespace {
// A button whose own event function fails, guarded as the program's are.
class FailingButton : public QPushButton {
public:
  std::string Message;
  int Presses = 0;

protected:
  void mousePressEvent(QMouseEvent* event) override {
    // The guard keeps the exception from passing through Qt's event dispatch, which is not made
    // for it.
    HandleEvent([&] {
      ++Presses;
      QPushButton::mousePressEvent(event);
      // Thrown after the base class has handled the press, so the button is down and the release
      // still produces a click.
      throw EInOutError(Message);
    });
  }
};
}  // namespace

TEST(ApplicationErrorBox, AnErrorLeavingAHandlerIsShownAndTheProgramGoesOn) {
  ASSERT_NE(dynamic_cast<TApplication*>(QCoreApplication::instance()), nullptr);
  struct Case {
    const char* message;
    const char* shown;
  };
  // A full stop is added only where the text has no closing mark: "Stream read error." and "Done!"
  // stay as they are, and an empty message stays empty.
  const Case cases[] = {
      {"Cannot open file \"/a.qal\". No such file or directory",
       "Cannot open file \"/a.qal\". No such file or directory."},
      {"Unable to write to /x/g.Ini", "Unable to write to /x/g.Ini."},
      {"Stream read error.", "Stream read error."},
      {"Done!", "Done!"},
      {"", ""},
  };
  FailingButton button;
  button.resize(80, 25);
  button.show();
  int clicks = 0;
  Connect(&button, &QPushButton::clicked, &button, [&] {
    ++clicks;
    throw EFOpenError("Cannot open file \"/b.qal\". Permission denied");
  });
  for (const auto& c : cases) {
    // A new recorder for each case starts the count at zero, so the boxes found belong to this
    // click alone.
    TMessageBoxRecorder boxes;
    button.Message = c.message;
    QTest::mouseClick(&button, Qt::LeftButton);
    // The press handler's error, then the click handler's.
    ASSERT_EQ(boxes.Boxes.size(), 2u) << c.message;
    EXPECT_EQ(boxes.Boxes[0].Text, c.shown);
    EXPECT_EQ(boxes.Boxes[0].Caption, "Glimmerand 2003");
    EXPECT_EQ(boxes.Boxes[0].Icon, TMsgIcon::Error);
    EXPECT_EQ(boxes.Boxes[0].Buttons, TMsgButtons{TMsgButton::OK});
    EXPECT_EQ(boxes.Boxes[1].Text, "Cannot open file \"/b.qal\". Permission denied.");
  }
  // Five cases, five presses and five clicks: an error in one round does not keep the handlers
  // from running in the next.
  EXPECT_EQ(button.Presses, 5);
  EXPECT_EQ(clicks, 5);

  // Connect passes the signal's arguments to a handler that takes them.
  bool checkedSeen = false;
  button.setCheckable(true);
  Connect(&button, &QPushButton::toggled, &button, [&](bool checked) { checkedSeen = checked; });
  {
    TMessageBoxRecorder boxes;
    // toggle() emits toggled but not clicked, so the throwing click handler above stays out of
    // this.
    button.toggle();
  }
  EXPECT_TRUE(checkedSeen);

  // Last resort: an error that leaves a handler unguarded reaches notify(),
  // here a timer's, met while pending messages are processed.
  TMessageBoxRecorder boxes;
  bool later = false;
  QTimer::singleShot(0, [] { throw EConvertError("'abc' is not a valid integer value"); });
  // Not an exception class, so there is no message to show and the box gets a general text.
  QTimer::singleShot(0, [] { throw 42; });
  QTimer::singleShot(0, [&] { later = true; });
  // Bounded to ten rounds, so a lost timer event fails the check below instead of looping for
  // ever.
  for (int i = 0; i < 10 && !later; ++i) ProcessMessages();
  EXPECT_TRUE(later) << "the event after the failing ones still runs";
  ASSERT_EQ(boxes.Boxes.size(), 2u);
  EXPECT_EQ(boxes.Boxes[0].Text, "'abc' is not a valid integer value.");
  EXPECT_EQ(boxes.Boxes[1].Text, "Unknown error.");
}

TEST(Application, VersionAndExecutable) {
  EXPECT_STREQ(FileVersion(), "1.0.0.10");
  EXPECT_EQ(ExtractFileName(ExeName()), "test_controls");
}

TEST(ProgressBar, PositionStaysInTheRangeAndStepsWrap) {
  TProgressBar bar;
  EXPECT_EQ(bar.Min(), 0);
  EXPECT_EQ(bar.Max(), 100);
  EXPECT_EQ(bar.Position(), 0);
  bar.SetStep(1);
  bar.SetMax(3);
  bar.StepIt();
  bar.StepIt();
  EXPECT_EQ(bar.Position(), 2);
  EXPECT_EQ(bar.value(), 2);
  bar.StepIt();
  EXPECT_EQ(bar.Position(), 3);
  // One more step would be 4, past Max 3. It wraps to 1, whereas SetPosition below holds 50 at 3.
  bar.StepIt();  // past Max: starts again
  EXPECT_EQ(bar.Position(), 1);
  bar.SetPosition(50);
  EXPECT_EQ(bar.Position(), 3);
  bar.SetPosition(-4);
  EXPECT_EQ(bar.Position(), 0);
  bar.SetPosition(3);
  bar.SetMax(2);  // a smaller range pulls the position in
  EXPECT_EQ(bar.Position(), 2);

  bar.SetMax(0);  // an empty range: an empty bar, not Qt's busy indicator
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_EQ(bar.Max(), 0);
  // Qt shows a busy indicator when minimum and maximum are both 0, so the widget's own range stays
  // wider than the Max() reported.
  EXPECT_GT(bar.maximum(), bar.minimum());
  bar.StepIt();
  EXPECT_EQ(bar.Position(), 0);
}

// StepIt(count) ends where count single steps end, the shown value with it.
TEST(ProgressBar, SeveralStepsAtOnceEndWhereSingleStepsEnd) {
  struct Case {
    int Min, Max, Step, Start, Count;
  };
  // Covers counts that wrap many times (600 steps in 0..2), ranges that do not start at 0, a
  // negative step, an empty range, and counts of zero and below.
  const Case cases[] = {
      {0, 3, 1, 0, 2},     {0, 3, 1, 0, 4},   {0, 2, 1, 0, 600}, {5, 9, 3, 6, 7},
      {0, 100, 10, 95, 1}, {0, 0, 1, 0, 5},   {2, 8, -3, 7, 4},  {0, 575, 1, 570, 20000},
      {0, 10, 1, 4, 0},    {0, 10, 1, 4, -2}, {-5, 5, 4, 0, 9},
  };
  for (const Case& c : cases) {
    TProgressBar single, several;
    for (TProgressBar* bar : {&single, &several}) {
      bar->SetMin(c.Min);
      bar->SetMax(c.Max);
      bar->SetStep(c.Step);
      // Set after the range, because the position is held inside it: under the initial maximum of
      // 100 a start of 570 would be cut to 100.
      bar->SetPosition(c.Start);
    }
    // For a count of 0 or -2 this loop does not run, so StepIt(count) must leave the position at 4
    // too.
    for (int i = 0; i < c.Count; ++i) single.StepIt();
    several.StepIt(c.Count);
    const std::string what = std::to_string(c.Min) + ".." + std::to_string(c.Max) + " step " +
                             std::to_string(c.Step) + " from " + std::to_string(c.Start) + " x" +
                             std::to_string(c.Count);
    EXPECT_EQ(several.Position(), single.Position()) << what;
    // The widget's own values are compared as well, since they are what the user sees drawn.
    EXPECT_EQ(several.value(), single.value()) << what;
    EXPECT_EQ(several.minimum(), single.minimum()) << what;
    EXPECT_EQ(several.maximum(), single.maximum()) << what;
  }
}
