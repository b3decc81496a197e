// Thumbnail sizes that come from files (the album, the thumbnail index) and
// claim pictures of hundreds of megabytes.
#include "AlbumSamples.h"
#include "HostileSamples.h"
#include "Jpeg.h"
#include "PhotoListUnit.h"
#include "PictureSamples.h"
#include "SysUtils.h"
#include "TestSupport.h"
#include "ThumbNailImageUnit.h"
#include "ThumbNailUnit.h"

#include <gtest/gtest.h>

#include <cstdio>  // jerror.h needs it
#include <jerror.h>

#include <map>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

// Both helpers go straight through GetImage(), so the tests ASSERT HasImage() before they call
// them.
int BitmapWidth(const TThumbNail& thumb) { return thumb.GetImage()->Picture().Bitmap().Width(); }
int BitmapHeight(const TThumbNail& thumb) { return thumb.GetImage()->Picture().Bitmap().Height(); }

}  // namespace

// The same sizes go through both ways to make a thumbnail, from a photo and from a saved JPEG. The
// frame adds 10 to each side: 40 becomes 50, and 2038 becomes 2048, which gives 2048 x 2048 =
// 4194304 pixels. One more in width gives 2049 x 2048, 2048 pixels too many, and the bitmap is 0 x
// 0. The narrow case would be 4888890 x 14 pixels, at 4 bytes each the 273 MB. INT_MAX is there
// because adding the frame to it does not fit an int.
TEST(HostileThumbNails, ASizeBeyondAnyThumbnailGivesAnEmptyPicture) {
  TempDir dir;
  const std::string photo = dir.File("p.jpg");
  EncodeJpegFile(TwoColourPicture(64, 48), photo);
  struct Case {
    int Width, Height;
    int BitmapWidth, BitmapHeight;  // what is made
  } cases[] = {
      {40, 40, 50, 50},       {2038, 2038, 2048, 2048},  // 2^22 pixels with the frame: the largest
      {2039, 2038, 0, 0},     {4888880, 4, 0, 0},        // 273 MB, from an index of 20 bytes
      {100000, 100000, 0, 0}, {INT_MAX, INT_MAX, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
    TThumbNail made;
    made.CreateFromPhoto(SizeInfo(c.Width, c.Height), photo, ' ');
    // A refused size still leaves an image object; only its bitmap is empty.
    ASSERT_TRUE(made.HasImage());
    EXPECT_EQ(BitmapWidth(made), c.BitmapWidth);
    EXPECT_EQ(BitmapHeight(made), c.BitmapHeight);
    TThumbNail loaded;
    loaded.LoadFromJpeg(SizeInfo(c.Width, c.Height), photo);
    ASSERT_TRUE(loaded.HasImage());
    EXPECT_EQ(BitmapWidth(loaded), c.BitmapWidth);
    // The reported width follows the bitmap made, so it is 0 for a refused size and not the width
    // asked for.
    EXPECT_EQ(loaded.GetImageWidth(), c.BitmapWidth);
  }
}

// A real index and thumbnail are saved first, then only the index text is replaced. The JPEG
// beside it stays as saved, so the empty picture can come only from the claimed size.
TEST(HostileThumbNails, AnIndexClaimingAHugeSizeLoadsEmptyPictures) {
  SampleAlbum album(1);
  std::string thumbDir;
  album.Photo(0).CreateThumbNail(SizeInfo(40, 40), ' ');
  album.Photos().SaveThumbNails(SizeInfo(40, 40), album.Album->GetFileName(), thumbDir);
  // The index is text with CRLF line ends: the width, the height, then one photo name per line.
  WriteWholeFile(thumbDir + "/" + ThumbNailIndexName,
                 "4888880\r\n4\r\n" + album.Photo(0).GetName() + "\r\n");
  // The picture made above must go, or the width checked at the end could be its width and not
  // that of the load.
  album.Photos().RemoveThumbNails();
  bool found = false;
  TThumbNailInfo info;
  album.Photos().LoadThumbNails(album.Album->GetFileName(), found, info, thumbDir);
  EXPECT_TRUE(found);
  EXPECT_EQ(info.GetWidth(), 4888880) << "the size record keeps what the index says";
  EXPECT_EQ(PictureWidth(album.Photo(0)), 0);
}

// A thumbnail picture is never larger than 2^22 pixels: a saved thumbnail
// JPEG that claims more (a few kilobytes can claim 5760 x 5760) is refused
// before any of it is decoded.
TEST(HostileThumbNails, AThumbnailJpegLargerThanAnyThumbnailIsRefusedBeforeItIsDecoded) {
  TempDir dir;
  int decodes = 0;
  // The observer holds a reference to the local counter, so it is taken off again before the test
  // ends.
  SetJpegDecodeObserver([&](const TJpegDecodeInfo&) { ++decodes; });
  struct Case {
    int Width, Height;
    bool Loads;
  } cases[] = {{2048, 2048, true}, {2049, 2048, false}, {5760, 5760, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
    const std::string path = dir.File("thumb.jpg");
    WriteWholeFile(path, EmptyBlocksJpeg(c.Width, c.Height, 3));
    decodes = 0;
    TThumbNail thumb;
    std::string error;
    try {
      // The size asked for is a harmless 40 x 40, so the outcome depends on the size the JPEG
      // itself claims.
      thumb.LoadFromJpeg(SizeInfo(40, 40), path);
    } catch (const EJPEG& e) {
      error = e.GetMessage();
    }
    EXPECT_EQ(error, c.Loads ? "" : msg::JpegError(JERR_IMAGE_TOO_BIG));
    // A refused JPEG leaves no image at all, unlike a refused size record, which leaves an image
    // with an empty bitmap.
    EXPECT_EQ(thumb.HasImage(), c.Loads);
    EXPECT_EQ(decodes, c.Loads ? 1 : 0);
  }
  SetJpegDecodeObserver(nullptr);
}

// An index may name a photo on many lines; its picture is decoded once.
TEST(HostileThumbNails, AnIndexThatNamesAPhotoOnManyLinesDecodesItsPictureOnce) {
  SampleAlbum album(3);
  std::string thumbDir;
  for (int i = 0; i < 3; ++i) album.Photo(i).CreateThumbNail(SizeInfo(40, 40), ' ');
  album.Photos().SaveThumbNails(SizeInfo(40, 40), album.Album->GetFileName(), thumbDir);
  std::string index = "40\r\n40\r\n";
  // Photo 0 gets 200 lines in a row and photo 2 one line, then the two take turns 50 times: 250
  // and 51 lines in all. The turns would show up a load that remembers only the last name it read.
  // Photo 1 is not named.
  for (int i = 0; i < 200; ++i) index += album.Photo(0).GetName() + "\r\n";
  index += album.Photo(2).GetName() + "\r\n";
  for (int i = 0; i < 50; ++i)
    index += album.Photo(0).GetName() + "\r\n" + album.Photo(2).GetName() + "\r\n";
  WriteWholeFile(thumbDir + "/" + ThumbNailIndexName, index);
  album.Photos().RemoveThumbNails();
  std::map<std::string, int> decodes;
  // Set only now, so that nothing done while making and saving the thumbnails is counted.
  SetJpegDecodeObserver(
      [&](const TJpegDecodeInfo& info) { ++decodes[ExtractFileName(info.FileName)]; });
  bool found = false;
  TThumbNailInfo info;
  album.Photos().LoadThumbNails(album.Album->GetFileName(), found, info, thumbDir);
  SetJpegDecodeObserver(nullptr);
  EXPECT_TRUE(found);
  // Comparing the whole map also shows that no other file was decoded, photo 1's thumbnail
  // included.
  EXPECT_EQ(decodes, (std::map<std::string, int>{{"0_photo0.jpg", 1}, {"2_photo2.jpg", 1}}));
  EXPECT_EQ(PictureWidth(album.Photo(0)), 50);
  EXPECT_EQ(PictureWidth(album.Photo(1)), 0);
  EXPECT_EQ(PictureWidth(album.Photo(2)), 50);
}

// A 4096 x 4096 picture of 2 kilobytes under 200 lines of the index ends the
// load at its first line, before anything of it is decoded.
TEST(HostileThumbNails, AnIndexOverAHugeThumbnailJpegEndsAtItsFirstLine) {
  SampleAlbum album(1);
  std::string thumbDir;
  album.Photo(0).CreateThumbNail(SizeInfo(40, 40), ' ');
  album.Photos().SaveThumbNails(SizeInfo(40, 40), album.Album->GetFileName(), thumbDir);
  // Here the index states a good size and the JPEG is what claims too much: 4096 x 4096 is 2^24
  // pixels, four times the limit.
  WriteWholeFile(thumbDir + "/0_photo0.jpg", EmptyBlocksJpeg(4096, 4096, 3));
  std::string index = "40\r\n40\r\n";
  for (int i = 0; i < 200; ++i) index += album.Photo(0).GetName() + "\r\n";
  WriteWholeFile(thumbDir + "/" + ThumbNailIndexName, index);
  album.Photos().RemoveThumbNails();
  int decodes = 0;
  SetJpegDecodeObserver([&](const TJpegDecodeInfo&) { ++decodes; });
  bool found = false;
  TThumbNailInfo info;
  // The error leaves LoadThumbNails itself, so found keeps its false and the photo stays without a
  // picture.
  EXPECT_THROW(album.Photos().LoadThumbNails(album.Album->GetFileName(), found, info, thumbDir),
               EJPEG);
  SetJpegDecodeObserver(nullptr);
  EXPECT_FALSE(found);
  EXPECT_EQ(decodes, 0);
  EXPECT_EQ(PictureWidth(album.Photo(0)), 0);
}
