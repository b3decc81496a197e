// Decodes of the image library beside each other (NVIEWLIB_BESIDE_OTHERS):
// several run at once, each gives the bitmap that a decode alone gives, and
// each file is held to its own budgets whatever the others take.
#include "HostileSamples.h"
#include "NViewLib.h"
#include "PictureSamples.h"
#include "SysUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <latch>
#include <string>
#include <thread>
#include <vector>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

// The decoded bitmap as "width x height" and its bytes; "" for nothing.
std::string DecodedBits(const std::string& path, int flags) {
  NViewBitmapHandle bitmap = NViewLibLoad(path, flags);
  if (!bitmap) return std::string();
  std::string bits = std::to_string(bitmap->Width) + " x " + std::to_string(bitmap->Height) + ":";
  for (int y = 0; y < bitmap->Height; ++y)
    bits.append(reinterpret_cast<const char*>(bitmap->Bits) + y * bitmap->BytesPerLine,
                static_cast<std::size_t>(bitmap->Width) * 4);
  NViewLibFree(bitmap);
  return bits;
}

std::string SizeOf(const std::string& bits) { return bits.substr(0, bits.find(':')); }

// Pictures of every format of the library, of two sizes each, and what a
// decode alone makes of each.
struct TCorpus {
  TempDir Dir;
  std::vector<std::string> Files;
  std::vector<std::string> Alone;

  TCorpus() {
    int n = 0;
    for (const auto& [ext, coder] : EveryFormat) {
      const QStringList options =
          ext == ".rle" ? QStringList{"-colors", "256", "-compress", "RLE"} : QStringList{};
      for (const QImage& picture : {ManyColourPicture(203, 97), TwoColourPicture(64, 301)}) {
        const std::string path = Dir.File("p" + std::to_string(n++) + ext);
        if (!WriteSample(picture, path, coder, options)) continue;
        Files.push_back(path);
        Alone.push_back(DecodedBits(path, 0));
      }
    }
  }
};

// Decodes every file of the corpus beside others, from each of threads
// threads at once, rounds times over, each thread starting at another file;
// returns how many decodes gave anything but what the decode alone gives.
int MismatchesBesideOthers(const TCorpus& corpus, int threads, int rounds) {
  std::atomic<int> mismatches{0};
  std::latch start(threads);
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      start.arrive_and_wait();
      const std::size_t n = corpus.Files.size();
      for (int r = 0; r < rounds; ++r)
        for (std::size_t i = 0; i < n; ++i) {
          const std::size_t k = (i + static_cast<std::size_t>(t) * 3) % n;
          if (DecodedBits(corpus.Files[k], NVIEWLIB_BESIDE_OTHERS) != corpus.Alone[k]) ++mismatches;
        }
    });
  for (std::thread& worker : workers) worker.join();
  return mismatches;
}

}  // namespace

TEST(ImageLibraryBesideOthers, DecodesEveryFormatAtOnceAsOneAtATime) {
  const TCorpus corpus;
  ASSERT_EQ(corpus.Files.size(), 2 * EveryFormat.size());
  for (std::size_t i = 0; i < corpus.Files.size(); ++i)
    ASSERT_FALSE(corpus.Alone[i].empty()) << corpus.Files[i];
  // A decode alone now and then, as the thumbnail run makes one when a decode
  // ahead gave nothing: it waits for those under way and gives the same.
  std::atomic<bool> done{false};
  std::atomic<int> aloneMismatches{0}, aloneDecodes{0};
  std::thread alone([&] {
    for (std::size_t i = 0; !done; i = (i + 1) % corpus.Files.size(), ++aloneDecodes)
      if (DecodedBits(corpus.Files[i], 0) != corpus.Alone[i]) ++aloneMismatches;
  });
  const int mismatches = MismatchesBesideOthers(corpus, 8, 6);
  done = true;
  alone.join();
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(aloneMismatches, 0);
  EXPECT_GT(aloneDecodes, 0);
  // The decodes really ran side by side.
  EXPECT_GE(NViewLibMostBeside(), 2);
}

TEST(ImageLibraryBesideOthers, AProgressiveJpegIsLeftToADecodeAlone) {
  // libjpeg takes its memory limit for a progressive picture from what the
  // decoder has left, which beside others is not the file's own budget.
  TempDir dir;
  const std::string progressive = dir.File("progressive.jif");
  ASSERT_TRUE(WriteSample(ManyColourPicture(64, 48), progressive, "jpeg", {"-interlace", "Line"}));
  const std::string sequential = dir.File("sequential.jif");
  ASSERT_TRUE(WriteSample(ManyColourPicture(64, 48), sequential, "jpeg"));
  EXPECT_EQ(SizeOf(DecodedBits(progressive, 0)), "64 x 48");
  EXPECT_EQ(DecodedBits(progressive, NVIEWLIB_BESIDE_OTHERS), "");
  EXPECT_EQ(DecodedBits(sequential, NVIEWLIB_BESIDE_OTHERS), DecodedBits(sequential, 0));
}

// While other decodes run beside it, a bomb is refused as it is alone, by
// its own file's budgets: the decoder's memory limit is then the sum of all
// their budgets, enough for the bomb.
TEST(ImageLibraryBesideOthers, EachFileKeepsItsOwnBudgetsWhileOthersDecode) {
  const TCorpus corpus;
  TempDir dir;
  struct Case {
    const char* What;
    std::string Bytes;
    const char* Size;  // of the picture decoded, "" for nothing
  } cases[] = {
      {"2^24 pixels in 120 KB: the pixel budget of a small file", RleBmp(4096, 4096),
       "4096 x 4096"},
      {"one column more: over that budget", RleBmp(4097, 4096), ""},
      {"49 M pixels in 8 MB: within the memory budget", RleBmp(7000, 7000, 8 << 20), "7000 x 7000"},
      {"72 M pixels in 8 MB: within the pixel budget, but the decoder would take more than the "
       "memory budget",
       RleBmp(8500, 8500, 8 << 20), ""},
  };
  std::atomic<bool> done{false};
  std::atomic<int> mismatches{0}, decodes{0};
  std::vector<std::thread> others;
  for (int t = 0; t < 4; ++t)
    others.emplace_back([&, t] {
      for (std::size_t i = t; !done; i = (i + 1) % corpus.Files.size(), ++decodes)
        if (DecodedBits(corpus.Files[i], NVIEWLIB_BESIDE_OTHERS) != corpus.Alone[i]) ++mismatches;
    });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string path = dir.File("bomb.bmp");
    WriteWholeFile(path, c.Bytes);
    EXPECT_EQ(SizeOf(DecodedBits(path, NVIEWLIB_BESIDE_OTHERS)), c.Size);
    EXPECT_EQ(SizeOf(DecodedBits(path, 0)), c.Size);
  }
  done = true;
  for (std::thread& other : others) other.join();
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(decodes, 0);
}

// The size that the header tells is the size of the picture decoded, of every
// format of the library, and a decode beside others of the picture gives what
// a decode alone gives (it refuses any picture larger than its header tells).
TEST(ImageLibraryBesideOthers, TheHeaderTellsTheSizeOfThePictureOfEveryFormat) {
  TempDir dir;
  struct Case {
    std::string Name;
    QImage Picture;
    QString Coder;
    QStringList Options;
  };
  std::vector<Case> cases;
  for (const auto& [ext, coder] : EveryFormat) {
    if (ext == ".jpg") continue;
    const QStringList options =
        ext == ".rle" ? QStringList{"-colors", "256", "-compress", "RLE"} : QStringList{};
    // The last one's decoder blocks are larger than any that is always given.
    for (const QImage& picture :
         {ManyColourPicture(203, 97), TwoColourPicture(64, 301), ManyColourPicture(700, 520)})
      cases.push_back({"p" + std::to_string(cases.size()) + ext, picture, coder, options});
  }
  cases.push_back({"comment.gif", ManyColourPicture(90, 60), "gif", {"-comment", "a note"}});
  cases.push_back({"os2.bmp", ManyColourPicture(90, 60), "bmp2", {}});
  cases.push_back({"topdown.bmp", ManyColourPicture(90, 60), "bmp", {}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = dir.File(c.Name);
    ASSERT_TRUE(WriteSample(c.Picture, path, c.Coder, c.Options));
    if (c.Name == "topdown.bmp") {
      // Rows from the top: a negative height.
      std::string bytes = ReadWholeFile(path);
      const std::int32_t rows = -c.Picture.height();
      std::memcpy(bytes.data() + 22, &rows, 4);
      WriteWholeFile(path, bytes);
    }
    int width = 0, height = 0;
    ASSERT_TRUE(NViewLibPictureSize(path, width, height));
    const std::string alone = DecodedBits(path, 0);
    EXPECT_EQ(SizeOf(alone),
              std::to_string(c.Picture.width()) + " x " + std::to_string(c.Picture.height()));
    EXPECT_EQ(std::to_string(width) + " x " + std::to_string(height), SizeOf(alone));
    EXPECT_EQ(DecodedBits(path, NVIEWLIB_BESIDE_OTHERS), alone);
  }
}

TEST(ImageLibraryBesideOthers, AHeaderThatDoesNotTellTheSizeTellsNothing) {
  TempDir dir;
  const std::string bmp = dir.File("good.bmp");
  ASSERT_TRUE(WriteSample(ManyColourPicture(64, 48), bmp, "bmp"));
  const std::string jif = dir.File("good.jif");
  ASSERT_TRUE(WriteSample(ManyColourPicture(64, 48), jif, "jpeg"));
  // A JPEG whose frame follows more than a quarter of a megabyte of
  // application data decodes, but its first bytes do not tell its size.
  std::string late = ReadWholeFile(jif);
  std::string segment = std::string("\xFF\xEF\xEA\x60") + std::string(0xEA60 - 2, 'x');
  for (int i = 0; i < 5; ++i) late.insert(2, segment);
  const std::string lateJif = dir.File("late.jif");
  WriteWholeFile(lateJif, late);
  EXPECT_EQ(SizeOf(DecodedBits(lateJif, 0)), "64 x 48");
  struct Case {
    const char* What;
    std::string Path;
  } cases[] = {
      {"a missing file", dir.File("missing.bmp")},
      {"text", dir.File("text.bmp")},
      {"a BMP cut short in its header", dir.File("short.bmp")},
      {"a GIF without an image", dir.File("empty.gif")},
      {"a JPEG frame beyond the first bytes", lateJif},
      {"a directory", dir.Path()},
  };
  WriteWholeFile(cases[1].Path, "not a picture at all, only some words");
  WriteWholeFile(cases[2].Path, ReadWholeFile(bmp).substr(0, 20));
  WriteWholeFile(cases[3].Path, std::string("GIF89a\x10\x00\x10\x00\x00\x00\x00\x3B", 14));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    int width = -1, height = -1;
    EXPECT_FALSE(NViewLibPictureSize(c.Path, width, height));
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -1);
  }
  int width = 0, height = 0;
  EXPECT_TRUE(NViewLibPictureSize(bmp, width, height));
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 48);
}
