// Picture files made to hurt the readers: huge claimed sizes in small files,
// progressive JPEG files of endless scans, other formats under a picture
// extension.
#include "HostileSamples.h"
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

// What a decode to cover a thumbnail of 40 x 40 makes of the file.
std::string CoverOutcomeOf(const std::string& path) {
  try {
    const QImage image = DecodeJpegFileToCover(path, 40, 40);
    return "decoded " + std::to_string(image.width()) + " x " + std::to_string(image.height());
  } catch (const EJPEG& e) {
    return e.GetMessage();
  }
}

// The JPEG file with comments after its start marker, so that it has at
// least the given size.
std::string PaddedTo(const std::string& jpeg, std::size_t size) {
  std::string padded = jpeg.substr(0, 2);
  const std::string comment = "\xFF\xFE\xFF\xFF" + std::string(0xFFFF - 2, 'c');
  while (padded.size() + jpeg.size() < size) padded += comment;
  return padded + jpeg.substr(2);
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

TEST(PictureLimits, TheMemoryOfADecodeGrowsWithTheFileFromItsFloorToTheCeiling) {
  struct Case {
    std::int64_t Bytes, Memory;
  } cases[] = {
      {-1, 1 << 28},
      {0, 1 << 28},
      {(1 << 20) - 1, 1 << 28},
      {1 << 20, 1 << 28},
      {3 << 20, std::int64_t{3} << 28},
      {4 << 20, std::int64_t{1} << 30},
      {std::int64_t{1} << 40, std::int64_t{1} << 30},
      {std::int64_t{1} << 62, std::int64_t{1} << 30},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecodeMemoryBudget(c.Bytes), c.Memory) << c.Bytes << " bytes";
}

// A scan of empty blocks costs a few bytes however many blocks it passes; the
// scans together may pass over 2^24 blocks, or 16 per byte of the file, and a
// refinement scan's block counts 8 times (it looks at 63 coefficients).
TEST(HostilePictures, AJpegMayPassOverItsBlocksNoMoreThanItsSizeJustifies) {
  TempDir dir;
  const std::string tooMuch = JpegError(JERR_BAD_PROGRESSION);
  struct Case {
    const char* What;
    std::string Bytes;
    std::string Full, Cover;  // what a decode at full size and to cover a thumbnail give
  } cases[] = {
      {"2048 x 2048, 200 scans: 13 million blocks", EmptyBlocksJpeg(2048, 2048, 200), "decoded",
       "decoded 256 x 256"},
      {"2048 x 2048, 499 scans: 33 million blocks", EmptyBlocksJpeg(2048, 2048, 499), tooMuch,
       tooMuch},
      {"2048 x 2048, 40 scans", EmptyBlocksJpeg(2048, 2048, 40), "decoded", "decoded 256 x 256"},
      {"2048 x 2048, 40 scans, 37 of them refinements", EmptyBlocksJpeg(2048, 2048, 40, true),
       tooMuch, tooMuch},
      {"1472 x 1472, 499 scans: 17 million blocks", EmptyBlocksJpeg(1472, 1472, 499), tooMuch,
       tooMuch},
      {"the same in a file of 1.1 MB", PaddedTo(EmptyBlocksJpeg(1472, 1472, 499), 1100 * 1024),
       "decoded", "decoded 184 x 184"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string path = dir.File("scans.jpg");
    WriteWholeFile(path, c.Bytes);
    EXPECT_EQ(JpegErrorOf(path), c.Full);
    EXPECT_EQ(CoverOutcomeOf(path), c.Cover);
  }
}

// The picture (4 bytes a pixel) and the coefficients that a progressive
// decode keeps (6 bytes a pixel in full colour resolution) together stay
// within 256 MB for a file below 1 MB.
TEST(HostilePictures, AJpegDecodeTakesNoMoreMemoryThanItsSizeJustifies) {
  TempDir dir;
  const std::string tooBig = JpegError(JERR_IMAGE_TOO_BIG);
  struct Case {
    const char* What;
    std::string Bytes;
    std::string Full, Cover;
  } cases[] = {
      // 317 MB in 323 bytes.
      {"5760 x 5760, progressive 4:4:4", EmptyBlocksJpeg(5760, 5760, 3), tooBig,
       "decoded 720 x 720"},
      // 256.3 MB: just over; its coefficients alone fit.
      {"5184 x 5184, progressive 4:4:4", EmptyBlocksJpeg(5184, 5184, 3), tooBig,
       "decoded 648 x 648"},
      // 160 MB.
      {"4096 x 4096, progressive 4:4:4", EmptyBlocksJpeg(4096, 4096, 3), "decoded",
       "decoded 512 x 512"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string path = dir.File("memory.jpg");
    WriteWholeFile(path, c.Bytes);
    ASSERT_LT(c.Bytes.size(), 1000u);
    EXPECT_EQ(JpegErrorOf(path), c.Full);
    EXPECT_EQ(CoverOutcomeOf(path), c.Cover);
  }
}

TEST(HostilePictures, APictureOfMorePixelsThanTheCallerTakesIsRefusedAtItsHeader) {
  TempDir dir;
  const std::string path = dir.File("claims.jpg");
  WriteWholeFile(path, EmptyBlocksJpeg(2049, 2048, 3));
  int decodes = 0;
  SetJpegDecodeObserver([&](const TJpegDecodeInfo&) { ++decodes; });
  std::string error;
  try {
    DecodeJpegFile(path, 2048 * 2048);
  } catch (const EJPEG& e) {
    error = e.GetMessage();
  }
  EXPECT_EQ(error, JpegError(JERR_IMAGE_TOO_BIG));
  EXPECT_EQ(DecodeJpegFile(path, 2049 * 2048).width(), 2049);
  SetJpegDecodeObserver(nullptr);
  EXPECT_EQ(decodes, 1);
}

// The library's decoder holds the file's bytes, its pixel cache and the
// bitmap it hands over: together never more than 1 GiB, whatever the file.
TEST(HostilePictures, ALibraryDecodeStaysWithinTheMemoryCeiling) {
  TempDir dir;
  struct Case {
    const char* What;
    int Width, Height;
    int Decoded;  // width of the bitmap, 0 for nothing
  } cases[] = {
      {"4096 x 4096, a file of 64 MB", 4096, 4096, 4096},
      {"8192 x 8192, a file of 256 MB: the decode would take 1.3 GB", 8192, 8192, 0},
      {"16384 x 16383, a file of 1 GB: not even read", 16384, 16383, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string path = dir.File("sparse.bmp");
    ASSERT_TRUE(SparseBmp(path, c.Width, c.Height));
    {
      Loaded picture(path);
      EXPECT_EQ(picture.Handle ? picture.Handle->Width : 0, c.Decoded);
    }
    ::unlink(path.c_str());
  }
}
