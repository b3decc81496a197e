// Picture files made to hurt the readers: huge claimed sizes in small files,
// progressive JPEG files of endless scans, other formats under a picture
// extension.
#include "Jpeg.h"
#include "NViewLib.h"
#include "PictureLimits.h"
#include "PictureSamples.h"
#include "SysUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>  // jerror.h needs it
#include <jerror.h>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

struct Loaded {
  NViewBitmapHandle Handle;
  explicit Loaded(const std::string& fileName) : Handle(NViewLibLoad(fileName, 0)) {}
  ~Loaded() { NViewLibFree(Handle); }
};

void Put16(std::string& b, unsigned v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>(v >> 8 & 0xFF);
}
void Put32(std::string& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A run-length compressed 8-bit BMP of one colour: a few bytes a row, however
// wide, so a small file holds a picture of millions of pixels.  padTo adds
// bytes after the picture data until the file has that size.
std::string RleBmp(int width, int height, std::size_t padTo = 0) {
  std::string data;
  for (int y = 0; y < height; ++y) {
    for (int left = width; left > 0; left -= 255) {
      data += static_cast<char>(std::min(left, 255));
      data += '\x01';
    }
    data += std::string("\x00\x00", 2);  // end of line
  }
  data += std::string("\x00\x01", 2);  // end of picture
  std::string b = "BM";
  const std::uint32_t offset = 14 + 40 + 256 * 4;
  Put32(b, static_cast<std::uint32_t>(offset + data.size()));
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, 40);
  Put32(b, static_cast<std::uint32_t>(width));
  Put32(b, static_cast<std::uint32_t>(height));
  Put16(b, 1);
  Put16(b, 8);
  Put32(b, 1);  // BI_RLE8
  Put32(b, static_cast<std::uint32_t>(data.size()));
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, 256);
  Put32(b, 0);
  for (int i = 0; i < 256; ++i) Put32(b, i == 1 ? 0x00FF0000u : 0u);
  b += data;
  if (b.size() < padTo) b.resize(padTo, '\0');
  return b;
}

// The JPEG error that a libjpeg message code raises.
std::string JpegError(int code) { return msg::JpegError(code); }

std::string JpegErrorOf(const std::string& path) {
  try {
    DecodeJpegFile(path);
  } catch (const EJPEG& e) {
    return e.GetMessage();
  }
  return "decoded";
}

}  // namespace

TEST(PictureLimits, TheBudgetGrowsWithTheFileFromItsFloorToTheCap) {
  struct Case {
    TPixelBudgetRule Rule;
    std::int64_t Bytes, Pixels;
  } cases[] = {
      {JpegPixelBudget, -1, 1 << 25},
      {JpegPixelBudget, 0, 1 << 25},
      {JpegPixelBudget, (1 << 20) - 1, 1 << 25},
      {JpegPixelBudget, 1 << 20, 1 << 25},
      {JpegPixelBudget, 3 << 20, std::int64_t{3} << 25},
      {JpegPixelBudget, 4 << 20, MaxPicturePixels},
      {JpegPixelBudget, std::int64_t{1} << 62, MaxPicturePixels},
      {LibraryPixelBudget, 100, 1 << 24},
      {LibraryPixelBudget, (1 << 20) - 1, 1 << 24},
      {LibraryPixelBudget, 2 << 20, 1 << 25},
      {LibraryPixelBudget, 8 << 20, MaxPicturePixels},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PixelBudget(c.Rule, c.Bytes), c.Pixels) << c.Bytes << " bytes";
}

TEST(HostilePictures, ASmallLibraryFileDecodesToNoMoreThanItsBudget) {
  TempDir dir;
  // 4096 x 4096 = 2^24 pixels in 120 KB: just the budget of a small file.
  const std::string fits = dir.File("fits.rle");
  WriteWholeFile(fits, RleBmp(4096, 4096));
  ASSERT_LT(ReadWholeFile(fits).size(), 1u << 20);
  {
    Loaded picture(fits);
    ASSERT_NE(picture.Handle, nullptr);
    EXPECT_EQ(picture.Handle->Width, 4096);
    EXPECT_EQ(picture.Handle->Height, 4096);
  }
  // One column more is more than a file below 1 MB may decode to.
  const std::string over = dir.File("over.rle");
  WriteWholeFile(over, RleBmp(4097, 4096));
  EXPECT_EQ(Loaded(over).Handle, nullptr);
  // The same picture in a file of 1.1 MB is within that file's budget.
  const std::string larger = dir.File("larger.bmp");
  WriteWholeFile(larger, RleBmp(4097, 4096, 1100 * 1024));
  Loaded picture(larger);
  ASSERT_NE(picture.Handle, nullptr);
  EXPECT_EQ(picture.Handle->Width, 4097);
}

TEST(HostilePictures, OtherFormatsUnderTheTgaExtensionDecodeToNothing) {
  // TGA has no signature, so a .tga file goes to that coder whatever it
  // holds; the image library must not let the content pick another one.
  TempDir dir;
  const std::string png = dir.File("png.tga");
  ASSERT_TRUE(TwoColourPicture(8, 8).save(QString::fromStdString(png), "PNG"));
  const std::string ps = dir.File("ps.tga");
  WriteWholeFile(ps, "%!PS\n0 0 moveto 100 100 lineto stroke showpage\n");
  const std::string wmf = dir.File("wmf.tga");
  WriteWholeFile(wmf, Bytes("D7 CD C6 9A 00 00 00 00 00 00 10 00 10 00 60 00 00 00 00 00 00 00"));
  for (const std::string& path : {png, ps, wmf}) EXPECT_EQ(Loaded(path).Handle, nullptr) << path;
  // A real TGA still decodes.
  const std::string tga = dir.File("real.tga");
  ASSERT_TRUE(WriteSample(TwoColourPicture(8, 8), tga, "tga"));
  EXPECT_NE(Loaded(tga).Handle, nullptr);
}

TEST(HostilePictures, AJpegClaimingMorePixelsThanItsSizeAllowsIsRefusedAtItsHeader) {
  TempDir dir;
  std::string bytes = ReadWholeFile([&] {
    const std::string path = dir.File("small.jpg");
    EncodeJpegFile(TwoColourPicture(16, 16), path);
    return path;
  }());
  const auto sof = bytes.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  // 6000 x 6000 = 36 million pixels, more than a file below 1 MB decodes to.
  bytes[sof + 5] = '\x17';
  bytes[sof + 6] = '\x70';
  bytes[sof + 7] = '\x17';
  bytes[sof + 8] = '\x70';
  const std::string small = dir.File("claims.jpg");
  WriteWholeFile(small, bytes);
  EXPECT_EQ(JpegErrorOf(small), JpegError(JERR_IMAGE_TOO_BIG));
  // Comments make the file 1.2 MB: the claim is then within its budget, and
  // the decode fails only where the picture data ends.
  std::string padded = bytes.substr(0, 2);
  const std::string comment = "\xFF\xFE\xFF\xFF" + std::string(0xFFFF - 2, 'c');
  for (int i = 0; i < 20; ++i) padded += comment;
  padded += bytes.substr(2);
  const std::string large = dir.File("large.jpg");
  WriteWholeFile(large, padded);
  const std::string error = JpegErrorOf(large);
  EXPECT_NE(error, JpegError(JERR_IMAGE_TOO_BIG));
  EXPECT_NE(error, "decoded");
}

TEST(HostilePictures, AProgressiveJpegOfTooManyScansIsAnError) {
  TempDir dir;
  const std::string progressive = dir.File("progressive.jpg");
  ASSERT_TRUE(WriteSample(TwoColourPicture(64, 48), progressive, "jpeg", {"-interlace", "line"}));
  const std::string bytes = ReadWholeFile(progressive);
  // Its last scan repeated: a few bytes each, a pass over the picture each.
  const std::size_t lastScan = bytes.rfind("\xFF\xDA");
  ASSERT_NE(lastScan, std::string::npos);
  ASSERT_EQ(bytes.substr(bytes.size() - 2), "\xFF\xD9");
  const std::string scan = bytes.substr(lastScan, bytes.size() - 2 - lastScan);
  auto withScans = [&](int extra) {
    std::string b = bytes.substr(0, bytes.size() - 2);
    for (int i = 0; i < extra; ++i) b += scan;
    return b + "\xFF\xD9";
  };
  const std::string some = dir.File("some.jpg"), many = dir.File("many.jpg");
  WriteWholeFile(some, withScans(400));
  WriteWholeFile(many, withScans(600));
  EXPECT_EQ(JpegErrorOf(some), "decoded");
  EXPECT_EQ(JpegErrorOf(many), JpegError(JERR_BAD_PROGRESSION));
}
