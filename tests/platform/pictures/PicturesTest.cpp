/*
 * Exercises the picture code from three sides: files decoded by the image library, bitmaps and the
 * JPEG codec, and the control that paints them. Most tests write a sample into a temporary
 * directory, sometimes damage its bytes at a known offset, decode it, and compare sizes and a few
 * pixels near opposite corners with SampleRed and SampleBlue. Bitmap and control tests skip the
 * disk: SetFromPicture builds a handle in memory and gives it to a TBitmap. The JPEG tests share a
 * fixture that records what each decode reports, so they can check the scale used as well as the
 * image.
 */
#include "Graphics.h"
#include "ImageControl.h"
#include "Jpeg.h"
#include "NViewLib.h"
#include "PictureSamples.h"
#include "Streams.h"
#include "SysUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QPixmap>

#include <sys/stat.h>

#include <cstring>
#include <memory>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

// A decoded picture of the image library, released with the test.
struct Decoded {
  // Null when nothing was decoded. Pixel does not check for that, so a test asserts the handle
  // before it reads pixels. One object owns the handle; a copy would release it a second time.
  NViewBitmapHandle Handle;
  explicit Decoded(const std::string& fileName) : Handle(NViewLibLoad(fileName, 0)) {}
  // Runs for a null handle too, as in the tests that expect no picture.
  ~Decoded() { NViewLibFree(Handle); }
  QRgb Pixel(int x, int y) const {
    // Four bytes a pixel in the order blue, green, red, alpha, with rows BytesPerLine apart; qRgba
    // wants red first, hence p[2].
    const unsigned char* p = Handle->Bits + y * Handle->BytesPerLine + x * 4;
    return qRgba(p[2], p[1], p[0], p[3]);
  }
};

// Gives the bitmap the picture in the image library's handle form.
void SetFromPicture(TBitmap& bitmap, const QImage& picture) {
  // On a little-endian machine ARGB32 lies in memory as blue, green, red, alpha, the order that
  // Decoded::Pixel reads.
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
  // The structure and its pixels are two separate malloc blocks. Neither is freed here, as both go
  // to the bitmap through SetHandle.
  auto* handle = static_cast<NViewBitmap*>(std::malloc(sizeof(NViewBitmap)));
  handle->Width = argb.width();
  handle->Height = argb.height();
  // Rows have no padding: a 20 x 10 picture takes 80 bytes a row and 800 in all, which is also
  // QImage's size for 32-bit pixels.
  handle->BytesPerLine = argb.width() * 4;
  handle->Bits = static_cast<unsigned char*>(std::malloc(argb.sizeInBytes()));
  for (int y = 0; y < argb.height(); ++y)
    std::memcpy(handle->Bits + y * handle->BytesPerLine, argb.constScanLine(y),
                handle->BytesPerLine);
  bitmap.SetHandle(handle);
}

// What a libjpeg error message code becomes.
std::string JpegErrorText(const EJPEG& e) { return e.GetMessage(); }

}  // namespace

// ---- The image library -----------------------------------------------------

TEST(ImageLibrary, LiesBesideTheExecutable) {
  std::string path = NViewLibPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(ExtractFileName(path), "NViewLib.Dll");
}

// One sample file and how to write it. Name is the file's name in the temporary directory and
// also, with its punctuation replaced, the name of the test, so names must still differ after that
// replacement.
struct FormatCase {
  const char* Name;
  const char* Coder;
  QStringList Options;
  int Tolerance;  // lossy formats
  // Has a default so that a case may leave it out; the run-length case sets it to get a picture of
  // more than two colours.
  bool ManyColours = false;
};

class ImageLibraryFormat : public ::testing::TestWithParam<FormatCase> {};

// Writes the sample with the case's coder, then decodes it by path alone. Width and height differ,
// so swapped sides would show. Both probes lie two pixels in from a corner: 64 - 1 - 2 = 61 and 48
// - 1 - 2 = 45.
TEST_P(ImageLibraryFormat, DecodesTheWholePictureAtItsOwnSize) {
  const FormatCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.File(c.Name);
  const QImage picture = c.ManyColours ? ManyColourPicture(64, 48) : TwoColourPicture(64, 48);
  ASSERT_TRUE(WriteSample(picture, path, c.Coder, c.Options)) << c.Name;
  Decoded d(path);
  ASSERT_NE(d.Handle, nullptr) << c.Name;
  EXPECT_EQ(d.Handle->Width, 64);
  EXPECT_EQ(d.Handle->Height, 48);
  // Top-left and bottom-right corners: the rows are not upside down and the
  // colours are in their places.
  EXPECT_TRUE(Near(d.Pixel(2, 2), SampleRed, c.Tolerance)) << std::hex << d.Pixel(2, 2);
  EXPECT_TRUE(Near(d.Pixel(61, 45), SampleBlue, c.Tolerance)) << std::hex << d.Pixel(61, 45);
  // Formats without transparency must still come out opaque, not with alpha left at 0.
  EXPECT_EQ(qAlpha(d.Pixel(61, 45)), 255);
}

INSTANTIATE_TEST_SUITE_P(
    EveryFormat, ImageLibraryFormat,
    ::testing::Values(FormatCase{"a.bmp", "bmp", {}, 0},
                      FormatCase{"b.rle", "bmp3", {"-colors", "256", "-compress", "RLE"}, 0, true},
                      FormatCase{"c.dib", "dib", {}, 0}, FormatCase{"d.gif", "gif", {}, 0},
                      FormatCase{"e.tga", "tga", {}, 0}, FormatCase{"f.pcx", "pcx", {}, 0},
                      FormatCase{"g.jif", "jpeg", {}, 40},
                      // A JPEG whose name says nothing about it is read by content.
                      FormatCase{"photo.jpg.bak", "jpeg", {}, 40}),
    [](const auto& param) {
      // GoogleTest takes only letters, digits and underscores in these names, so "photo.jpg.bak"
      // becomes "photo_jpg_bak". The cast matters because isalnum is undefined for negative char
      // values.
      std::string name = param.param.Name;
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// Guards the "b.rle" case above: were the sample written uncompressed, that case would pass
// without ever decoding run lengths.
TEST(ImageLibrary, RleSampleIsReallyRunLengthCompressed) {
  TempDir dir;
  const std::string path = dir.File("b.rle");
  ASSERT_TRUE(
      WriteSample(ManyColourPicture(64, 48), path, "bmp3", {"-colors", "256", "-compress", "RLE"}));
  const std::string bytes = ReadWholeFile(path);
  // The field takes bytes 30 to 33: 14 bytes of file header plus 16 into the information header.
  // It is little-endian, so its low byte comes first.
  ASSERT_GE(bytes.size(), 34u);
  // The compression field of the information header: 1, 8-bit run lengths.
  EXPECT_EQ(static_cast<unsigned char>(bytes[30]), 1);
}

// Bad input of every kind, for every format: nothing decoded, never a crash.
TEST(ImageLibrary, BadInputDecodesToNothing) {
  TempDir dir;
  for (const auto& [ext, coder] : EveryFormat) {
    SCOPED_TRACE(ext);
    const BadSamples bad = MakeBadSamples(dir.Path(), ext, coder);
    // The header-only and unreadable samples are made from the good file, so without it they would
    // prove nothing.
    ASSERT_FALSE(bad.Good.empty());
    const std::string header = dir.File("header" + ext);
    WriteWholeFile(header, ReadWholeFile(bad.Good).substr(0, 20));
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", bad.Truncated}, {"header only", header},  {"zero bytes", bad.Empty},
        {"directory", bad.Folder},    {"named pipe", bad.Pipe}, {"missing", bad.Missing}};
    for (const auto& [what, path] : cases) EXPECT_EQ(Decoded(path).Handle, nullptr) << what;
    // Comes last, because the good file has to be readable while the header sample is cut from it.
    // Effective is asserted since a file that could still be read would decode.
    UnreadableFile unreadable(bad.Good);
    ASSERT_TRUE(unreadable.Effective());
    EXPECT_EQ(Decoded(bad.Good).Handle, nullptr) << "unreadable";
  }
}

TEST(ImageLibrary, CorruptBodyDecodesToNothingOrToThePictureSize) {
  // Damage in the middle of the pixel data: either nothing or a picture of the
  // size the header gives, never anything else.
  TempDir dir;
  for (const char* coder : {"gif", "pcx", "bmp3"}) {
    SCOPED_TRACE(coder);
    const std::string path = dir.File(std::string("x.") + coder);
    ASSERT_TRUE(WriteSample(TwoColourPicture(64, 48), path, coder, {"-compress", "RLE"}));
    std::string bytes = ReadWholeFile(path);
    // Overwrites every seventh byte from the middle on and spares the last four. In a file of 100
    // bytes that is 50, 57 and so on up to 92. The headers in the first half stay as they were.
    for (std::size_t i = bytes.size() / 2; i < bytes.size() - 4; i += 7)
      bytes[i] = static_cast<char>(0xFF);
    WriteWholeFile(path, bytes);
    Decoded d(path);
    // No picture is a valid outcome here, so a null handle passes without further checks.
    if (d.Handle) {
      EXPECT_EQ(d.Handle->Width, 64);
      EXPECT_EQ(d.Handle->Height, 48);
    }
  }
}

TEST(ImageLibrary, UnsupportedFormatsDecodeToNothing) {
  TempDir dir;
  // A picture format the program does not offer, and a script for a delegate program.
  const std::string png = dir.File("a.png");
  // The PNG is sound and tiny, so a refusal can only be due to its format, not to damage or size.
  ASSERT_TRUE(TwoColourPicture(8, 8).save(QString::fromStdString(png), "PNG"));
  EXPECT_EQ(Decoded(png).Handle, nullptr);
  const std::string ps = dir.File("a.ps");
  WriteWholeFile(ps, "%!PS\n0 0 moveto 100 100 lineto stroke showpage\n");
  EXPECT_EQ(Decoded(ps).Handle, nullptr);
  // A name in the library's "format:file" form is a plain file name here.
  EXPECT_EQ(Decoded("png:" + png).Handle, nullptr);
}

TEST(ImageLibrary, EnormousClaimedSizeDecodesToNothing) {
  TempDir dir;
  // A 100-byte BMP whose header claims 60000 x 60000 pixels of 24 bits.
  std::string bmp = Bytes(
      "42 4D 64 00 00 00 00 00 00 00 36 00 00 00 28 00 00 00"
      " 60 EA 00 00 60 EA 00 00 01 00 18 00 00 00 00 00 00 00 00 00"
      " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  // Pads the 54 header bytes to the 100 that the size field (0x64) states. The claimed pixels
  // would need 60000 x 60000 x 3 bytes, about 10.8 GB.
  bmp.resize(100, '\x7F');
  const std::string path = dir.File("huge.bmp");
  WriteWholeFile(path, bmp);
  EXPECT_EQ(Decoded(path).Handle, nullptr);
  // The same claim in a TGA header.
  std::string tga = Bytes("00 00 02 00 00 00 00 00 00 00 00 00 60 EA 60 EA 18 00");
  // The header is 18 bytes, with width and height as 16-bit little-endian fields: 60 EA is 0xEA60,
  // or 60000.
  tga.resize(100, '\x7F');
  const std::string tgaPath = dir.File("huge.tga");
  WriteWholeFile(tgaPath, tga);
  EXPECT_EQ(Decoded(tgaPath).Handle, nullptr);
}

TEST(ImageLibrary, AnsiFileNamesAreConvertedToNativeNames) {
  TempDir dir;
  // "Café.bmp" in Windows-1252; the file on disk has the UTF-8 name.
  const std::string ansi = dir.File("Caf\xE9.bmp");
  // Only the writing goes through NativeFileName. The load below gets the Windows-1252 name, so it
  // succeeds only if the library converts the name itself.
  ASSERT_TRUE(WriteSample(TwoColourPicture(10, 10), NativeFileName(ansi), "bmp"));
  Decoded d(ansi);
  ASSERT_NE(d.Handle, nullptr);
  EXPECT_EQ(d.Handle->Width, 10);
}

// ---- Bitmaps ------------------------------------------------------------------

TEST(Bitmap, SizeSetInTwoStepsAndFilled) {
  TBitmap bitmap;
  // With one side still 0 the bitmap is empty but remembers the other side, so the sides can be
  // set in either order without losing one.
  bitmap.SetHeight(50);
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.Height(), 50);
  EXPECT_TRUE(bitmap.Empty());
  bitmap.SetWidth(60);
  ASSERT_EQ(bitmap.Width(), 60);
  ASSERT_EQ(bitmap.Height(), 50);
  // The colour holds red in its low byte: 0xF0FBFF is red 255, green 251, blue 240, the reverse of
  // the order in a QRgb.
  bitmap.Canvas().BrushColor = 0xF0FBFF;
  // Right and bottom are exclusive, so (59, 49) is the last pixel filled.
  bitmap.Canvas().FillRect({0, 0, 60, 50});
  EXPECT_EQ(bitmap.Pixel(59, 49), qRgb(255, 251, 240));
  bitmap.SetWidth(70);  // grows; the old pixels stay
  EXPECT_EQ(bitmap.Pixel(59, 49), qRgb(255, 251, 240));
  // The columns added by growing are white, not the brush colour.
  EXPECT_EQ(bitmap.Pixel(69, 49), qRgb(255, 255, 255));
}

TEST(Bitmap, NegativeOrHugeSizesLeaveAnEmptyBitmap) {
  TBitmap bitmap;
  // A negative side counts as 0 and the other side is kept. The oversized request below differs:
  // it leaves both sides at 0.
  bitmap.SetSize(-10, 20);
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.Height(), 20);
  bitmap.Canvas().FillRect({0, 0, 10, 10});  // nothing to draw on, no crash
  bitmap.SetSize(100000, 100000);
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.Height(), 0);
}

TEST(Bitmap, StretchDrawAveragesWhenReducing) {
  // A fine black and white checkerboard reduces to grey, not to one of its colours.
  QImage board(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      board.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
  TBitmap target;
  target.SetSize(10, 10);
  // Black rather than the white of a new bitmap, so that the checks outside the rectangle have a
  // known colour to find.
  target.Canvas().BrushColor = clBlack;
  target.Canvas().FillRect({0, 0, 10, 10});
  TBitmap boardBitmap;
  SetFromPicture(boardBitmap, board);
  ASSERT_EQ(boardBitmap.Width(), 64);
  // The target is 4 x 4, so each of its pixels stands for 16 x 16 of the board: 128 black and 128
  // white, on average 127.5. Picking single source pixels would give 0 or 255 and fail.
  target.Canvas().StretchDraw({2, 2, 6, 6}, boardBitmap);
  const QRgb grey = target.Pixel(3, 3);
  EXPECT_TRUE(Near(grey, qRgb(128, 128, 128), 12)) << std::hex << grey;
  EXPECT_EQ(target.Pixel(1, 1), qRgb(0, 0, 0));  // outside the rectangle untouched
  EXPECT_EQ(target.Pixel(6, 6), qRgb(0, 0, 0));
}

TEST(Bitmap, AGraphicStretchedBeforehandDrawsAsTheGraphicItself) {
  // A picture of many colours with transparent parts, drawn over a grey bitmap.
  QImage picture(97, 61, QImage::Format_ARGB32);
  // Every third diagonal has alpha 90 and the rest is opaque, so both scaling and blending affect
  // the result.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      picture.setPixel(x, y,
                       qRgba(x * 7 % 256, y * 11 % 256, (x * y) % 256, (x + y) % 3 ? 255 : 90));
  TBitmap source;
  SetFromPicture(source, picture);
  const struct {
    const char* What;
    TRect Rect;
  } cases[] = {
      {"reduced", {3, 2, 43, 32}}, {"enlarged", {1, 1, 150, 100}}, {"same size", {0, 4, 97, 65}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // Scaled to exactly the rectangle's size, 40 x 30 in the first case, so that drawing it into
    // the same rectangle needs no second scaling.
    const std::unique_ptr<TGraphic> stretched =
        StretchedGraphic(source, c.Rect.Width(), c.Rect.Height());
    ASSERT_NE(stretched, nullptr);
    EXPECT_EQ(stretched->Width(), c.Rect.Width());
    EXPECT_EQ(stretched->Height(), c.Rect.Height());
    // Both targets start with the same grey, because the translucent pixels mix with what lies
    // beneath them.
    TBitmap direct, beforehand;
    for (TBitmap* target : {&direct, &beforehand}) {
      target->SetSize(160, 110);
      target->Canvas().BrushColor = 0x808080;  // grey
      target->Canvas().FillRect({0, 0, 160, 110});
    }
    direct.Canvas().StretchDraw(c.Rect, source);
    beforehand.Canvas().StretchDraw(c.Rect, *stretched);
    // Compared without tolerance: scaling ahead of time must not change a single pixel.
    EXPECT_TRUE(direct.Pixels() == beforehand.Pixels());
    // Keeps the comparison from passing when nothing was drawn. (159, 109) lies outside all three
    // rectangles and is still grey, while the other pixel is inside the one drawn.
    EXPECT_NE(direct.Pixel(c.Rect.Left + 1, c.Rect.Top + 1), beforehand.Pixel(159, 109));
  }
}

TEST(Bitmap, ZeroHandleLeavesAnEmptyBitmap) {
  TBitmap bitmap;
  // Gives the bitmap a size first, so that the zeros below come from the null handle and not from
  // a new bitmap.
  bitmap.SetSize(5, 5);
  bitmap.SetHandle(nullptr);
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.Height(), 0);
}

// ---- JPEG codec ---------------------------------------------------------------

class JpegCodec : public ::testing::Test {
protected:
  TempDir Dir;
  // Grows with each decode of the test; a test that loops clears it before the decode it wants to
  // count.
  std::vector<TJpegDecodeInfo> Decodes;
  void SetUp() override {
    // The callback captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed; a later decode would otherwise call into a dead object.
    SetJpegDecodeObserver([this](const TJpegDecodeInfo& info) { Decodes.push_back(info); });
  }
  void TearDown() override { SetJpegDecodeObserver(nullptr); }
  // Encodes a two-colour picture and returns its path. Using a name again replaces the earlier
  // file, as the loop over cover sizes does.
  std::string Photo(const std::string& name, int width, int height) {
    const std::string path = Dir.File(name);
    EncodeJpegFile(TwoColourPicture(width, height), path);
    return path;
  }
};

TEST_F(JpegCodec, FullSizeDecodeKeepsPictureAndColours) {
  const std::string path = Photo("a.jpg", 64, 48);
  QImage image = DecodeJpegFile(path);
  ASSERT_EQ(image.size(), QSize(64, 48));
  EXPECT_TRUE(Near(image.pixel(2, 2), SampleRed, 40));
  EXPECT_TRUE(Near(image.pixel(61, 45), SampleBlue, 40));
  ASSERT_EQ(Decodes.size(), 1u);
  EXPECT_EQ(Decodes[0].OutputWidth, 64);
}

TEST_F(JpegCodec, CoverDecodeUsesTheSmallestScaleThatCovers) {
  struct Case {
    int W, H, CoverW, CoverH, OutW, OutH;
  };
  // The decoder scales by N/8 and rounds each side up. The expected size is that of the smallest N
  // from 1 to 8 whose width and height both reach the cover size. For 800 x 600 to cover 500 x 10,
  // 4/8 gives only 400 across, so 5/8 is used. For 17 x 9, 1/8 gives 2.125 and 1.125, hence 3 x 2.
  const Case cases[] = {
      {4000, 3000, 40, 40, 500, 375},  // 1/8 covers
      {800, 600, 150, 80, 200, 150},   // 2/8: 1/8 gives 100 x 75
      {800, 600, 500, 10, 500, 375},   // 5/8
      {100, 100, 101, 101, 100, 100},  // nothing covers: full size
      {1000, 500, 40, 40, 125, 63},    // rounds up
      {17, 9, 1, 1, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H) + " to " +
                 std::to_string(c.CoverW) + "x" + std::to_string(c.CoverH));
    const std::string path = Photo("p.jpg", c.W, c.H);
    Decodes.clear();
    QImage image = DecodeJpegFileToCover(path, c.CoverW, c.CoverH);
    EXPECT_EQ(image.width(), c.OutW);
    EXPECT_EQ(image.height(), c.OutH);
    ASSERT_EQ(Decodes.size(), 1u);
    EXPECT_EQ(Decodes[0].ImageWidth, c.W);
    // Shows that the reduction happened inside the decoder, not by scaling a full-size image
    // afterwards.
    EXPECT_EQ(Decodes[0].OutputWidth, c.OutW);
  }
}

TEST_F(JpegCodec, EncodesBaselineColourWithDefaultSampling) {
  const std::string path = Photo("a.jpg", 32, 32);
  const std::string bytes = ReadWholeFile(path);
  // Start of frame 0 (baseline), 3 components, Y sampled 2x2 (4:2:0), Cb and Cr 1x1.
  const auto sof = bytes.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  EXPECT_EQ(bytes.find("\xFF\xC2"), std::string::npos);  // not progressive
  // Offsets from the marker: 2 bytes of marker, 2 of length, 1 of precision, 2 each of height and
  // width, then the component count at 9. Each component takes three bytes with its sampling in
  // the middle: 11 for the first, 14 for the second.
  EXPECT_EQ(static_cast<unsigned char>(bytes[sof + 9]), 3);
  EXPECT_EQ(static_cast<unsigned char>(bytes[sof + 11]), 0x22);
  EXPECT_EQ(static_cast<unsigned char>(bytes[sof + 14]), 0x11);
  // Quality 90: the first entry of the luminance table is 16 * 0.2 = 3.
  const auto dqt = bytes.find("\xFF\xDB");
  ASSERT_NE(dqt, std::string::npos);
  // Marker, length and the table's precision and number take five bytes, so the first entry is at
  // 5. Quality 90 scales by 200 - 2 * 90 = 20 percent, and (16 * 20 + 50) / 100 is 3 in whole
  // numbers.
  EXPECT_EQ(static_cast<unsigned char>(bytes[dqt + 5]), 3);
}

TEST_F(JpegCodec, EmptyPictureIsNotEncoded) {
  const std::string path = Dir.File("none.jpg");
  EXPECT_THROW(EncodeJpegFile(QImage(), path), EJPEG);
  // A refused picture must not leave an empty file behind.
  EXPECT_FALSE(FileExists(path));
}

TEST_F(JpegCodec, BadInputRaisesTheJpegOrTheFileError) {
  const std::string good = Photo("good.jpg", 64, 48);
  const std::string bytes = ReadWholeFile(good);
  auto file = [&](const std::string& name, const std::string& content) {
    const std::string path = Dir.File(name);
    WriteWholeFile(path, content);
    return path;
  };
  std::string corrupt = bytes;
  const auto dqt = corrupt.find("\xFF\xDB");
  // Only the marker's second byte changes. The segment's length still holds, so the decoder skips
  // it neatly and finds the tables missing later.
  corrupt[dqt + 1] = '\xFE';  // the quantization tables become a comment
  std::string badFrame = bytes;
  const auto sof = badFrame.find("\xFF\xC0");
  // The segment's length still fits three components, so the count contradicts it.
  badFrame[sof + 9] = '\x07';  // seven components

  struct Case {
    const char* What;
    std::string Path;
  };
  const std::string folder = Dir.File("folder.jpg");
  ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder)));
  const std::string pipe = Dir.File("pipe.jpg");
  // Nobody writes to this pipe, so an ordinary blocking open would wait for ever; the decode has
  // to come back with an error.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const Case jpegErrors[] = {
      {"truncated in the picture data", file("t1.jpg", bytes.substr(0, bytes.size() - 200))},
      {"truncated in the header", file("t2.jpg", bytes.substr(0, 40))},
      {"zero bytes", file("z.jpg", "")},
      {"not a JPEG at all", file("n.jpg", "GIF89a not a jpeg")},
      {"quantization tables missing", file("c.jpg", corrupt)},
      {"corrupt frame header", file("f.jpg", badFrame)},
      {"named pipe", pipe},
  };
  for (const Case& c : jpegErrors) {
    SCOPED_TRACE(c.What);
    // Caught by hand so that the text can be checked as well as the type. rfind with position 0
    // tests whether the text starts with the prefix.
    try {
      DecodeJpegFile(c.Path);
      ADD_FAILURE() << "no error";
    } catch (const EJPEG& e) {
      EXPECT_EQ(JpegErrorText(e).rfind("JPEG error #", 0), 0u) << e.GetMessage();
    }
  }
  // What cannot be opened as a file raises EFOpenError; what opens but holds no sound JPEG raises
  // EJPEG, as in the table above.
  EXPECT_THROW(DecodeJpegFile(folder), EFOpenError);
  EXPECT_THROW(DecodeJpegFile(Dir.File("missing.jpg")), EFOpenError);
  {
    // The inner blocks limit how long each obstacle lasts. The last line decodes the same file
    // once both are gone, which shows that the file itself was never at fault.
    UnreadableFile unreadable(good);
    ASSERT_TRUE(unreadable.Effective());
    EXPECT_THROW(DecodeJpegFile(good), EFOpenError);
  }
  {
    // Held by another part of the program: fails as a sharing violation.
    TFileStream held(good, TFileStream::fmOpenRead);
    EXPECT_THROW(DecodeJpegFile(good), EFOpenError);
  }
  EXPECT_NO_THROW(DecodeJpegFile(good));
}

TEST_F(JpegCodec, EnormousClaimedSizeRaisesInsteadOfAllocating) {
  std::string bytes = ReadWholeFile(Photo("a.jpg", 16, 16));
  const auto sof = bytes.find("\xFF\xC0");
  // Height and width are big-endian here, at offsets 5 and 7. 0xFF00 is 65280, and a square of
  // that side at four bytes a pixel would take about 17 GB.
  bytes[sof + 5] = '\xFF';  // height 65280 + ...
  bytes[sof + 6] = '\x00';
  bytes[sof + 7] = '\xFF';  // width 65280
  bytes[sof + 8] = '\x00';
  const std::string path = Dir.File("huge.jpg");
  WriteWholeFile(path, bytes);
  EXPECT_THROW(DecodeJpegFile(path), EJPEG);
  // Covering a small area, the same claim decodes at 1/8 (8160 x 8160) and
  // then fails where the picture data ends early.
  EXPECT_THROW(DecodeJpegFileToCover(path, 40, 40), EJPEG);
}

TEST_F(JpegCodec, WriteToAMissingDirectoryRaisesTheFileError) {
  TJPEGImage jpeg;
  TBitmap bitmap;
  // Gives the image something to encode, so that the missing directory is the only cause of
  // failure.
  bitmap.SetSize(4, 4);
  jpeg.Assign(bitmap);
  EXPECT_THROW(jpeg.SaveToFile(Dir.File("no/such/dir/a.jpg")), EFCreateError);
}

// ---- Image control ------------------------------------------------------------

TEST(ImageControl, PaintsAtOwnSizeOrStretched) {
  TImage image;
  image.SetBounds(0, 0, 40, 20);
  TBitmap bitmap;
  SetFromPicture(bitmap, TwoColourPicture(20, 10));
  image.Picture().Assign(bitmap);
  ASSERT_NE(dynamic_cast<TBitmap*>(image.Picture().Graphic()), nullptr);
  EXPECT_EQ(image.Picture().Width(), 20);

  // A green background makes the area that the picture does not cover recognisable in the grabbed
  // image.
  image.setAutoFillBackground(true);
  QPalette palette = image.palette();
  palette.setColor(QPalette::Window, Qt::green);
  image.setPalette(palette);

  QImage plain = image.grab().toImage();
  EXPECT_EQ(plain.pixel(2, 2), SampleRed);
  EXPECT_EQ(plain.pixel(17, 8), SampleBlue);
  EXPECT_EQ(plain.pixel(30, 15), qRgb(0, 255, 0));  // beyond the picture

  image.SetStretch(true);
  QImage stretched = image.grab().toImage();
  // Both probes lie below the picture's own 10 rows, where the unstretched control showed green.
  // At double size they fall on its red and blue halves.
  EXPECT_TRUE(Near(stretched.pixel(5, 15), SampleRed, 10));
  EXPECT_TRUE(Near(stretched.pixel(35, 15), SampleBlue, 10));
}

// The stretched picture is scaled once for the control's size; a new size,
// a new picture or drawing into the picture shows at the next paint.
TEST(ImageControl, TheStretchedPictureFollowsItsSizeAndItsChanges) {
  TImage image;
  image.SetBounds(0, 0, 40, 20);
  image.SetStretch(true);
  TBitmap bitmap;
  SetFromPicture(bitmap, TwoColourPicture(20, 10));
  image.Picture().Assign(bitmap);
  QImage drawn = image.grab().toImage();
  // The colours meet at half the width, x = 20. Probes three pixels to either side catch a wrong
  // scale while staying clear of the blended seam.
  EXPECT_TRUE(Near(drawn.pixel(17, 10), SampleRed, 10));
  EXPECT_TRUE(Near(drawn.pixel(23, 10), SampleBlue, 10));
  EXPECT_TRUE(Near(image.grab().toImage().pixel(17, 10), SampleRed, 10)) << "painted again";

  image.SetBounds(0, 0, 80, 20);
  drawn = image.grab().toImage();
  ASSERT_EQ(drawn.width(), 80);
  // At width 80 the seam moves to 40. A picture still scaled for width 40 would have its seam at
  // 20 and not show red here.
  EXPECT_TRUE(Near(drawn.pixel(37, 10), SampleRed, 10));
  EXPECT_TRUE(Near(drawn.pixel(43, 10), SampleBlue, 10));
  EXPECT_TRUE(Near(drawn.pixel(77, 18), SampleBlue, 10));

  // Draws into the control's own bitmap through a reference, without assigning a picture, so the
  // control has to notice the change by itself.
  TBitmap& shown = image.Picture().Bitmap();
  shown.Canvas().BrushColor = 0x00FFFF;  // yellow
  shown.Canvas().FillRect({0, 0, 20, 10});
  EXPECT_TRUE(Near(image.grab().toImage().pixel(77, 18), qRgb(255, 255, 0), 10));

  SetFromPicture(bitmap, TwoColourPicture(4, 4));
  image.Picture().Assign(bitmap);
  // The whole control was yellow before, so red can only come from the new picture.
  EXPECT_TRUE(Near(image.grab().toImage().pixel(5, 10), SampleRed, 10));

  image.SetStretch(false);
  drawn = image.grab().toImage();
  // (3, 3) is the last pixel of the 4 x 4 picture, now at its own size; (5, 3) is already outside
  // it.
  EXPECT_TRUE(Near(drawn.pixel(3, 3), SampleBlue, 10));
  EXPECT_NE(drawn.pixel(5, 3), drawn.pixel(3, 3)) << "beyond the picture at its own size";
}

TEST(ImageControl, HintIsTheTooltipWhileShown) {
  TImage image;
  image.SetHint("C:\\Caf\xE9.jpg");
  // Setting the hint alone shows nothing; the tooltip appears once ShowHint is on, with the
  // Windows-1252 text converted to Unicode.
  EXPECT_TRUE(image.toolTip().isEmpty());
  image.SetShowHint(true);
  EXPECT_EQ(image.toolTip(), QString::fromUtf8("C:\\Café.jpg"));
}
