// The image library: decodes BMP (RLE-compressed too), DIB, GIF, JPEG (as in
// .jif files), TGA and PCX pictures into a plain 32-bit bitmap.
//
// The file is read here and handed to GraphicsMagick as bytes with the coder
// chosen from its content (TGA, which has no signature, from its extension),
// so a name never selects a coder, a sub-image or a delegate program.  Every
// other coder is removed from the decoder, so only these are ever used.
// Resource limits keep a file whose header claims an enormous picture from
// exhausting memory: such a file decodes to nothing.
//
// A plain decode (flags 0) runs alone, with its file's limits as the
// decoder's own settings.  Decodes with NVIEWLIB_BESIDE_OTHERS run at the same
// time as each other, within the same limits for each file, and refuse every
// picture that the plain decode refuses (see TGate and TMeter below), and any
// picture larger than its file's header tells (NViewLibPictureSize), so that
// their callers know beforehand how much a decode beside others holds.
#include "NViewLibApi.h"
#include "PictureLimits.h"
#include "RegularFiles.h"

#include <Magick++.h>

#include <iconv.h>
#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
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
// The decoder allocates the pixel cache of an image in one block, of a colour
// and a colour map index for each pixel.
constexpr std::int64_t CacheBytes = sizeof(MagickLib::PixelPacket) + sizeof(MagickLib::IndexPacket);
// The block of the pixel cache is a little larger than its pixels.  An image
// over the budget by fewer pixels than this slack is refused once read, as
// alone, by the size of the picture.
constexpr std::int64_t CacheSlackBytes = 4096;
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

// ---- The limits of a decode beside others -----------------------------------
//
// Of the decoder's limits, the pixels, the width and the height hold for each
// image alone, but the memory is summed over the whole process; and both are
// settings of the whole process.  Beside other decodes they cannot be one
// file's, so every allocation of the decoder goes through the functions below,
// which hold, on the thread of a decode beside others, the file's own limits:
// - memory: the bytes that the decode allocated and has not released stay
//   within the file's memory budget.  Everything the decoder counts against
//   its memory limit (its pixel cache, the buffers of its coders) is such an
//   allocation of at least the bytes counted, so a decode that stays within
//   it would also have stayed within the limit alone;
// - pixels: no block is larger than the pixel cache of the file's budget.  The
//   decoder allocates the cache of an image at once, before its pixels are
//   decoded, so an image of more pixels than the budget is refused there as
//   it is alone by the pixel limit.
// Both refuse before the block is allocated.
struct TMeter {
  std::int64_t Limit = 0;     // bytes
  std::int64_t MaxBlock = 0;  // bytes
  std::int64_t Live = 0;      // allocated during the decode and not released
  std::int64_t Peak = 0;
  std::int64_t Refused = 0;                       // bytes of the blocks refused
  std::unordered_map<void*, std::size_t> Blocks;  // those allocations

  // Whether a block of size bytes may be allocated, growth more than the
  // decode holds now.  The decoder handles the refusal of its pixel cache and
  // of its coders' buffers as the error it raises at its own limits, but not
  // that of every small block it needs; so a small one is always given and
  // counted, and a decode whose peak passes its limit that way is refused at
  // its end.
  bool Allows(std::int64_t size, std::int64_t growth) {
    if (size < RefusableBytes || (size <= MaxBlock && Live + growth <= Limit)) return true;
    Refused += size;
    return false;
  }
  void Add(void* block, std::size_t size) {
    Blocks[block] = size;
    Live += static_cast<std::int64_t>(size);
    Peak = std::max(Peak, Live);
  }
  std::size_t Remove(void* block) {
    auto it = Blocks.find(block);
    if (it == Blocks.end()) return 0;  // allocated before the decode
    const std::size_t size = it->second;
    Blocks.erase(it);
    Live -= static_cast<std::int64_t>(size);
    return size;
  }
  static constexpr std::int64_t RefusableBytes = std::int64_t{1} << 20;
};

// The meter of the decode under way on the calling thread; null for a plain
// decode and outside decodes.  Kept under a key of the thread library rather
// than in thread-local storage of this module: the leak checker misreads the
// thread-local storage of a module loaded at run time and fails the process.
pthread_key_t MeterKey() {
  static const pthread_key_t key = [] {
    pthread_key_t made;
    pthread_key_create(&made, nullptr);
    return made;
  }();
  return key;
}

TMeter* CurrentMeter() { return static_cast<TMeter*>(pthread_getspecific(MeterKey())); }

void SetMeter(TMeter* meter) { pthread_setspecific(MeterKey(), meter); }

void* MeteredMalloc(std::size_t size) {
  TMeter* meter = CurrentMeter();
  if (!meter) return std::malloc(size);
  const auto bytes = static_cast<std::int64_t>(size);
  if (!meter->Allows(bytes, bytes)) return nullptr;
  void* block = std::malloc(size);
  if (block) meter->Add(block, size);
  return block;
}

void MeteredFree(void* block) {
  if (TMeter* meter = CurrentMeter(); meter && block) meter->Remove(block);
  std::free(block);
}

void* MeteredRealloc(void* block, std::size_t size) {
  TMeter* meter = CurrentMeter();
  if (!meter) return std::realloc(block, size);
  if (!block) return MeteredMalloc(size);
  if (size == 0) {
    MeteredFree(block);
    return nullptr;
  }
  auto it = meter->Blocks.find(block);
  const std::int64_t before = it == meter->Blocks.end() ? 0 : static_cast<std::int64_t>(it->second);
  const auto bytes = static_cast<std::int64_t>(size);
  if (!meter->Allows(bytes, bytes - before)) return nullptr;
  void* moved = std::realloc(block, size);
  if (!moved) return nullptr;
  meter->Remove(block);
  meter->Add(moved, size);
  return moved;
}

void InitializeOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    MagickLib::MagickAllocFunctions(MeteredFree, MeteredMalloc, MeteredRealloc);
    Magick::InitializeMagick(nullptr);
    RemoveOtherCoders();
    using namespace MagickLib;
    SetMagickResourceLimit(PixelsResource, MaxPixels);  // each decode lowers it for its file
    SetMagickResourceLimit(WidthResource, MaxSide);
    SetMagickResourceLimit(HeightResource, MaxSide);
    // The pixel cache stays in memory: no temporary files on disk.
    SetMagickResourceLimit(DiskResource, 0);
    // One thread a decode: several decodes run side by side instead.
    SetMagickResourceLimit(ThreadsResource, 1);
  });
}

// ---- Who decodes when ---------------------------------------------------------
//
// A plain decode waits until no other decode runs and sets the decoder's
// limits to its file's: its outcome is the one of a program that decodes one
// picture at a time.  Decodes beside others run together, each held to its
// file's limits by its meter, while the decoder's own limits are the largest
// picture and the sum of their memory budgets: all of them together never
// take more than each may take.  A decode alone waits for those under way,
// and none starts while it waits.
struct TLimits {
  std::int64_t Pixels;
  std::int64_t Memory;
};

class TGate {
public:
  void EnterAlone(TLimits limits) {
    std::unique_lock<std::mutex> guard(Lock);
    ++AloneWaiting;
    Changed.wait(guard, [this] { return !Alone && Beside.empty(); });
    --AloneWaiting;
    Alone = true;
    SetLimits(limits);
  }
  void LeaveAlone() {
    {
      std::unique_lock<std::mutex> guard(Lock);
      Alone = false;
    }
    Changed.notify_all();
  }
  // The bytes that this decode may keep allocated.
  std::int64_t EnterBeside(TLimits limits) {
    std::unique_lock<std::mutex> guard(Lock);
    Changed.wait(guard, [this] { return !Alone && AloneWaiting == 0; });
    // What the decoder still counts when no decode runs would count against
    // a decode alone too.
    if (Beside.empty()) Outside = MagickLib::GetMagickResource(MagickLib::MemoryResource);
    Beside.push_back(limits);
    MostBeside = std::max(MostBeside, static_cast<int>(Beside.size()));
    SetBesideLimits();
    return limits.Memory - Outside;
  }
  int Most() {
    std::unique_lock<std::mutex> guard(Lock);
    return MostBeside;
  }
  // refused: the bytes of the blocks that the decode's meter refused.
  void LeaveBeside(TLimits limits, std::int64_t refused) {
    {
      std::unique_lock<std::mutex> guard(Lock);
      auto it = std::find_if(Beside.begin(), Beside.end(), [&](const TLimits& each) {
        return each.Pixels == limits.Pixels && each.Memory == limits.Memory;
      });
      if (it != Beside.end()) Beside.erase(it);
      // The decoder counts the memory of a block that it was refused, and
      // never releases it: so much more is allowed to the others until no
      // decode runs, and then, with no image left, what it still counts from
      // those blocks is released, so that a decode alone finds the count as
      // it would without them.
      Refused += refused;
      if (!Beside.empty()) {
        SetBesideLimits();
      } else if (Refused > 0) {
        const std::int64_t kept = MagickLib::GetMagickResource(MagickLib::MemoryResource) - Outside;
        if (kept > 0)
          MagickLib::LiberateMagickResource(MagickLib::MemoryResource,
                                            static_cast<MagickLib::magick_uint64_t>(kept));
        Refused = 0;
      }
    }
    Changed.notify_all();
  }

private:
  static void SetLimits(TLimits limits) {
    MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, limits.Pixels);
    MagickLib::SetMagickResourceLimit(MagickLib::MemoryResource, limits.Memory);
  }
  void SetBesideLimits() {
    TLimits shared{MaxPixels, Outside + Refused};
    for (const TLimits& each : Beside) shared.Memory += each.Memory;
    SetLimits(shared);
  }

  std::mutex Lock;
  std::condition_variable Changed;
  bool Alone = false;
  int AloneWaiting = 0;
  std::vector<TLimits> Beside;
  int MostBeside = 0;
  std::int64_t Outside = 0;  // what the decoder counted when these decodes began
  std::int64_t Refused = 0;  // bytes refused to the decodes that ended since
};

TGate& Gate() {
  static TGate gate;
  return gate;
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

// Calls segment(marker, at, length) for each marker segment of the JPEG
// bytes b before its first scan, the scan's own segment included: the body of
// length bytes starts at at.  Stops when segment returns false or the bytes
// end; false when they are no well-formed run of segments up to there.
template <typename Segment>
bool ForEachJpegSegment(const std::string& b, Segment segment) {
  auto byte = [&](std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(b[at]));
  };
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (byte(at) != 0xFF) return false;
    const unsigned marker = byte(at + 1);
    if (marker == 0xFF) {  // a fill byte
      ++at;
      continue;
    }
    // Markers without a length have no place before the first scan.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) return false;
    const std::size_t length = byte(at + 2) << 8 | byte(at + 3);
    const std::size_t body = at + 4;
    if (length < 2 || body + length - 2 > b.size()) return false;
    if (!segment(marker, body, length - 2) || marker == 0xDA) return true;
    at = body + length - 2;
  }
  return false;
}

// A start of frame, of any coding process.
bool IsJpegFrame(unsigned marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Whether the JPEG decodes without the whole-picture buffers of libjpeg: a
// sequential picture whose first scan holds every component.  The decoder
// gives libjpeg a memory limit for those buffers from what is left of its own
// limit when the decode starts, which beside other decodes is not the file's
// budget: any other JPEG is decoded alone.
bool SingleScanJpeg(const std::string& b) {
  unsigned components = 0;
  bool single = false;
  ForEachJpegSegment(b, [&](unsigned marker, std::size_t body, std::size_t length) {
    if (marker == 0xC0 || marker == 0xC1) {
      if (components != 0 || length < 6) return false;
      components = static_cast<unsigned char>(b[body + 5]);
    } else if (IsJpegFrame(marker)) {
      return false;  // progressive, lossless, arithmetic-coded or hierarchical
    } else if (marker == 0xDA) {
      single = components != 0 && length >= 1 && static_cast<unsigned char>(b[body]) == components;
    }
    return true;
  });
  return single;
}

std::uint32_t LittleEndian16(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}

std::uint32_t BigEndian16(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1]));
}

// The size of the picture that the coder makes of the bytes b (the file's
// first bytes at least), as its header gives it: at least the size of the
// picture decoded, the whole logical screen of a GIF when that is larger than
// its first image.  False when the bytes do not tell it.
bool HeaderSize(const std::string& b, const std::string& coder, std::int64_t& width,
                std::int64_t& height) {
  width = height = 0;
  auto signed32 = [&](std::size_t at) {
    return static_cast<std::int64_t>(static_cast<std::int32_t>(LittleEndian32(b, at)));
  };
  if (coder == "BMP" || coder == "DIB") {
    const std::size_t info = coder == "BMP" ? 14 : 0;
    if (b.size() < info + 16) return false;
    if (LittleEndian32(b, info) == 12) {
      width = LittleEndian16(b, info + 4);
      height = LittleEndian16(b, info + 6);
    } else {
      width = std::abs(signed32(info + 4));
      height = std::abs(signed32(info + 8));
    }
  } else if (coder == "GIF") {
    if (b.size() < 13) return false;
    width = LittleEndian16(b, 6);
    height = LittleEndian16(b, 8);
    std::size_t at = 13;
    if (static_cast<unsigned char>(b[10]) & 0x80) at += 3u << ((b[10] & 7) + 1);
    // Extensions come in blocks of sub-blocks before the first image.
    while (at < b.size() && b[at] == 0x21) {
      at += 2;
      while (at < b.size() && b[at] != 0) at += 1 + static_cast<unsigned char>(b[at]);
      ++at;
    }
    if (at + 9 > b.size() || b[at] != 0x2C) return false;
    width = std::max<std::int64_t>(width, LittleEndian16(b, at + 5));
    height = std::max<std::int64_t>(height, LittleEndian16(b, at + 7));
  } else if (coder == "PCX") {
    if (b.size() < 12) return false;
    width = static_cast<std::int64_t>(LittleEndian16(b, 8)) - LittleEndian16(b, 4) + 1;
    height = static_cast<std::int64_t>(LittleEndian16(b, 10)) - LittleEndian16(b, 6) + 1;
  } else if (coder == "TGA") {
    if (b.size() < 18) return false;
    width = LittleEndian16(b, 12);
    height = LittleEndian16(b, 14);
  } else if (coder == "JPEG") {
    ForEachJpegSegment(b, [&](unsigned marker, std::size_t body, std::size_t length) {
      if (!IsJpegFrame(marker)) return true;
      if (length >= 5) {
        height = BigEndian16(b, body + 1);
        width = BigEndian16(b, body + 3);
      }
      return false;
    });
  }
  return width > 0 && height > 0;
}

// Decodes the bytes with the coder into a bitmap of at most budget pixels.
// The bytes are released once the decoder holds its copy of them.
NViewBitmapHandle DecodeBytes(std::string& bytes, const std::string& coder, std::int64_t budget) {
  Magick::Image image;
  // Any warning (a truncated or damaged file) counts as a failure too.
  image.quiet(false);
  // The first picture of the file only: the frames of an animation are not
  // decoded at all.
  image.subImage(0);
  image.subRange(1);
  {
    // The file's bytes go before the pixels come, and the decoder's copy
    // before the bitmap: several pictures may be decoded at once.
    const Magick::Blob blob(bytes.data(), bytes.size());
    std::string().swap(bytes);
    image.read(blob, Magick::Geometry(), coder);
  }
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

void FreeBitmap(NViewBitmapHandle bitmap) {
  if (!bitmap) return;
  std::free(bitmap->Bits);
  std::free(bitmap);
}

NViewBitmapHandle Decode(const char* fileName, int flags) {
  if (!fileName || !*fileName) return nullptr;
  std::string native;
  std::string bytes;
  if (!NativeName(fileName, native) ||
      glimmerand::ReadRegularFile(native, bytes, MaxFileBytes) != 0 || bytes.empty())
    return nullptr;
  std::string coder = CoderFor(bytes, native);
  if (coder.empty()) return nullptr;
  const bool beside = (flags & NVIEWLIB_BESIDE_OTHERS) != 0;
  if (beside && coder == "JPEG" && !SingleScanJpeg(bytes)) return nullptr;
  // A decode beside others makes no larger picture than its header tells
  // (NViewLibPictureSize): its caller holds memory for that picture.
  std::int64_t headerWidth = 0, headerHeight = 0;
  if (beside && !HeaderSize(bytes, coder, headerWidth, headerHeight)) return nullptr;

  InitializeOnce();
  // The file's bytes, the decoder's memory and the bitmap together stay
  // within the decode's memory budget.
  const auto fileBytes = static_cast<std::int64_t>(bytes.size());
  const std::int64_t memory = glimmerand::DecodeMemoryBudget(fileBytes) - fileBytes;
  const std::int64_t budget =
      std::min(glimmerand::PixelBudget(glimmerand::LibraryPixelBudget, fileBytes),
               memory / (CacheBytesPerPixel + BitmapBytesPerPixel));
  const TLimits limits{budget, memory - budget * BitmapBytesPerPixel};
  const std::int64_t pixels = beside ? std::min(budget, headerWidth * headerHeight) : budget;

  TMeter meter;
  struct TTurn {
    bool Beside;
    TLimits Limits;
    const TMeter& Used;
    ~TTurn() {
      SetMeter(nullptr);
      if (Beside) Gate().LeaveBeside(Limits, Used.Refused);
      else Gate().LeaveAlone();
    }
  };
  if (beside) {
    meter.Limit = Gate().EnterBeside(limits);
    meter.MaxBlock = pixels * CacheBytes + CacheSlackBytes;
  } else {
    Gate().EnterAlone(limits);
  }
  TTurn turn{beside, limits, meter};
  if (beside) SetMeter(&meter);
  NViewBitmapHandle bitmap = DecodeBytes(bytes, coder, pixels);
  SetMeter(nullptr);
  // Small blocks are never refused: a decode that passed its budget with them
  // is refused now.
  if (beside && meter.Peak > meter.Limit) {
    FreeBitmap(bitmap);
    return nullptr;
  }
  return bitmap;
}

// The size of the picture in the file, from its first HeadBytes.
constexpr std::int64_t HeadBytes = 256 << 10;

bool PictureSize(const char* fileName, int* width, int* height) {
  if (!fileName || !width || !height) return false;
  std::string native;
  std::string head;
  if (!NativeName(fileName, native) ||
      glimmerand::ReadRegularFile(native, head, MaxFileBytes, HeadBytes) != 0)
    return false;
  const std::string coder = CoderFor(head, native);
  std::int64_t w = 0, h = 0;
  if (coder.empty() || !HeaderSize(head, coder, w, h) || w > MaxSide || h > MaxSide) return false;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

}  // namespace

NVIEWLIB_EXPORT int NViewLibPictureSize(const char* fileName, int* width, int* height) {
  try {
    return PictureSize(fileName, width, height) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

NVIEWLIB_EXPORT NViewBitmapHandle NViewLibLoad(const char* fileName, int flags) {
  try {
    return Decode(fileName, flags);
  } catch (...) {
    return nullptr;
  }
}

NVIEWLIB_EXPORT void NViewLibFree(NViewBitmapHandle bitmap) { FreeBitmap(bitmap); }

NVIEWLIB_EXPORT int NViewLibMostBeside() { return Gate().Most(); }
