/*
 * Keeps the values of a progress bar and an up-down control in their own fields and brings them
 * into range after a change. The progress bar then hands range and position to Qt in Apply. The
 * up-down control draws its two arrows itself and turns a mouse press into Click, which steps the
 * position and reports it.
 */
#include "ComCtrls.h"

#include "Forms.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace glimmerand {

TProgressBar::TProgressBar(QWidget* parent) : QProgressBar(parent) {
  setTextVisible(false);
  Apply();
}

// The limit just set wins and pulls the other along: SetMin(150) on 0..100 gives 150..150. Apply
// relies on this, as std::clamp needs Min not above Max.
void TProgressBar::SetMin(int value) {
  MinValue = value;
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
  Advance();
  Apply();
}

// Ends in a single Apply, so the steps between are not shown. A count of 0 or less does nothing.
void TProgressBar::StepIt(int count) {
  if (count <= 0) return;
  for (int i = 0; i < count; ++i) Advance();
  Apply();
}

// Reaching Max exactly stays there; passing it wraps and keeps the overshoot. With 10..20,
// position 18 and step 5, next is 23 and becomes 10 + 13 % 10 = 13. An empty range gives Min,
// which also avoids a division by zero, and a negative step stops at Min.
void TProgressBar::Advance() {
  long long next = static_cast<long long>(PositionValue) + StepValue;
  if (next > MaxValue) {
    long long span = static_cast<long long>(MaxValue) - MinValue;
    next = span > 0 ? MinValue + (next - MinValue) % span : MinValue;
  }
  PositionValue = static_cast<int>(std::max<long long>(next, MinValue));
}

void TProgressBar::Apply() {
  PositionValue = std::clamp(PositionValue, MinValue, MaxValue);
  // An empty range would show Qt's busy animation: show an empty bar instead.
  if (MinValue == MaxValue) {
    setRange(0, 1);
    setValue(0);
  } else {
    // The range goes first: Qt ignores a value outside the range it holds.
    setRange(MinValue, MaxValue);
    setValue(PositionValue);
  }
}

// ---- Up-down ------------------------------------------------------------------

TUpDown::TUpDown(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

// Min may lie above Max here, so the two are sorted before std::clamp.
void TUpDown::Clamp() {
  PositionValue =
      std::clamp(PositionValue, std::min(MinValue, MaxValue), std::max(MinValue, MaxValue));
}

void TUpDown::SetMin(int value) {
  MinValue = value;
  Clamp();
}

void TUpDown::SetMax(int value) {
  MaxValue = value;
  Clamp();
}

void TUpDown::SetPosition(int value) {
  PositionValue = value;
  Clamp();
}

void TUpDown::SetOrientation(TUDOrientation orientation) {
  OrientationValue = orientation;
  update();
}

// With Min 100, Max 0, position 50 and Increment 5, btNext gives 45. At an end nothing changes and
// OnClick does not run; otherwise the new position is stored before OnClick, which can read it.
void TUpDown::Click(TUDBtnType button) {
  // The up arrow moves towards Max, the down arrow towards Min.
  const long long towardsMax = MaxValue >= MinValue ? 1 : -1;
  const long long step =
      (button == btNext ? towardsMax : -towardsMax) * static_cast<long long>(IncrementValue);
  const long long next = std::clamp(static_cast<long long>(PositionValue) + step,
                                    static_cast<long long>(std::min(MinValue, MaxValue)),
                                    static_cast<long long>(std::max(MinValue, MaxValue)));
  if (next == PositionValue) return;
  PositionValue = static_cast<int>(next);
  if (OnClick) OnClick(button);
}

// The second half takes the odd pixel: a height of 25 splits into 12 and 13, leaving no gap.
QRect TUpDown::ButtonRect(TUDBtnType button) const {
  if (OrientationValue == udVertical) {
    const int half = height() / 2;
    return button == btNext ? QRect(0, 0, width(), half) : QRect(0, half, width(), height() - half);
  }
  const int half = width() / 2;
  return button == btPrev ? QRect(0, 0, half, height()) : QRect(half, 0, width() - half, height());
}

TUDBtnType TUpDown::ButtonAt(const QPoint& point) const {
  return ButtonRect(btNext).contains(point) ? btNext : btPrev;
}

void TUpDown::paintEvent(QPaintEvent*) {
  HandleEvent([&] {
    QPainter painter(this);
    for (TUDBtnType button : {btNext, btPrev}) {
      QStyleOptionButton option;
      option.initFrom(this);
      option.rect = ButtonRect(button);
      option.state |= Pressing && Pressed == button ? QStyle::State_Sunken : QStyle::State_Raised;
      style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
      QStyleOption arrow;
      arrow.initFrom(this);
      arrow.rect = option.rect.adjusted(2, 2, -2, -2);
      const bool vertical = OrientationValue == udVertical;
      const QStyle::PrimitiveElement element =
          button == btNext
              ? (vertical ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowRight)
              : (vertical ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowLeft);
      style()->drawPrimitive(element, &arrow, &painter, this);
    }
  });
}

void TUpDown::mousePressEvent(QMouseEvent* event) {
  HandleEvent([&] {
    if (event->button() != Qt::LeftButton) return;
    Pressing = true;
    Pressed = ButtonAt(event->position().toPoint());
    update();
    // One step for each press; holding the button down does not repeat it.
    Click(Pressed);
  });
}

void TUpDown::mouseReleaseEvent(QMouseEvent*) {
  Pressing = false;
  update();
}

}  // namespace glimmerand
