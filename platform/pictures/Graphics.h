// Pictures in memory: colours, rectangles, the graphic kinds a picture can
// hold (a bitmap here, a JPEG picture in Jpeg.h), a bitmap's canvas and the
// picture holder of an image control.
#pragma once

#include "NViewLibApi.h"
#include "PictureLimits.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>

namespace glimmerand {

// A colour as the platform writes it: $00BBGGRR.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
QRgb ColorToRgb(TColor color);
TColor RgbToColor(QRgb rgb);

// Left and top inclusive, right and bottom exclusive.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

class TGraphic {
public:
  TGraphic() = default;
  TGraphic(const TGraphic&) = delete;
  TGraphic& operator=(const TGraphic&) = delete;
  virtual ~TGraphic() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  bool Empty() const { return Width() <= 0 || Height() <= 0; }
  virtual std::unique_ptr<TGraphic> Clone() const = 0;
  // The pixels, for drawing; a null image when empty.
  virtual QImage Pixels() const = 0;

  // Runs after every change of the pixels.
  std::function<void()> OnChange;

protected:
  void Changed() {
    if (OnChange) OnChange();
  }
};

class TBitmap;

// The graphic as TCanvas::StretchDraw scales it for a rectangle of width x
// height: stretch-drawing the result there gives the same pixels as drawing
// the graphic itself, so another thread may do the scaling beforehand.
std::unique_ptr<TGraphic> StretchedGraphic(const TGraphic& graphic, int width, int height);

// Draws into a bitmap with the current fill colour.
class TCanvas {
public:
  explicit TCanvas(TBitmap& bitmap) : Bitmap(bitmap) {}
  TColor BrushColor = clWhite;

  void FillRect(const TRect& rect);
  // The graphic at its own size with its top-left corner at (x, y); what lies
  // outside the bitmap is cut off.
  void Draw(int x, int y, const TGraphic& graphic);
  // The whole graphic scaled to exactly the rectangle, aspect ratio not kept.
  // Reducing averages the pixels that fall into each target pixel.
  void StretchDraw(const TRect& rect, const TGraphic& graphic);

private:
  TBitmap& Bitmap;
};

class TBitmap : public TGraphic {
public:
  TBitmap();
  ~TBitmap() override;

  int Width() const override { return W; }
  int Height() const override { return H; }
  // A new size keeps the pixels at the top left; new pixels are white.  A
  // bitmap may be 0 pixels wide or high (a value below 0 counts as 0); one too
  // large to hold in memory becomes 0 x 0.
  void SetWidth(int value) { SetSize(value, H); }
  void SetHeight(int value) { SetSize(W, value); }
  void SetSize(int width, int height);
  // Takes over a picture of the image library; the bitmap releases it.  A 0
  // handle leaves an empty (0 x 0) bitmap.
  void SetHandle(NViewBitmapHandle handle);
  void Assign(const TGraphic& source);

  TCanvas& Canvas() { return CanvasPart; }
  QRgb Pixel(int x, int y) const { return Image.pixel(x, y); }

  std::unique_ptr<TGraphic> Clone() const override;
  QImage Pixels() const override { return Image; }

private:
  friend class TCanvas;
  friend std::unique_ptr<TGraphic> StretchedGraphic(const TGraphic&, int, int);
  void Take(QImage image);
  int W = 0;
  int H = 0;
  QImage Image;  // null while W or H is 0
  TCanvas CanvasPart;
};

// What an image control shows: no graphic, a bitmap or a JPEG picture.
class TPicture {
public:
  TPicture() = default;
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  TGraphic* Graphic() const { return Current.get(); }
  // Holds a copy of the source; the caller keeps its own.
  void Assign(const TGraphic& source);
  // The picture as a bitmap: another graphic is replaced by an empty bitmap.
  TBitmap& Bitmap();
  int Width() const { return Current ? Current->Width() : 0; }
  int Height() const { return Current ? Current->Height() : 0; }

  std::function<void()> OnChange;

private:
  void Hold(std::unique_ptr<TGraphic> graphic);
  std::unique_ptr<TGraphic> Current;
};

}  // namespace glimmerand
