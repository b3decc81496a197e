// Controls whose values follow the rules the windows are written against.
#pragma once

#include <QProgressBar>
#include <QWidget>

#include <functional>

namespace glimmerand {

// A progress bar with Min, Max, Position and Step.  Position always lies in
// [Min, Max]: setting the range or the position clamps it.  StepIt adds Step;
// a position that would pass Max starts again from Min.  StepIt(count) ends
// where count calls of StepIt would, and shows only that position.
class TProgressBar : public QProgressBar {
public:
  explicit TProgressBar(QWidget* parent = nullptr);

  int Min() const { return MinValue; }
  int Max() const { return MaxValue; }
  int Position() const { return PositionValue; }
  int Step() const { return StepValue; }
  void SetMin(int value);
  void SetMax(int value);
  void SetPosition(int value);
  void SetStep(int value) { StepValue = value; }
  void StepIt();
  void StepIt(int count);

private:
  void Advance();
  void Apply();

  int MinValue = 0;
  int MaxValue = 100;
  int PositionValue = 0;
  int StepValue = 10;
};

// An up-down control: two arrow buttons that step a position within
// [Min, Max] by Increment.  The up (or right) arrow raises the position, the
// down (or left) arrow lowers it; with Min above Max the up arrow moves
// towards Max all the same.  The position stops at the ends.  OnClick runs
// after a click of the user's that changed the position, with the arrow
// clicked; setting the position runs nothing.  The keys do not step it.
enum TUDBtnType { btNext, btPrev };
enum TUDOrientation { udVertical, udHorizontal };

class TUpDown : public QWidget {
  Q_OBJECT
public:
  explicit TUpDown(QWidget* parent = nullptr);

  int Min() const { return MinValue; }
  int Max() const { return MaxValue; }
  int Position() const { return PositionValue; }
  int Increment() const { return IncrementValue; }
  // Setting the range brings the position into it.
  void SetMin(int value);
  void SetMax(int value);
  void SetPosition(int value);
  void SetIncrement(int value) { IncrementValue = value; }
  TUDOrientation Orientation() const { return OrientationValue; }
  void SetOrientation(TUDOrientation orientation);

  // Steps as a click of the user's on that arrow does, OnClick included.
  void Click(TUDBtnType button);
  std::function<void(TUDBtnType button)> OnClick;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  // The arrow under a point of the control.
  TUDBtnType ButtonAt(const QPoint& point) const;
  QRect ButtonRect(TUDBtnType button) const;
  void Clamp();

  int MinValue = 0;
  int MaxValue = 100;
  int PositionValue = 0;
  int IncrementValue = 1;
  TUDOrientation OrientationValue = udVertical;
  bool Pressing = false;
  TUDBtnType Pressed = btNext;
};

}  // namespace glimmerand
