/*
 * Turns mouse input into selection changes and calls on the window found through the parent chain.
 * A left press toggles the thumbnail, and Ctrl leaves the others as they are. The frame is painted
 * into the bitmap itself, so its colour has to change together with Selected. Without a window the
 * selection still changes and only the calls are skipped.
 */
#include "ThumbNailImageUnit.h"

#include "Controls.h"

namespace glimmerand {

TThumbNailImage::TThumbNailImage(QWidget* owner) : TImage(owner) {
  OnMouseDown = [this](QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    ThumbMouseDown(sender, button, shift, x, y);
  };
}

void TThumbNailImage::SetFileName(const std::string& value) {
  FileName = value;
  SetHint(value);
  SetShowHint(true);
}

void TThumbNailImage::Select() {
  if (Selected) return;
  DrawSelectedFrame();
  Selected = true;
  if (IThumbNailWindow* window = ThumbNailWindow()) {
    window->ShowPhotoInfo(FileName);
    window->ShowFileInCaption(FileName);
  }
}

void TThumbNailImage::Deselect() {
  if (!Selected) return;
  DrawNormalFrame();
  if (IThumbNailWindow* window = ThumbNailWindow()) window->ClearPhotoInfo();
  Selected = false;
}

void TThumbNailImage::DrawSelectedFrame() {
  Picture().Bitmap().Canvas().BrushColor = clThumbNailBlue;
  DrawFrame();
}

void TThumbNailImage::DrawNormalFrame() {
  Picture().Bitmap().Canvas().BrushColor = clThumbNailCream;
  DrawFrame();
}

void TThumbNailImage::DrawFrame() {
  TBitmap& bitmap = Picture().Bitmap();
  const int wb = bitmap.Width();
  const int hb = bitmap.Height();
  TCanvas& canvas = bitmap.Canvas();
  // In a 50 x 50 bitmap the right band starts at x = 45 and the bottom one at y = 45.
  canvas.FillRect({0, 0, 5, hb});        // left
  canvas.FillRect({0, hb - 5, wb, hb});  // bottom
  canvas.FillRect({wb - 5, 0, wb, hb});  // right
  canvas.FillRect({0, 0, wb, 5});        // top
}

IThumbNailWindow* TThumbNailImage::ThumbNailWindow() const {
  QWidget* parent = parentWidget();
  QWidget* ancestor = parent ? parent->parentWidget() : nullptr;
  for (; ancestor; ancestor = ancestor->parentWidget())
    if (auto* window = dynamic_cast<IThumbNailWindow*>(ancestor)) return window;
  return nullptr;
}

void TThumbNailImage::ThumbMouseDown(QObject*, TMouseButton button, TShiftState shift, int x,
                                     int y) {
  IThumbNailWindow* window = ThumbNailWindow();
  if (button == TMouseButton::mbLeft) {
    if (!(shift & ssCtrl)) {
      const bool wasSelected = Selected;
      if (window) window->DeselectAll();
      // DeselectAll cleared this control too; with the old state put back, a plain click on a
      // selected thumbnail deselects it instead of selecting it again.
      Selected = wasSelected;
    }
    if (Selected) Deselect();
    else Select();
  } else if (button == TMouseButton::mbRight) {
    // In a scroll box the place that counts is the one in its visible area.
    const TScrollBox* box = TScrollBox::Holding(this);
    // A click at (7, 9) in a control placed at (100, 40) opens the menu at (107, 49).
    const QPoint place = box ? box->ControlBounds(this).topLeft() : pos();
    if (window) window->ShowThumbNailMenu(x + place.x(), y + place.y(), FileName);
  }
}

void TThumbNailImage::WMLButtonDblClk(QMouseEvent* event) {
  TImage::WMLButtonDblClk(event);
  if (IThumbNailWindow* window = ThumbNailWindow()) window->ShowPhoto(FileName);
  // Select does nothing when already selected, so the thumbnail ends up selected however an
  // earlier press toggled it.
  Select();
}

}  // namespace glimmerand
