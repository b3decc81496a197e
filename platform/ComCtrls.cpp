/*
 * Keeps range and position in its own fields, and every change ends in Apply, which clamps the
 * position and passes the values to QProgressBar.
 */
#include "ComCtrls.h"

#include <algorithm>

namespace glimmerand {

TProgressBar::TProgressBar(QWidget* parent) : QProgressBar(parent) {
  setTextVisible(false);
  Apply();
}

void TProgressBar::SetMin(int value) {
  MinValue = value;
  // Moves the other bound along, because std::clamp in Apply is undefined when MinValue exceeds
  // MaxValue.
  MaxValue = std::max(MaxValue, MinValue);
  Apply();
}

void TProgressBar::SetMax(int value) {
  MaxValue = value;
  MinValue = std::min(MinValue, MaxValue);
  Apply();
}

void TProgressBar::SetPosition(int value) {
  PositionValue = value;
  Apply();
}

void TProgressBar::StepIt() {
  long long next = static_cast<long long>(PositionValue) + StepValue;
  if (next > MaxValue) {
    long long span = static_cast<long long>(MaxValue) - MinValue;
    // Passing the end wraps around: in 0 to 100, 95 plus 10 gives 5, while exactly 100 stays.
    next = span > 0 ? MinValue + (next - MinValue) % span : MinValue;
  }
  PositionValue = static_cast<int>(std::max<long long>(next, MinValue));
  Apply();
}

void TProgressBar::Apply() {
  PositionValue = std::clamp(PositionValue, MinValue, MaxValue);
  // An empty range would show Qt's busy animation: show an empty bar instead.
  if (MinValue == MaxValue) {
    setRange(0, 1);
    setValue(0);
  } else {
    setRange(MinValue, MaxValue);
    setValue(PositionValue);
  }
}

}  // namespace glimmerand
