// The image library: decodes BMP (RLE-compressed too), DIB, GIF, JPEG (as in
// .jif files), TGA and PCX pictures into a plain 32-bit bitmap.
//
// The file is read here and handed to GraphicsMagick as bytes with the coder
// chosen from its content (TGA, which has no signature, from its extension),
// so a name never selects a coder, a sub-image or a delegate program.  Every
// other coder is removed from the decoder, so only these are ever used.
// Resource limits keep a file whose header claims an enormous picture from
// exhausting memory: such a file decodes to nothing.
#include "NViewLibApi.h"
#include "PictureLimits.h"
#include "RegularFiles.h"

#include <Magick++.h>

#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#define NVIEWLIB_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The largest picture decoded: at most 65535 pixels a side, and no more
// pixels than the file's size allows (PictureLimits.h), 2^27 at the most.
// Larger ones are refused before their pixels are allocated.
constexpr std::int64_t MaxPixels = glimmerand::MaxPicturePixels;
constexpr std::int64_t MaxSide = 65535;
// Each pixel costs the decoder at least its pixel cache entry (8 bytes) and
// the caller the bitmap handed over (4 bytes).
constexpr std::int64_t CacheBytesPerPixel = 8;
constexpr std::int64_t BitmapBytesPerPixel = 4;
// A larger file is not read at all: its bytes alone would take half of what
// a decode may take (PictureLimits.h), and no picture that fits in the rest
// is stored in so large a file.
constexpr std::int64_t MaxFileBytes = glimmerand::MaxDecodeBytes / 2;

// The coders the module uses.  The decoder goes by a file's content even when
// it is told the coder, so every other coder is removed: content of another
// format (a vector drawing, a document for an outside program) then decodes
// to nothing instead of reaching that coder.
const char* const UsedCoders[] = {"BMP", "DIB", "GIF", "JPEG", "PCX", "TGA"};

void RemoveOtherCoders() {
  using namespace MagickLib;
  ExceptionInfo exception;
  GetExceptionInfo(&exception);
  MagickInfo** coders = GetMagickInfoArray(&exception);
  DestroyExceptionInfo(&exception);
  if (!coders) return;
  std::vector<std::string> others;
  for (MagickInfo** coder = coders; *coder; ++coder) {
    bool used = false;
    for (const char* name : UsedCoders) used = used || std::strcmp((*coder)->name, name) == 0;
    if (!used) others.emplace_back((*coder)->name);
  }
  std::free(coders);
  for (const std::string& name : others) UnregisterMagickInfo(name.c_str());
}

void InitializeOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    Magick::InitializeMagick(nullptr);
    RemoveOtherCoders();
    using namespace MagickLib;
    SetMagickResourceLimit(PixelsResource, MaxPixels);  // each decode lowers it for its file
    SetMagickResourceLimit(WidthResource, MaxSide);
    SetMagickResourceLimit(HeightResource, MaxSide);
    // The pixel cache stays in memory: no temporary files on disk.
    SetMagickResourceLimit(DiskResource, 0);
    SetMagickResourceLimit(ThreadsResource, 1);
  });
}

// The name in the ANSI code page to the native UTF-8 name.
bool NativeName(const char* ansi, std::string& native) {
  iconv_t cd = iconv_open("UTF-8", GLIMMERAND_ANSI_CODEPAGE);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::size_t inLeft = std::strlen(ansi);
  std::string out(inLeft * 4 + 4, '\0');
  char* in = const_cast<char*>(ansi);
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  bool ok = iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  if (!ok) return false;
  out.resize(out.size() - outLeft);
  native = std::move(out);
  return true;
}

std::uint32_t LittleEndian32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::string LowerExtension(const std::string& name) {
  std::size_t pos = name.find_last_of("/.");
  if (pos == std::string::npos || name[pos] != '.') return std::string();
  std::string ext = name.substr(pos);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

// The GraphicsMagick coder for the content, or "" when it is no supported format.
std::string CoderFor(const std::string& b, const std::string& name) {
  auto starts = [&](const char* magic, std::size_t n) {
    return b.size() >= n && std::memcmp(b.data(), magic, n) == 0;
  };
  if (starts("BM", 2)) return "BMP";
  if (starts("GIF87a", 6) || starts("GIF89a", 6)) return "GIF";
  if (starts("\xFF\xD8\xFF", 3)) return "JPEG";
  // PCX: manufacturer 10, a known version, encoding 0 or 1.
  if (b.size() >= 128 && b[0] == 0x0A && (b[1] == 0 || (b[1] >= 2 && b[1] <= 5)) &&
      (b[2] == 0 || b[2] == 1))
    return "PCX";
  // A device-independent bitmap without the file header: it starts with the
  // size of its information header, and the plane count is 1.
  if (b.size() >= 16) {
    std::uint32_t headerSize = LittleEndian32(b, 0);
    std::size_t planes = headerSize == 12 ? 8 : 12;
    if ((headerSize == 12 || headerSize == 40 || headerSize == 52 || headerSize == 56 ||
         headerSize == 64 || headerSize == 108 || headerSize == 124) &&
        b[planes] == 1 && b[planes + 1] == 0)
      return "DIB";
  }
  std::string ext = LowerExtension(name);
  if (ext == ".tga" || ext == ".vda" || ext == ".icb" || ext == ".vst") return "TGA";
  return std::string();
}

NViewBitmapHandle Decode(const char* fileName) {
  if (!fileName || !*fileName) return nullptr;
  std::string native;
  std::string bytes;
  if (!NativeName(fileName, native) ||
      glimmerand::ReadRegularFile(native, bytes, MaxFileBytes) != 0 || bytes.empty())
    return nullptr;
  std::string coder = CoderFor(bytes, native);
  if (coder.empty()) return nullptr;

  InitializeOnce();
  // The limits are the decoder's global settings, so one picture decodes at a time.
  static std::mutex decoding;
  std::lock_guard<std::mutex> lock(decoding);
  // The file's bytes, the decoder's memory and the bitmap together stay
  // within the decode's memory budget.
  const auto fileBytes = static_cast<std::int64_t>(bytes.size());
  const std::int64_t memory = glimmerand::DecodeMemoryBudget(fileBytes) - fileBytes;
  const std::int64_t budget =
      std::min(glimmerand::PixelBudget(glimmerand::LibraryPixelBudget, fileBytes),
               memory / (CacheBytesPerPixel + BitmapBytesPerPixel));
  MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, budget);
  MagickLib::SetMagickResourceLimit(MagickLib::MemoryResource,
                                    memory - budget * BitmapBytesPerPixel);

  Magick::Image image;
  // Any warning (a truncated or damaged file) counts as a failure too.
  image.quiet(false);
  // The first picture of the file only: the frames of an animation are not
  // decoded at all.
  image.subImage(0);
  image.subRange(1);
  image.read(Magick::Blob(bytes.data(), bytes.size()), Magick::Geometry(), coder);
  const std::int64_t width = image.columns();
  const std::int64_t height = image.rows();
  if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide || width * height > budget)
    return nullptr;

  auto* bitmap = static_cast<NViewBitmap*>(std::calloc(1, sizeof(NViewBitmap)));
  if (!bitmap) return nullptr;
  bitmap->Width = static_cast<int>(width);
  bitmap->Height = static_cast<int>(height);
  bitmap->BytesPerLine = static_cast<int>(width * 4);
  bitmap->Bits =
      static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(width * height * 4)));
  if (!bitmap->Bits) {
    std::free(bitmap);
    return nullptr;
  }
  try {
    image.write(0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), "BGRA",
                Magick::CharPixel, bitmap->Bits);
    // A picture without transparency has no defined alpha: it is opaque.
    if (!image.matte()) {
      unsigned char* end = bitmap->Bits + width * height * 4;
      for (unsigned char* alpha = bitmap->Bits + 3; alpha < end; alpha += 4) *alpha = 0xFF;
    }
  } catch (...) {
    std::free(bitmap->Bits);
    std::free(bitmap);
    throw;
  }
  return bitmap;
}

}  // namespace

NVIEWLIB_EXPORT NViewBitmapHandle NViewLibLoad(const char* fileName, int flags) {
  (void)flags;
  try {
    return Decode(fileName);
  } catch (...) {
    return nullptr;
  }
}

NVIEWLIB_EXPORT void NViewLibFree(NViewBitmapHandle bitmap) {
  if (!bitmap) return;
  std::free(bitmap->Bits);
  std::free(bitmap);
}
