// How large a picture the decoders make of a file of a given size, and how
// much memory they may take for it.
//
// No picture is larger than MaxPicturePixels.  Below that, a picture may have
// only so many pixels per byte of its file: a small file whose header claims
// a huge picture (a few bytes of run-length or LZW data, a JPEG of blank
// blocks) must not make the program allocate hundreds of megabytes.  Every
// file may decode to at least the floor, which no photo that is stored in so
// small a file comes near.
//
// The memory of one decode is bounded on its own, since a picture of few
// pixels may still need much more than its pixels (a progressive JPEG keeps
// the coefficients of all its blocks) and the decoder may hold the file's
// bytes: see DecodeMemoryBudget.
//
// Plain C++ without the rest of the platform: the image library module uses
// it too.
#pragma once

#include <cstdint>

namespace glimmerand {

inline constexpr std::int64_t MaxPicturePixels = std::int64_t{1} << 27;

struct TPixelBudgetRule {
  std::int64_t Floor;          // pixels that every file may decode to
  std::int64_t PixelsPerByte;  // above the floor
};

// JPEG pictures decode to 4 bytes a pixel; a file below 1 MB to 2^25 pixels
// (128 MB) at most.
inline constexpr TPixelBudgetRule JpegPixelBudget{std::int64_t{1} << 25, 32};
// The image library's decoder holds 8 bytes a pixel while it decodes, and
// hands over 4 more: a file below 1 MB decodes to 2^24 pixels at most.
inline constexpr TPixelBudgetRule LibraryPixelBudget{std::int64_t{1} << 24, 16};

inline constexpr std::int64_t PixelBudget(TPixelBudgetRule rule, std::int64_t fileBytes) {
  if (fileBytes < 0) fileBytes = 0;
  // Beyond MaxPicturePixels / PixelsPerByte bytes the cap holds anyway (and
  // the product cannot overflow).
  const std::int64_t byBytes = fileBytes >= MaxPicturePixels / rule.PixelsPerByte
                                   ? MaxPicturePixels
                                   : fileBytes * rule.PixelsPerByte;
  const std::int64_t budget = byBytes > rule.Floor ? byBytes : rule.Floor;
  return budget < MaxPicturePixels ? budget : MaxPicturePixels;
}

// All the memory that one decode may take: the file's bytes that the decoder
// holds, its own working memory and the picture it hands over.  256 bytes for
// each byte of the file, but 256 MB (2^28 bytes) for every file below 1 MB,
// and never more than 1 GiB, whatever the file's size.
inline constexpr std::int64_t MinDecodeBytes = std::int64_t{1} << 28;
inline constexpr std::int64_t MaxDecodeBytes = std::int64_t{1} << 30;
inline constexpr std::int64_t DecodeBytesPerFileByte = 256;

inline constexpr std::int64_t DecodeMemoryBudget(std::int64_t fileBytes) {
  if (fileBytes >= MaxDecodeBytes / DecodeBytesPerFileByte) return MaxDecodeBytes;
  const std::int64_t byBytes = fileBytes * DecodeBytesPerFileByte;
  return byBytes > MinDecodeBytes ? byBytes : MinDecodeBytes;
}

}  // namespace glimmerand
