#include "ImageControl.h"

#include "AnsiCodePage.h"
#include "Forms.h"

#include <QMouseEvent>
#include <QPainter>

namespace glimmerand {

TImage::TImage(QWidget* parent) : QWidget(parent) {
  PicturePart.OnChange = [this] { PictureChanged(); };
}

TImage::~TImage() { PicturePart.OnChange = nullptr; }

void TImage::SetStretch(bool value) {
  if (StretchOn == value) return;
  StretchOn = value;
  PictureChanged();
}

void TImage::PictureChanged() {
  Drawn = QPixmap();
  update();
}

void TImage::SetBounds(int left, int top, int width, int height) {
  setGeometry(left, top, std::max(width, 0), std::max(height, 0));
}

void TImage::SetHint(const std::string& value) {
  HintText = value;
  UpdateToolTip();
}

void TImage::SetShowHint(bool value) {
  HintShown = value;
  UpdateToolTip();
}

void TImage::UpdateToolTip() { setToolTip(HintShown ? AnsiToQString(HintText) : QString()); }

void TImage::paintEvent(QPaintEvent*) {
  HandleEvent([&] {
    const TGraphic* graphic = PicturePart.Graphic();
    if (!graphic || graphic->Empty()) return;
    QPainter painter(this);
    if (!StretchOn) {
      painter.drawImage(0, 0, graphic->Pixels());
      return;
    }
    // Reducing averages the pixels that fall into each one drawn.
    if (Drawn.isNull())
      Drawn = QPixmap::fromImage(
          graphic->Pixels().scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.drawPixmap(0, 0, Drawn);
  });
}

void TImage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Drawn = QPixmap();
}

namespace {

TShiftState ShiftOf(const QMouseEvent* event) {
  TShiftState shift = 0;
  Qt::KeyboardModifiers keys = event->modifiers();
  if (keys & Qt::ShiftModifier) shift |= ssShift;
  if (keys & Qt::AltModifier) shift |= ssAlt;
  if (keys & Qt::ControlModifier) shift |= ssCtrl;
  Qt::MouseButtons buttons = event->buttons() | event->button();
  if (buttons & Qt::LeftButton) shift |= ssLeft;
  if (buttons & Qt::RightButton) shift |= ssRight;
  if (buttons & Qt::MiddleButton) shift |= ssMiddle;
  return shift;
}

}  // namespace

void TImage::MouseDown(QMouseEvent* event, TShiftState extra) {
  TMouseButton button;
  switch (event->button()) {
    case Qt::LeftButton: button = TMouseButton::mbLeft; break;
    case Qt::RightButton: button = TMouseButton::mbRight; break;
    case Qt::MiddleButton: button = TMouseButton::mbMiddle; break;
    default: return;
  }
  if (OnMouseDown) {
    const QPoint at = event->position().toPoint();
    OnMouseDown(this, button, ShiftOf(event) | extra, at.x(), at.y());
  }
}

void TImage::mousePressEvent(QMouseEvent* event) {
  event->accept();
  HandleEvent([&] { MouseDown(event, 0); });
}

// The second press of a double click comes as the double click alone.
void TImage::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  HandleEvent([&] {
    if (event->button() == Qt::LeftButton) WMLButtonDblClk(event);
    else MouseDown(event, ssDouble);
  });
}

void TImage::WMLButtonDblClk(QMouseEvent* event) { MouseDown(event, ssDouble); }

}  // namespace glimmerand
