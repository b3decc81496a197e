// Controls whose values follow the rules the windows are written against.
#pragma once

#include <QProgressBar>

namespace glimmerand {

// A progress bar with Min, Max, Position and Step.  Position always lies in
// [Min, Max]: setting the range or the position clamps it.  StepIt adds Step;
// a position that would pass Max starts again from Min.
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

private:
  void Apply();

  int MinValue = 0;
  int MaxValue = 100;
  int PositionValue = 0;
  int StepValue = 10;
};

}  // namespace glimmerand
