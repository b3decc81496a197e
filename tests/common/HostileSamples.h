// Files made to hurt the readers, written at run time: JPEG files whose few
// bytes claim a huge picture and make the decoder pass over it again and
// again, run-length BMP files of millions of pixels in a few kilobytes, and
// sparse files whose size is far beyond what they hold on the disk.
//
// Plain C++ and POSIX: the benchmarks use them too.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace glimmerand::test {

namespace hostile {

inline void Put16BE(std::string& b, unsigned v) {
  b += static_cast<char>(v >> 8 & 0xFF);
  b += static_cast<char>(v & 0xFF);
}
inline void Put16LE(std::string& b, unsigned v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>(v >> 8 & 0xFF);
}
inline void Put32LE(std::string& b, std::uint32_t v) {
  Put16LE(b, v & 0xFFFF);
  Put16LE(b, v >> 16);
}

// Entropy-coded bits, most significant first, with a 0 byte stuffed after
// every 0xFF and the last byte filled up with 1 bits.
class BitWriter {
public:
  void Put(std::uint32_t bits, int count) {
    for (int i = count - 1; i >= 0; --i) {
      Byte = static_cast<unsigned char>(Byte << 1 | (bits >> i & 1));
      if (++Used == 8) Emit();
    }
  }
  std::string Finish() {
    while (Used != 0) Put(1, 1);
    return Out;
  }

private:
  void Emit() {
    Out += static_cast<char>(Byte);
    if (Byte == 0xFF) Out += '\0';
    Byte = 0;
    Used = 0;
  }
  std::string Out;
  unsigned char Byte = 0;
  int Used = 0;
};

// The file header and the information header of a BMP whose picture data
// of dataBytes bytes follow its palette of the given number of colours.
inline std::string BmpHeaders(int width, int height, unsigned bits, std::uint32_t compression,
                              unsigned colours, std::uint64_t dataBytes) {
  const std::uint32_t offset = 14 + 40 + colours * 4;
  const auto clamped = [](std::uint64_t v) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(v, 0xFFFFFFFFu));
  };
  std::string b = "BM";
  Put32LE(b, clamped(offset + dataBytes));
  Put32LE(b, 0);
  Put32LE(b, offset);
  Put32LE(b, 40);
  Put32LE(b, static_cast<std::uint32_t>(width));
  Put32LE(b, static_cast<std::uint32_t>(height));
  Put16LE(b, 1);
  Put16LE(b, bits);
  Put32LE(b, compression);
  Put32LE(b, clamped(dataBytes));
  Put32LE(b, 2835);
  Put32LE(b, 2835);
  Put32LE(b, colours);
  Put32LE(b, 0);
  return b;
}

}  // namespace hostile

// A progressive 4:4:4 colour JPEG of width x height whose picture data are
// nothing but runs of empty blocks: each scan is one component's AC
// coefficients 1 to 63, a run of up to 32767 blocks in about two bytes, so
// the file stays a few kilobytes however large the picture, while every scan
// is a pass over a third of its blocks.  The scans take the components in
// turn.  With refine, the first scan of each component leaves its lowest bit
// to the later ones, which are refinement scans: each of those looks at all
// 63 coefficients of every block it passes.  It decodes to a grey picture.
inline std::string EmptyBlocksJpeg(int width, int height, int scans, bool refine = false) {
  using namespace hostile;
  std::string b = "\xFF\xD8";
  b += "\xFF\xDB";  // one quantization table of ones
  Put16BE(b, 67);
  b += '\0';
  b.append(64, '\x01');
  b += "\xFF\xC2";  // progressive frame
  Put16BE(b, 8 + 3 * 3);
  b += '\x08';
  Put16BE(b, static_cast<unsigned>(height));
  Put16BE(b, static_cast<unsigned>(width));
  b += '\x03';
  for (int c = 1; c <= 3; ++c) b += std::string{static_cast<char>(c), '\x11', '\0'};
  // AC table 0: the end-of-band runs EOB0 to EOB14 (symbols 0x00, 0x10 ...
  // 0xE0), four bits each, so that EOBr has the code r.
  b += "\xFF\xC4";
  Put16BE(b, 2 + 1 + 16 + 15);
  b += '\x10';
  for (int length = 1; length <= 16; ++length) b += static_cast<char>(length == 4 ? 15 : 0);
  for (int r = 0; r < 15; ++r) b += static_cast<char>(r << 4);
  const std::int64_t blocks = std::int64_t{(width + 7) / 8} * ((height + 7) / 8);
  for (int scan = 0; scan < scans; ++scan) {
    const int component = scan % 3 + 1;
    const bool first = scan < 3;
    b += "\xFF\xDA";
    Put16BE(b, 2 + 1 + 2 + 3);
    b += '\x01';
    b += static_cast<char>(component);
    b += '\0';  // DC table 0 (unused), AC table 0
    b += '\x01';
    b += '\x3F';
    // Ah, Al: the first scan of a component, or a refinement of bit 0.
    b += static_cast<char>(!refine ? 0x00 : first ? 0x01 : 0x10);
    BitWriter bits;
    for (std::int64_t left = blocks; left > 0;) {
      const std::int64_t run = std::min<std::int64_t>(left, 32767);
      int r = 0;
      while (r < 14 && (std::int64_t{2} << r) <= run) ++r;
      bits.Put(static_cast<std::uint32_t>(r), 4);
      bits.Put(static_cast<std::uint32_t>(run - (std::int64_t{1} << r)), r);
      left -= run;
    }
    b += bits.Finish();
  }
  b += "\xFF\xD9";
  return b;
}

// A flat grey picture of width x height as a progressive JPEG with the
// encoder's usual scans and full colour resolution (4:4:4), as a careful
// encoder writes it: a few bytes per thousand blocks, and a decoder must keep
// the coefficients of every block (6 bytes a pixel) until the last scan.
inline std::string FlatProgressiveJpeg(int width, int height) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr error;
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  unsigned char* data = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &data, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  for (int c = 0; c < 3; ++c)
    cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
  jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::string row(static_cast<std::size_t>(width) * 3, '\x80');
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW line = reinterpret_cast<JSAMPROW>(row.data());
    jpeg_write_scanlines(&cinfo, &line, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::free(data);
  return bytes;
}

// A GIF of width x height pixels of one colour, compressed as a GIF encoder
// does: the codes stand for ever longer runs, so that a few kilobytes hold
// millions of pixels.
inline std::string FlatGif(int width, int height) {
  using namespace hostile;
  std::string b = "GIF89a";
  Put16LE(b, static_cast<unsigned>(width));
  Put16LE(b, static_cast<unsigned>(height));
  b += "\x81";  // a global table of 4 colours
  b += '\0';
  b += '\0';
  b += std::string("\xFF\x00\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF", 12);
  b += '\x2C';
  Put16LE(b, 0);
  Put16LE(b, 0);
  Put16LE(b, static_cast<unsigned>(width));
  Put16LE(b, static_cast<unsigned>(height));
  b += '\0';
  const int minimum = 2, clear = 1 << minimum, end = clear + 1;
  std::string data;
  std::uint32_t bits = 0;
  int used = 0, size = minimum + 1, next = end + 1;
  auto putCode = [&](int code) {
    bits |= static_cast<std::uint32_t>(code) << used;
    for (used += size; used >= 8; used -= 8, bits >>= 8) data += static_cast<char>(bits & 0xFF);
  };
  std::unordered_map<int, int> table;  // prefix code * 256 + pixel -> code
  putCode(clear);
  int prefix = 0;  // every pixel is colour 0
  for (std::int64_t left = std::int64_t{width} * height - 1; left > 0; --left) {
    const auto found = table.find(prefix * 256);
    if (found != table.end()) {
      prefix = found->second;
      continue;
    }
    putCode(prefix);
    if (next < 4096) {
      table[prefix * 256] = next++;
      if (next > (1 << size) && size < 12) ++size;
    } else {
      putCode(clear);
      table.clear();
      size = minimum + 1;
      next = end + 1;
    }
    prefix = 0;
  }
  putCode(prefix);
  putCode(end);
  if (used > 0) data += static_cast<char>(bits & 0xFF);
  b += static_cast<char>(minimum);
  for (std::size_t at = 0; at < data.size(); at += 255) {
    const std::size_t n = std::min<std::size_t>(255, data.size() - at);
    b += static_cast<char>(n);
    b.append(data, at, n);
  }
  b += '\0';
  b += '\x3B';
  return b;
}

// A run-length compressed 8-bit BMP of one colour: a few bytes a row, however
// wide, so a small file holds a picture of millions of pixels.  padTo adds
// bytes after the picture data until the file has that size.
inline std::string RleBmp(int width, int height, std::size_t padTo = 0) {
  using namespace hostile;
  std::string data;
  for (int y = 0; y < height; ++y) {
    for (int left = width; left > 0; left -= 255) {
      data += static_cast<char>(std::min(left, 255));
      data += '\x01';
    }
    data += std::string("\x00\x00", 2);  // end of line
  }
  data += std::string("\x00\x01", 2);  // end of picture
  std::string b = BmpHeaders(width, height, 8, 1 /* BI_RLE8 */, 256, data.size());
  for (int i = 0; i < 256; ++i) Put32LE(b, i == 1 ? 0x00FF0000u : 0u);
  b += data;
  if (b.size() < padTo) b.resize(padTo, '\0');
  return b;
}

// A file of the given size that holds head and then only a hole.
inline bool SparseFile(const std::string& path, const std::string& head, std::int64_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, head.data(), head.size()) == static_cast<ssize_t>(head.size()) &&
            ::ftruncate(fd, static_cast<off_t>(size)) == 0;
  return ::close(fd) == 0 && ok;
}

// The header of an uncompressed 32-bit BMP of width x height, in a file of
// the size that picture needs: all of it after the header is a hole, which
// takes no room on the disk.  False when the file cannot be made.
inline bool SparseBmp(const std::string& path, int width, int height) {
  using namespace hostile;
  const std::uint64_t data =
      std::uint64_t{static_cast<unsigned>(width)} * static_cast<unsigned>(height) * 4;
  const std::string b = BmpHeaders(width, height, 32, 0 /* BI_RGB */, 0, data);
  return SparseFile(path, b, static_cast<std::int64_t>(b.size() + data));
}

}  // namespace glimmerand::test
