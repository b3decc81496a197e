#include "ThumbNailDecodeAhead.h"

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

bool TThumbNailDecodeAhead::Request(int position, const std::string& fileName, int width,
                                    int height) {
  const bool jpeg = IsJpegName(fileName);
  std::unique_ptr<TPool>& pool = jpeg ? Jpeg : Library;
  if (!pool) pool = std::make_unique<TPool>(jpeg ? Workers : std::min(Workers, LibraryWorkers));
  if (pool->Full()) return false;
  pool->Request(position, [fileName, width, height]() -> std::optional<TDecoded> {
    TDecoded decoded{fileName, width, height, {}, nullptr};
    TStamp after;
    if (!StampOf(fileName, decoded.Stamp)) return std::nullopt;
    TPicture picture;
    // Beside the other workers' decodes: a picture that the image library
    // refuses so is decoded again by the run, on its own.
    LoadPictureAheadToCover(picture, fileName, width, height);
    const TGraphic* graphic = picture.Graphic();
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
