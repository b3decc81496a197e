// The image control: a widget that holds a picture (a bitmap or a JPEG
// picture) and paints it at its own size from the top-left corner, or
// stretched to the control's size.  It also reports mouse presses as the
// platform's mouse-down event, with the keys and buttons held.
#pragma once

#include "Graphics.h"

#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

namespace glimmerand {

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// The keys and buttons held during a mouse event.
enum TShiftFlag : std::uint8_t {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64,  // the press is the second of a double click
};
using TShiftState = std::uint8_t;

using TMouseEvent =
    std::function<void(QObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;

class TImage : public QWidget {
  Q_OBJECT
public:
  explicit TImage(QWidget* parent = nullptr);
  ~TImage() override;

  TPicture& Picture() { return PicturePart; }
  const TPicture& Picture() const { return PicturePart; }
  bool Stretch() const { return StretchOn; }
  void SetStretch(bool value);

  int Left() const { return x(); }
  int Top() const { return y(); }
  int Width() const { return width(); }
  int Height() const { return height(); }
  void SetBounds(int left, int top, int width, int height);

  // The hint (ANSI) is shown as the tooltip while hint display is on.
  const std::string& Hint() const { return HintText; }
  void SetHint(const std::string& value);
  bool ShowHint() const { return HintShown; }
  void SetShowHint(bool value);

  // Runs for every press of a mouse button over the control, and for the
  // second press of a double click with ssDouble.
  TMouseEvent OnMouseDown;

protected:
  // The left-button double click.  The standard processing delivers its
  // press (the second of the two) to OnMouseDown, marked ssDouble.
  virtual void WMLButtonDblClk(QMouseEvent* event);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  void MouseDown(QMouseEvent* event, TShiftState extra);
  void UpdateToolTip();
  // Forgets the picture drawn for the control's size.
  void PictureChanged();

  TPicture PicturePart;
  bool StretchOn = false;
  std::string HintText;
  bool HintShown = false;
  // The stretched picture as it was last drawn, scaled once for the
  // control's size and drawn from here until the picture, the stretching or
  // the size changes.
  QPixmap Drawn;
};

}  // namespace glimmerand
