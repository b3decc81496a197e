// JPEG pictures through libjpeg: decoding at full size or, for small
// pictures, at the smallest scale that still covers them, and encoding at
// quality 90, baseline, colour, with the library's defaults (4:2:0).
//
// Errors of the codec raise EJPEG "JPEG error #%d" with libjpeg's message
// code; a file that cannot be opened raises EFOpenError, one that cannot be
// written EFCreateError or EWriteError.
#pragma once

#include "Graphics.h"
#include "PictureLimits.h"

#include <functional>
#include <string>
#include <utility>

namespace glimmerand {

// What one decode did: the picture's own size and the size decoded.
struct TJpegDecodeInfo {
  std::string FileName;
  int ImageWidth = 0;
  int ImageHeight = 0;
  int OutputWidth = 0;
  int OutputHeight = 0;
};
// Called after every successful decode of a file, when set.  For diagnostics
// and tests; the program sets none.
void SetJpegDecodeObserver(std::function<void(const TJpegDecodeInfo&)> observer);

// The whole file at full size.  A picture of more than maxPixels pixels is
// refused at its header, before any of it is decoded (JERR_IMAGE_TOO_BIG).
QImage DecodeJpegFile(const std::string& fileName, std::int64_t maxPixels = MaxPicturePixels);
// The whole file at the smallest scale of 1/8, 2/8 ... 8/8 whose result is at
// least coverWidth x coverHeight (full size when none is).
QImage DecodeJpegFileToCover(const std::string& fileName, int coverWidth, int coverHeight);
// The image encoded as the bytes of a JPEG file.
std::string EncodeJpeg(const QImage& image, int quality = 90);
// Writes the bytes to fileName (created or overwritten).  The files written
// so are the program's own, so a symbolic link at that name is replaced by
// the file rather than written through.
void WriteJpegFile(const std::string& fileName, const std::string& bytes);
// Encodes the image and only then writes it to fileName (WriteJpegFile).
void EncodeJpegFile(const QImage& image, const std::string& fileName, int quality = 90);

// A JPEG picture, as an image control's picture holds it.
class TJPEGImage : public TGraphic {
public:
  TJPEGImage() = default;
  // The pixels of a picture already decoded (DecodeJpegFile).
  explicit TJPEGImage(QImage decoded) : Image(std::move(decoded)) {}

  int Width() const override { return Image.width(); }
  int Height() const override { return Image.height(); }
  std::unique_ptr<TGraphic> Clone() const override;
  QImage Pixels() const override { return Image; }

  // DecodeJpegFile: a picture of more than maxPixels pixels is refused.
  void LoadFromFile(const std::string& fileName, std::int64_t maxPixels = MaxPicturePixels);
  // For a picture to be shown at about width x height: decodes at a reduced
  // scale that still covers that size (DecodeJpegFileToCover).
  void LoadFromFileToCover(const std::string& fileName, int width, int height);
  void SaveToFile(const std::string& fileName) const;
  // Takes the pixels of another graphic, to be encoded.
  void Assign(const TGraphic& source);

  int CompressionQuality = 90;

private:
  QImage Image;
};

}  // namespace glimmerand
