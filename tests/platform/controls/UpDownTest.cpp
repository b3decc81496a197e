/*
 * Checks how TUpDown moves its position, first through Click() and the setters and then through
 * real mouse events on a shown widget. Clicks step by the increment, stop at the ends of the range
 * and call OnClick only if the position changed. Positions set by the program are clamped
 * silently.
 */
#include "ComCtrls.h"

#include <gtest/gtest.h>

#include <QTest>

#include <climits>

using namespace glimmerand;

TEST(UpDown, AClickStepsWithinTheRangeAndReportsOnlyAChangedPosition) {
  struct Case {
    const char* name;
    int min, max, position, increment;
    TUDBtnType button;
    int after;
    bool clicked;
  };
  // From 8 an increment of 5 would give 13; the position stops at 9 and the click still counts,
  // because it moved. At INT_MAX a step of 2 must not wrap round.
  const Case cases[] = {
      {"up", 0, 9, 4, 1, btNext, 5, true},
      {"down", 0, 9, 4, 1, btPrev, 3, true},
      {"up at Max", 0, 9, 9, 1, btNext, 9, false},
      {"down at Min", 0, 9, 0, 1, btPrev, 0, false},
      {"an increment stops at the end", 0, 9, 8, 5, btNext, 9, true},
      {"an empty range: Max below Min, up goes towards Max", 0, -1, 0, 1, btNext, -1, true},
      {"an empty range, down", 0, -1, 0, 1, btPrev, 0, false},
      {"no overflow at the int range", INT_MIN, INT_MAX, INT_MAX, 2, btNext, INT_MAX, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TUpDown upDown;
    // The range comes before the position, which would otherwise be clamped to the default range
    // of 0 to 100.
    upDown.SetMin(c.min);
    upDown.SetMax(c.max);
    upDown.SetPosition(c.position);
    upDown.SetIncrement(c.increment);
    std::vector<TUDBtnType> clicks;
    upDown.OnClick = [&](TUDBtnType button) { clicks.push_back(button); };
    upDown.Click(c.button);
    EXPECT_EQ(upDown.Position(), c.after);
    EXPECT_EQ(clicks, c.clicked ? std::vector<TUDBtnType>{c.button} : std::vector<TUDBtnType>{});
  }
}

TEST(UpDown, TheProgramsPositionAndRangeClampAndRunNothing) {
  TUpDown upDown;
  EXPECT_EQ(upDown.Min(), 0);
  EXPECT_EQ(upDown.Max(), 100);
  int clicks = 0;
  upDown.OnClick = [&](TUDBtnType) { ++clicks; };
  upDown.SetPosition(150);
  EXPECT_EQ(upDown.Position(), 100);
  upDown.SetMax(10);
  EXPECT_EQ(upDown.Position(), 10);
  upDown.SetMin(-5);
  upDown.SetPosition(-9);
  EXPECT_EQ(upDown.Position(), -5);
  upDown.SetMin(20);  // a reversed range holds the position between its ends
  // Min is 20 and Max is 10, so -5 is raised to 10, and 25 is then lowered to 20.
  EXPECT_EQ(upDown.Position(), 10);
  upDown.SetPosition(25);
  EXPECT_EQ(upDown.Position(), 20);
  EXPECT_EQ(clicks, 0);
}

TEST(UpDown, TheUpperArrowIsNextAndTheLowerPrevious) {
  QWidget window;
  auto* upDown = new TUpDown(&window);
  upDown->setGeometry(4, 25, 15, 144);
  window.show();
  upDown->SetMax(5);
  upDown->SetPosition(2);
  std::vector<TUDBtnType> clicks;
  upDown->OnClick = [&](TUDBtnType button) { clicks.push_back(button); };
  // The control is 144 high, so y = 10 is in the upper half and y = 130 in the lower: 2 goes to 3,
  // 2 and 1.
  QTest::mouseClick(upDown, Qt::LeftButton, {}, QPoint(7, 10));
  QTest::mouseClick(upDown, Qt::LeftButton, {}, QPoint(7, 130));
  QTest::mouseClick(upDown, Qt::LeftButton, {}, QPoint(7, 130));
  QTest::keyClick(upDown, Qt::Key_Up);  // keys do not step it
  EXPECT_EQ(clicks, (std::vector<TUDBtnType>{btNext, btPrev, btPrev}));
  EXPECT_EQ(upDown->Position(), 1);

  upDown->SetOrientation(udHorizontal);
  upDown->resize(40, 15);
  // Lying on its side, the right half is next: x = 35 of 40.
  QTest::mouseClick(upDown, Qt::LeftButton, {}, QPoint(35, 7));
  EXPECT_EQ(clicks.back(), btNext);
  EXPECT_EQ(upDown->Position(), 2);
}
