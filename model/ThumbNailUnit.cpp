#include "ThumbNailUnit.h"

#include "Jpeg.h"
#include "LocaleSettings.h"
#include "PhotoUnit.h"
#include "Streams.h"
#include "SysUtils.h"
#include "ThumbNailImageUnit.h"
#include "globprocunit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace glimmerand {

namespace {

// The frame around the photo area, on every side.
constexpr int Frame = 5;

// size + add, kept within the Integer range: sizes come from files (the album,
// the thumbnail index), and a bitmap too large to hold stays empty.
int Plus(int size, int add) { return size > INT_MAX - add ? INT_MAX : size + add; }

// A file size as the album keeps it (an Integer).
int RecordedSize(off_t size) { return size > INT_MAX ? INT_MAX : static_cast<int>(size); }

// "mm/dd/yyyy/hh/nn" in local time, each "/" the locale's date separator.
std::string DateStampOf(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  const char sep = DateSeparator();
  char text[64];
  std::snprintf(text, sizeof text, "%02d%c%02d%c%04d%c%02d%c%02d", local.tm_mon + 1, sep,
                local.tm_mday, sep, local.tm_year + 1900, sep, local.tm_hour, sep, local.tm_min);
  return text;
}

// The stamp of a file that can be opened for reading without sharing; false
// while another process holds it, or when it cannot be opened at all.
bool ExclusiveDateStamp(const std::string& fileName, std::string& stamp) {
  try {
    TFileStream stream(fileName, TFileStream::fmOpenRead);
    struct stat st;
    if (::fstat(stream.Handle(), &st) != 0) return false;
    stamp = DateStampOf(st.st_mtime);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

// The current size, read with read access only (no lock), so that read-only
// files and media count like any other.  Raises when it cannot be obtained.
int CurrentFileSize(const std::string& fileName) {
  int fd = ::open(NativeFileName(fileName).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw EFOpenError(msg::CannotOpenFile(fileName, SysErrorMessage(errno)));
  struct stat st;
  int error = ::fstat(fd, &st) == 0 ? 0 : errno;
  ::close(fd);
  if (error) throw EFOpenError(msg::CannotOpenFile(fileName, SysErrorMessage(error)));
  return RecordedSize(st.st_size);
}

// The largest thumbnail picture, frame included: 2^22 pixels (for instance
// 2048 x 2048), far beyond any size the program offers.  The size record
// comes from files (the album, the thumbnail index), and a few bytes there
// must not make every photo's picture hundreds of megabytes.
constexpr std::int64_t MaxThumbNailPixels = std::int64_t{1} << 22;

// A new, invisible control with a cream (W + 10) x (H + 10) bitmap; the bitmap
// stays empty when that is larger than a thumbnail picture may be.
std::unique_ptr<TThumbNailImage> NewThumbNailImage(const TThumbNailInfo& info) {
  auto image = std::make_unique<TThumbNailImage>();
  TBitmap& bitmap = image->Picture().Bitmap();
  const int width = Plus(info.GetWidth(), 2 * Frame), height = Plus(info.GetHeight(), 2 * Frame);
  if (static_cast<std::int64_t>(std::max(width, 0)) * std::max(height, 0) <= MaxThumbNailPixels) {
    bitmap.SetHeight(height);
    bitmap.SetWidth(width);
  }
  bitmap.Canvas().BrushColor = clThumbNailCream;
  bitmap.Canvas().FillRect({0, 0, bitmap.Width(), bitmap.Height()});
  image->SetStretch(false);
  image->setVisible(false);
  return image;
}

}  // namespace

TThumbNail::TThumbNail() = default;

TThumbNail::~TThumbNail() { FreeImage(); }

void TThumbNail::WriteTo(TWriter& writer) const {
  TEntity::WriteTo(writer);
  writer.WriteIntegerValue(FileSize);
  writer.WriteStringValue(DateStamp);
}

void TThumbNail::ReadFrom(TReader& reader) {
  TEntity::ReadFrom(reader);
  FileSize = reader.ReadIntegerValue();
  DateStamp = reader.ReadStringValue();
}

void TThumbNail::FreeImage() {
  // Freeing the control takes it off its parent.  Taking it off first, as a
  // separate step, would cost a walk over every control of the window that
  // shows it, for each thumbnail removed.
  Image.reset();
}

void TThumbNail::CreateFromPhoto(const TThumbNailInfo& info, const std::string& fileName,
                                 char driveLetter, const TDecodedAhead& decoded) {
  std::string located;
  if (!LocatePhotoFile(fileName, driveLetter, located)) return;
  FreeImage();
  const int w = info.GetWidth();
  const int h = info.GetHeight();
  Image = NewThumbNailImage(info);
  Image->SetBounds(0, 0, Plus(w, 2 * Frame), Plus(h, 2 * Frame));

  // A picture that cannot be read leaves the plain cream thumbnail, silently.
  try {
    TBitmap& bitmap = Image->Picture().Bitmap();
    const TRect area{Frame, Frame, Plus(w, Frame), Plus(h, Frame)};
    if (std::unique_ptr<TGraphic> ahead = decoded ? decoded(located, w, h) : nullptr) {
      bitmap.Canvas().StretchDraw(area, *ahead);
    } else {
      TPicture picture;
      LoadPictureToCover(picture, located, w, h);
      if (const TGraphic* graphic = picture.Graphic()) bitmap.Canvas().StretchDraw(area, *graphic);
    }
    struct stat st;
    if (::stat(NativeFileName(located).c_str(), &st) == 0) FileSize = RecordedSize(st.st_size);
    std::string stamp;
    if (ExclusiveDateStamp(located, stamp)) DateStamp = stamp;
  } catch (...) {
  }
}

bool TThumbNail::Update(const TThumbNailInfo& info, const std::string& fileName, char driveLetter,
                        const TDecodedAhead& decoded) {
  if (!Image) {
    CreateFromPhoto(info, fileName, driveLetter, decoded);
    return true;
  }
  std::string located;
  if (!LocatePhotoFile(fileName, driveLetter, located)) {
    FreeImage();
    return false;
  }
  const int size = CurrentFileSize(located);
  std::string stamp;  // '' while the file cannot be opened without sharing
  ExclusiveDateStamp(located, stamp);
  if (size == FileSize && stamp == DateStamp && HasImageOfSize(info)) return false;
  CreateFromPhoto(info, located, driveLetter, decoded);
  FileSize = size;
  DateStamp = stamp;
  return true;
}

bool TThumbNail::HasImageOfSize(const TThumbNailInfo& info) const {
  if (!Image) return false;
  const TPicture& picture = Image->Picture();
  return picture.Width() - 2 * Frame == info.GetWidth() &&
         picture.Height() - 2 * Frame == info.GetHeight();
}

void TThumbNail::LoadFromJpeg(const TThumbNailInfo& info, const std::string& fileName) {
  if (!FileExists(fileName)) return;
  ShowDecodedJpeg(info, DecodeJpeg(fileName));
}

QImage TThumbNail::DecodeJpeg(const std::string& fileName) {
  // No thumbnail is larger: a file that claims more is refused before it is decoded.
  return DecodeJpegFile(fileName, MaxThumbNailPixels);
}

void TThumbNail::ShowDecodedJpeg(const TThumbNailInfo& info, QImage decoded) {
  const TJPEGImage jpeg(std::move(decoded));
  FreeImage();
  Image = NewThumbNailImage(info);
  TBitmap& bitmap = Image->Picture().Bitmap();
  bitmap.Canvas().Draw(0, 0, jpeg);
  ImageWidth = bitmap.Width();
  ImageHeight = bitmap.Height();
  Selected = false;
}

QImage TThumbNail::PixelsToSave() {
  // Without a picture there is nothing to write.
  if (!Image) return QImage();
  // The frame is drawn into the picture: a selected one is saved without it.
  const bool wasSelected = Image->IsSelected();
  if (wasSelected) Image->Deselect();
  const TBitmap& bitmap = Image->Picture().Bitmap();
  // The pixels are shared until the frame is drawn again, which copies them.
  QImage pixels = bitmap.Width() >= 1 && bitmap.Height() >= 1 ? bitmap.Pixels() : QImage();
  if (wasSelected) Image->Select();
  return pixels;
}

void TThumbNail::SaveToJpeg(const std::string& fileName) {
  const QImage pixels = PixelsToSave();
  if (!pixels.isNull()) EncodeJpegFile(pixels, ChangeFileExt(fileName, ".jpg"));
}

}  // namespace glimmerand
