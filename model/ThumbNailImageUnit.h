// The picture control of one thumbnail: shows the thumbnail bitmap with its
// 5-pixel frame, cream when not selected and blue when selected, keeps the
// photo's path, and turns mouse input into calls on the thumbnail window that
// shows it.
#pragma once

#include "ImageControl.h"

#include <string>

namespace glimmerand {

// Frame and background of a thumbnail.
inline constexpr TColor clThumbNailCream = 0xF0FBFF;  // red 255, green 251, blue 240
inline constexpr TColor clThumbNailBlue = 0xFF0000;   // red 0, green 0, blue 255

// What a thumbnail control calls on the window that shows it.  The thumbnail
// window implements it; the control finds it through its parent chain.
class IThumbNailWindow {
public:
  // Deselects every thumbnail control of the album, the calling one included.
  virtual void DeselectAll() = 0;
  virtual void ShowPhotoInfo(const std::string& fileName) = 0;
  virtual void ShowFileInCaption(const std::string& fileName) = 0;
  virtual void ClearPhotoInfo() = 0;
  virtual void ShowPhoto(const std::string& fileName) = 0;
  // x and y in the client coordinates of the scroll box that holds the
  // control: relative to its visible area.
  virtual void ShowThumbNailMenu(int x, int y, const std::string& fileName) = 0;

protected:
  ~IThumbNailWindow() = default;
};

class TThumbNailImage : public TImage {
  Q_OBJECT
public:
  // The thumbnail creates it without an owner.
  explicit TThumbNailImage(QWidget* owner = nullptr);

  // The photo's path, also the control's hint, with hint display on.
  virtual void SetFileName(const std::string& value);
  virtual void Deselect();
  virtual void Select();
  virtual bool IsSelected() const { return Selected; }
  virtual void DrawSelectedFrame();
  virtual void DrawNormalFrame();
  // Fills the four 5-pixel bands along the bitmap's edges with the canvas's
  // fill colour; the photo area is never touched.
  virtual void DrawFrame();

  const std::string& GetFileName() const { return FileName; }
  // The thumbnail window: the first ancestor, from the parent of the parent
  // on, that is one; nullptr when the control has no grandparent or none is.
  IThumbNailWindow* ThumbNailWindow() const;

protected:
  void WMLButtonDblClk(QMouseEvent* event) override;
  void ThumbMouseDown(QObject* sender, TMouseButton button, TShiftState shift, int x, int y);

private:
  std::string FileName;
  bool Selected = false;
};

}  // namespace glimmerand
