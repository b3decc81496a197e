// Thumbnail sizes that come from files (the album, the thumbnail index) and
// claim pictures of hundreds of megabytes.
#include "AlbumSamples.h"
#include "Jpeg.h"
#include "PhotoListUnit.h"
#include "PictureSamples.h"
#include "SysUtils.h"
#include "TestSupport.h"
#include "ThumbNailImageUnit.h"
#include "ThumbNailUnit.h"

#include <gtest/gtest.h>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

int BitmapWidth(const TThumbNail& thumb) { return thumb.GetImage()->Picture().Bitmap().Width(); }
int BitmapHeight(const TThumbNail& thumb) { return thumb.GetImage()->Picture().Bitmap().Height(); }

}  // namespace

TEST(HostileThumbNails, ASizeBeyondAnyThumbnailGivesAnEmptyPicture) {
  TempDir dir;
  const std::string photo = dir.File("p.jpg");
  EncodeJpegFile(TwoColourPicture(64, 48), photo);
  struct Case {
    int Width, Height;
    int BitmapWidth, BitmapHeight;  // what is made
  } cases[] = {
      {40, 40, 50, 50},
      {2038, 2038, 2048, 2048},  // 2^22 pixels with the frame: the largest
      {2039, 2038, 0, 0},
      {4888880, 4, 0, 0},  // 273 MB, from an index of 20 bytes
      {100000, 100000, 0, 0},
      {INT_MAX, INT_MAX, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
    TThumbNail made;
    made.CreateFromPhoto(SizeInfo(c.Width, c.Height), photo, ' ');
    ASSERT_TRUE(made.HasImage());
    EXPECT_EQ(BitmapWidth(made), c.BitmapWidth);
    EXPECT_EQ(BitmapHeight(made), c.BitmapHeight);
    TThumbNail loaded;
    loaded.LoadFromJpeg(SizeInfo(c.Width, c.Height), photo);
    ASSERT_TRUE(loaded.HasImage());
    EXPECT_EQ(BitmapWidth(loaded), c.BitmapWidth);
    EXPECT_EQ(loaded.GetImageWidth(), c.BitmapWidth);
  }
}

TEST(HostileThumbNails, AnIndexClaimingAHugeSizeLoadsEmptyPictures) {
  SampleAlbum album(1);
  std::string thumbDir;
  album.Photo(0).CreateThumbNail(SizeInfo(40, 40), ' ');
  album.Photos().SaveThumbNails(SizeInfo(40, 40), album.Album->GetFileName(), thumbDir);
  WriteWholeFile(thumbDir + "/" + ThumbNailIndexName, "4888880\r\n4\r\n" + album.Photo(0).GetName() + "\r\n");
  album.Photos().RemoveThumbNails();
  bool found = false;
  TThumbNailInfo info;
  album.Photos().LoadThumbNails(album.Album->GetFileName(), found, info, thumbDir);
  EXPECT_TRUE(found);
  EXPECT_EQ(info.GetWidth(), 4888880) << "the size record keeps what the index says";
  EXPECT_EQ(PictureWidth(album.Photo(0)), 0);
}
