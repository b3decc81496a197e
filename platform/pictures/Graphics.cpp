/*
 * Holds pictures as QImage and paints on them. TCanvas draws into the image of the bitmap it
 * belongs to and reports each change through Changed; TPicture owns one graphic and passes its
 * change notices on to its own listener. A null image stands for an empty bitmap, and the drawing
 * methods do nothing on one. Pixels are shared between QImage copies until one is painted on.
 */
#include "Graphics.h"

#include "NViewLib.h"

#include <QPainter>

#include <algorithm>

namespace glimmerand {

static_assert(
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN,
    "the image library's blue, green, red, alpha bytes are read as QImage::Format_ARGB32");

// TColor has red in its lowest byte, QRgb has blue there: 0x112233 gives red 0x33, green 0x22 and
// blue 0x11. Bits above the lower 24 are ignored and the result is opaque.
QRgb ColorToRgb(TColor color) {
  return qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
              static_cast<int>((color >> 16) & 0xFF));
}

TColor RgbToColor(QRgb rgb) {
  return static_cast<TColor>(qRed(rgb)) | static_cast<TColor>(qGreen(rgb)) << 8 |
         static_cast<TColor>(qBlue(rgb)) << 16;
}

// TCanvas

void TCanvas::FillRect(const TRect& rect) {
  QImage& image = Bitmap.Image;
  if (image.isNull() || rect.Width() <= 0 || rect.Height() <= 0) return;
  {
    // The painter's block ends before Changed is called, so painting is finished when a listener
    // looks at the image.
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()),
                     QColor(ColorToRgb(BrushColor)));
  }
  Bitmap.Changed();
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic) {
  QImage& image = Bitmap.Image;
  // This copy keeps the source pixels alive and unchanged even if they are the canvas's own: the
  // painter then detaches the image it paints on.
  QImage source = graphic.Pixels();
  if (image.isNull() || source.isNull()) return;
  {
    QPainter painter(&image);
    painter.drawImage(x, y, source);
  }
  Bitmap.Changed();
}

namespace {

// The source scaled to width x height (both above 0) for StretchDraw.  Qt's
// smooth scaling averages the source pixels under each target pixel when it
// reduces, and interpolates when it enlarges.
QImage Stretched(const QImage& source, int width, int height) {
  return source.size() == QSize(width, height)
             ? source
             : source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

// Falls back to an unscaled clone when there are no pixels or the target size is empty, so the
// caller gets a graphic of its own either way.
std::unique_ptr<TGraphic> StretchedGraphic(const TGraphic& graphic, int width, int height) {
  QImage source = graphic.Pixels();
  if (source.isNull() || width <= 0 || height <= 0) return graphic.Clone();
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->Take(Stretched(source, width, height));
  return bitmap;
}

void TCanvas::StretchDraw(const TRect& rect, const TGraphic& graphic) {
  QImage& image = Bitmap.Image;
  QImage source = graphic.Pixels();
  if (image.isNull() || source.isNull() || rect.Width() <= 0 || rect.Height() <= 0) return;
  QImage scaled = Stretched(source, rect.Width(), rect.Height());
  {
    QPainter painter(&image);
    painter.drawImage(rect.Left, rect.Top, scaled);
  }
  Bitmap.Changed();
}

// TBitmap

TBitmap::TBitmap() : CanvasPart(*this) {}

TBitmap::~TBitmap() = default;

// Keeps the old picture at the top left, cropped or with white around it. Negative sides count as
// 0, and a size too large to hold leaves the bitmap empty at 0 x 0. An unchanged size gives no
// notice.
void TBitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == W && height == H) return;
  QImage resized;
  if (width > 0 && height > 0) {
    // Multiplied in 64 bits, as 50000 x 50000 would overflow an int.
    if (static_cast<std::int64_t>(width) * height <= MaxPicturePixels)
      resized = QImage(width, height, QImage::Format_RGB32);
    if (resized.isNull()) {  // too large to hold
      width = 0;
      height = 0;
    } else {
      resized.fill(Qt::white);
      if (!Image.isNull()) {
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, Image);
      }
    }
  }
  W = width;
  H = height;
  Image = resized;
  Changed();
}

void TBitmap::Take(QImage image) {
  Image = std::move(image);
  W = Image.width();
  H = Image.height();
  Changed();
}

namespace {
void ReleaseHandle(void* handle) { NViewLibFree(static_cast<NViewBitmapHandle>(handle)); }
}  // namespace

// Takes ownership of the handle. The image uses the library's memory without copying it, and
// ReleaseHandle runs when the last QImage sharing that memory goes. A handle that yields no image
// is freed at once, and the bitmap becomes empty.
void TBitmap::SetHandle(NViewBitmapHandle handle) {
  QImage image;
  if (handle) {
    if (handle->Bits && handle->Width > 0 && handle->Height > 0 &&
        handle->BytesPerLine >= handle->Width * 4)
      image = QImage(handle->Bits, handle->Width, handle->Height, handle->BytesPerLine,
                     QImage::Format_ARGB32, ReleaseHandle, handle);
    if (image.isNull()) NViewLibFree(handle);
  }
  Take(std::move(image));
}

void TBitmap::Assign(const TGraphic& source) { Take(source.Pixels()); }

std::unique_ptr<TGraphic> TBitmap::Clone() const {
  auto copy = std::make_unique<TBitmap>();
  copy->W = W;
  copy->H = H;
  copy->Image = Image;
  return copy;
}

// TPicture

void TPicture::Hold(std::unique_ptr<TGraphic> graphic) {
  Current = std::move(graphic);
  if (Current) {
    // The graphic calls back through this picture's address, so the picture must stay in place
    // while it holds the graphic.
    Current->OnChange = [this] {
      if (OnChange) OnChange();
    };
  }
  if (OnChange) OnChange();
}

// The clone is made before the held graphic is let go, so a picture can be assigned its own
// graphic.
void TPicture::Assign(const TGraphic& source) { Hold(source.Clone()); }

// Not a plain getter: a graphic of another kind, or none, is replaced by an empty bitmap, and the
// listener is told.
TBitmap& TPicture::Bitmap() {
  auto* bitmap = dynamic_cast<TBitmap*>(Current.get());
  if (!bitmap) {
    auto fresh = std::make_unique<TBitmap>();
    bitmap = fresh.get();
    Hold(std::move(fresh));
  }
  return *bitmap;
}

}  // namespace glimmerand
