#include "ThumbNailDecodeAhead.h"

#include "NViewLib.h"
#include "SysUtils.h"
#include "globprocunit.h"

#include <sys/stat.h>

#include <cstdlib>

namespace glimmerand {

int ThumbNailWorkerCount() {
  if (const char* forced = std::getenv("GLIMMERAND_THUMBNAIL_WORKERS")) {
    char* end = nullptr;
    const long value = std::strtol(forced, &end, 10);
    if (end != forced && *end == '\0' && value >= 1) return static_cast<int>(std::min(value, 256L));
  }
  return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

bool TThumbNailDecodeAhead::StampOf(const std::string& fileName, TStamp& stamp) {
  struct stat st;
  if (::stat(NativeFileName(fileName).c_str(), &st) != 0) return false;
  stamp.Size = st.st_size;
  stamp.ModifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

namespace {

std::function<void(const TLibraryDecodeAhead&)>& LibraryObserver() {
  static std::function<void(const TLibraryDecodeAhead&)> observer;
  return observer;
}

// Tells the observer of a library picture's decode ahead, before it and once
// the picture is let go.
class TToldDecode {
public:
  TToldDecode(bool library, const std::string& fileName)
      : Told(library && LibraryObserver() ? &LibraryObserver() : nullptr) {
    if (Told) (*Told)({false, fileName, 0});
    Event.FileName = fileName;
  }
  ~TToldDecode() {
    Event.Done = true;
    if (Told) (*Told)(Event);
  }
  void Decoded(const TGraphic* graphic) {
    if (graphic) Event.Pixels = static_cast<std::int64_t>(graphic->Width()) * graphic->Height();
  }

private:
  const std::function<void(const TLibraryDecodeAhead&)>* Told;
  TLibraryDecodeAhead Event;
};

}  // namespace

TAheadBudget& TThumbNailDecodeAhead::LibraryBudget() {
  static TAheadBudget budget(LibraryPixels);
  return budget;
}

void TThumbNailDecodeAhead::SetLibraryObserver(
    std::function<void(const TLibraryDecodeAhead&)> observer) {
  LibraryObserver() = std::move(observer);
}

bool TThumbNailDecodeAhead::Request(int position, const std::string& fileName, int width,
                                    int height) {
  const bool jpeg = IsJpegName(fileName);
  std::unique_ptr<TPool>& pool = jpeg ? Jpeg : Library;
  if (!pool) pool = std::make_unique<TPool>(jpeg ? Workers : std::min(Workers, LibraryWorkers));
  if (pool->Full()) return false;
  const std::uint64_t turn = jpeg ? 0 : LibraryBudget().NextTurn();
  pool->Request(position, [fileName, width, height, jpeg, turn]() -> std::optional<TDecoded> {
    TDecoded decoded{fileName, width, height, {}, nullptr};
    TStamp after;
    if (!StampOf(fileName, decoded.Stamp)) return std::nullopt;
    // The image library's picture, at its full size from its header, waits
    // for its part of the budget; the part goes back once the picture has
    // gone, after the scaling (the hold is the last to go).
    TAheadBudget::THold held;
    if (!jpeg) {
      int pictureWidth = 0, pictureHeight = 0;
      if (!NViewLibPictureSize(fileName, pictureWidth, pictureHeight)) return std::nullopt;
      held = LibraryBudget().Take(static_cast<std::int64_t>(pictureWidth) * pictureHeight, turn);
      if (!held) return std::nullopt;
    }
    TToldDecode told(!jpeg, fileName);
    TPicture picture;
    // Beside the other workers' decodes: a picture that the image library
    // refuses so is decoded again by the run, on its own.
    LoadPictureAheadToCover(picture, fileName, width, height);
    const TGraphic* graphic = picture.Graphic();
    told.Decoded(graphic);
    // A file that changed during the decode may have given a mixed picture.
    if (!graphic || !StampOf(fileName, after) || !(after == decoded.Stamp)) return std::nullopt;
    // Scaled here as drawing it into the thumbnail would scale it, so that the
    // run only copies the pixels, and a large picture is not kept waiting.
    decoded.Picture = StretchedGraphic(*graphic, width, height);
    return decoded;
  });
  return true;
}

std::unique_ptr<TGraphic> TThumbNailDecodeAhead::Take(int position, const std::string& fileName,
                                                      int width, int height) {
  // Each pool drops what it holds below position; one of them may hold it.
  std::optional<TDecoded> decoded;
  for (TPool* pool : {Jpeg.get(), Library.get()})
    if (pool)
      if (std::optional<TDecoded> taken = pool->Take(position)) decoded = std::move(taken);
  TStamp now;
  if (!decoded || decoded->FileName != fileName || decoded->Width != width ||
      decoded->Height != height || !StampOf(fileName, now) || !(now == decoded->Stamp))
    return nullptr;
  return std::move(decoded->Picture);
}

void TThumbNailDecodeAhead::DropAll() {
  for (TPool* pool : {Jpeg.get(), Library.get()})
    if (pool) pool->DropAll();
}

}  // namespace glimmerand
