/*
 * Checks how a thumbnail is made from a photo, kept current as the file changes, and exchanged
 * with JPEG files. The tests write real pictures to a temporary folder, run the thumbnail code on
 * them, then compare single pixels, the recorded file size and the date stamp with worked-out
 * values. Size and stamp are the state that ties the tests together: creation records them, and an
 * update compares them with the file to decide whether to make the picture again. Expected stamps
 * depend on the default locale, and some tests change process-wide settings that must be put back
 * for those that follow.
 */
#include "AlbumSamples.h"
#include "Jpeg.h"
#include "LocaleSettings.h"
#include "PictureSamples.h"
#include "Streams.h"
#include "SysUtils.h"
#include "TestSupport.h"
#include "ThumbNailImageUnit.h"
#include "ThumbNailUnit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QPointer>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

// Compared exactly on bitmaps in memory, but with a tolerance once the colour has been through a
// JPEG file.
const QRgb Cream = qRgb(255, 251, 240);

using Size = SizeInfo;

// The image is dereferenced unchecked, so the thumbnail must have a picture before this is called.
QRgb PixelAt(const TThumbNail& thumb, int x, int y) {
  return thumb.GetImage()->Picture().Bitmap().Pixel(x, y);
}

// Every pixel of the bitmap is cream.
bool AllCream(TThumbNail& thumb) {
  TBitmap& bitmap = thumb.GetImage()->Picture().Bitmap();
  // A bitmap without pixels also counts as all cream, because the loops never run.
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      if (bitmap.Pixel(x, y) != Cream) return false;
  return true;
}

// Sets the file's last-write time to the local time given.
void SetModified(const std::string& path, int year, int month, int day, int hour, int minute,
                 int second) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so May 2003 becomes 103 and 4.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // Lets mktime work out whether summer time applies. A fixed 0 could move a May time by an hour
  // in some zones, and the expected stamp would no longer match.
  local.tm_isdst = -1;
  timespec times[2];
  // Index 0 is the access time and index 1 the modification time; both get the same second.
  times[0].tv_sec = times[1].tv_sec = std::mktime(&local);
  times[0].tv_nsec = times[1].tv_nsec = 0;
  // A failed ASSERT here marks the test as failed but returns only from this helper, so the
  // calling test runs on.
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// "05/21/2003/14/07" with the locale's separator in place of each '/'.
std::string Stamp(std::string text) {
  // Uses the default locale at the time of the call: with '.' as separator, "05/21/2003/14/07"
  // becomes "05.21.2003.14.07".
  for (char& c : text)
    if (c == '/') c = DateSeparator();
  return text;
}

// GoogleTest builds a new fixture for each test, so each starts with its own folder and a
// thumbnail that has no picture yet.
class ThumbNailTest : public ::testing::Test {
protected:
  TempDir Dir;
  TThumbNail Thumb;
  std::string Photo(const std::string& name, int width, int height) {
    const std::string path = Dir.File(name);
    EncodeJpegFile(TwoColourPicture(width, height), path);
    return path;
  }
};

}  // namespace

TEST(DateSeparator, ComesFromTheLocaleShortDateFormat) {
  // The default locale belongs to the whole process and also shapes the stamps other tests expect.
  // The loop uses EXPECT, not ASSERT, so a mismatch still reaches the line that restores it.
  const QLocale saved;
  const std::pair<const char*, char> cases[] = {
      {"en_US", '/'}, {"de_DE", '.'}, {"sv_SE", '-'}, {"nl_NL", '-'}, {"fr_FR", '/'}};
  for (const auto& [name, separator] : cases) {
    QLocale::setDefault(QLocale(name));
    EXPECT_EQ(DateSeparator(), separator)
        << name << " " << QLocale().dateFormat(QLocale::ShortFormat).toStdString();
  }
  QLocale::setDefault(saved);
}

TEST_F(ThumbNailTest, NeverMadeIsSavedWithSizeMinusOneAndNoStamp) {
  // Size -1 together with an empty stamp means that no photo has been recorded.
  EXPECT_EQ(Thumb.GetFileSize(), -1);
  EXPECT_EQ(Thumb.GetDateStamp(), "");
  EXPECT_FALSE(Thumb.HasImage());
  TMemoryStream stream;
  TWriter writer(stream);
  Thumb.WriteTo(writer);
  // Must come before stream.Data() is taken, so that bytes still held by the writer reach the
  // reader.
  writer.FlushBuffer();
  TMemoryStream in(stream.Data());
  TReader reader(in);
  TThumbNail read;
  read.ReadFrom(reader);
  EXPECT_EQ(read.GetFileSize(), -1);
  EXPECT_EQ(read.GetDateStamp(), "");
}

TEST_F(ThumbNailTest, PhotoIsSqueezedIntoThePhotoAreaInsideACreamFrame) {
  const std::string path = Photo("wide.jpg", 1000, 500);
  SetModified(path, 2003, 5, 21, 14, 7, 33);
  // The size given is that of the photo area; the bitmap is 10 larger each way, 40 + 10 = 50,
  // leaving a 5 pixel frame. The area covers 5 to 44, red up to 24 and blue from 25. The 2:1 photo
  // fills the square, so its proportions are not kept.
  Thumb.CreateFromPhoto(Size(40, 40), path, 'X');
  ASSERT_TRUE(Thumb.HasImage());
  TThumbNailImage* image = Thumb.GetImage();
  TBitmap& bitmap = image->Picture().Bitmap();
  EXPECT_EQ(bitmap.Width(), 50);
  EXPECT_EQ(bitmap.Height(), 50);
  EXPECT_EQ(image->Width(), 50);
  EXPECT_EQ(image->Height(), 50);
  EXPECT_EQ(image->Left(), 0);
  EXPECT_FALSE(image->Stretch());
  // For a null ancestor Qt answers as isVisible() does, so this checks that a new control is not
  // yet shown.
  EXPECT_FALSE(image->isVisibleTo(nullptr));
  // Frame cream; the left half of the area red, the right half blue, edge to edge.
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(PixelAt(Thumb, i, 2), Cream);
    EXPECT_EQ(PixelAt(Thumb, 2, i), Cream);
    EXPECT_EQ(PixelAt(Thumb, i, 47), Cream);
    EXPECT_EQ(PixelAt(Thumb, 47, i), Cream);
  }
  // The samples touch the corners of the area but stay 5 pixels away from the colour change at 25,
  // where scaling may blend red and blue.
  EXPECT_TRUE(Near(PixelAt(Thumb, 5, 5), SampleRed, 40));
  EXPECT_TRUE(Near(PixelAt(Thumb, 20, 44), SampleRed, 40));
  EXPECT_TRUE(Near(PixelAt(Thumb, 30, 5), SampleBlue, 40));
  EXPECT_TRUE(Near(PixelAt(Thumb, 44, 44), SampleBlue, 40));
  // The size recorded is that of the photo file in bytes, not of the thumbnail.
  EXPECT_EQ(Thumb.GetFileSize(), static_cast<int>(ReadWholeFile(path).size()));
  EXPECT_EQ(Thumb.GetDateStamp(), Stamp("05/21/2003/14/07"));
}

TEST_F(ThumbNailTest, ALargeJpegIsNeverDecodedAtFullSizeForAThumbnail) {
  const std::string path = Photo("12mp.jpg", 4000, 3000);
  std::vector<TJpegDecodeInfo> decodes;
  SetJpegDecodeObserver([&](const TJpegDecodeInfo& info) { decodes.push_back(info); });
  Thumb.CreateFromPhoto(Size(40, 40), path, 'X');
  // The observer holds a reference to the local vector, so it is removed before any ASSERT can
  // leave the test.
  SetJpegDecodeObserver(nullptr);
  ASSERT_EQ(decodes.size(), 1u);
  EXPECT_EQ(decodes[0].ImageWidth, 4000);
  EXPECT_EQ(decodes[0].ImageHeight, 3000);
  // 4000 / 8 = 500 and 3000 / 8 = 375, still larger than the 40 x 40 area, so the rest of the
  // reduction happens after decoding.
  EXPECT_EQ(decodes[0].OutputWidth, 500);  // 1/8
  EXPECT_EQ(decodes[0].OutputHeight, 375);
  EXPECT_TRUE(Near(PixelAt(Thumb, 10, 25), SampleRed, 40));
  EXPECT_TRUE(Near(PixelAt(Thumb, 40, 25), SampleBlue, 40));
}

TEST_F(ThumbNailTest, EveryFormatMakesAThumbnail) {
  for (const auto& [name, coder] :
       std::vector<std::pair<const char*, const char*>>{{"a.bmp", "bmp"},
                                                        {"b.dib", "dib"},
                                                        {"c.gif", "gif"},
                                                        {"d.tga", "tga"},
                                                        {"e.pcx", "pcx"},
                                                        {"f.jif", "jpeg"},
                                                        {"g.rle", "bmp3"}}) {
    SCOPED_TRACE(name);
    const std::string path = Dir.File(name);
    ASSERT_TRUE(WriteSample(TwoColourPicture(100, 60), path, coder));
    // A new thumbnail for each format, so that a picture from the previous round cannot satisfy
    // the checks.
    TThumbNail thumb;
    thumb.CreateFromPhoto(Size(40, 30), path, 'X');
    ASSERT_TRUE(thumb.HasImage());
    EXPECT_TRUE(Near(PixelAt(thumb, 10, 20), SampleRed, 40));
    EXPECT_TRUE(Near(PixelAt(thumb, 40, 20), SampleBlue, 40));
    EXPECT_EQ(PixelAt(thumb, 2, 2), Cream);
  }
}

// A picture that cannot be read gives a plain cream thumbnail and no error.
// The image library's nothing still counts as loaded (size and stamp
// recorded); a JPEG error skips them.
TEST_F(ThumbNailTest, BadInputGivesAPlainCreamThumbnail) {
  for (const auto& [ext, coder] : EveryFormat) {
    SCOPED_TRACE(ext);
    const bool jpeg = ext == ".jpg";
    const BadSamples bad = MakeBadSamples(Dir.Path(), ext, coder);
    ASSERT_FALSE(bad.Good.empty());
    const std::string& good = bad.Good;
    // These paths exist but hold no readable picture, so an image is still made, unlike for the
    // folder and the missing file below.
    for (const std::string& path : {bad.Truncated, bad.Empty, bad.Pipe}) {
      SCOPED_TRACE(path);
      TThumbNail thumb;
      thumb.CreateFromPhoto(Size(40, 40), path, 'X');
      ASSERT_TRUE(thumb.HasImage());
      EXPECT_TRUE(AllCream(thumb));
      if (jpeg) {
        EXPECT_EQ(thumb.GetFileSize(), -1);
        EXPECT_EQ(thumb.GetDateStamp(), "");
      } else {
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(thumb.GetFileSize(), static_cast<int>(st.st_size));
        EXPECT_NE(thumb.GetDateStamp(), "");
      }
    }
    {
      UnreadableFile unreadable(good);
      // Ends the test if the file can still be read, since the checks below would then prove
      // nothing.
      ASSERT_TRUE(unreadable.Effective());
      TThumbNail thumb;
      thumb.CreateFromPhoto(Size(40, 40), good, 'X');
      ASSERT_TRUE(thumb.HasImage());
      EXPECT_TRUE(AllCream(thumb));
      EXPECT_EQ(thumb.GetDateStamp(), "");  // it cannot be opened
    }
    // A directory or a missing file is no photo: nothing is made.
    for (const std::string& path : {bad.Folder, bad.Missing}) {
      TThumbNail thumb;
      thumb.CreateFromPhoto(Size(40, 40), path, 'X');
      EXPECT_FALSE(thumb.HasImage());
    }
  }
}

TEST_F(ThumbNailTest, DriveLetterFallbackReplacesTheFirstCharacter) {
  // Relative paths, so that the first character is a drive letter:
  // 'D:/Pics/a.jpg' exists only as 'E:/Pics/a.jpg', and the album lies on E.
  const QString saved = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(Dir.Path())));
  // "E:" is here an ordinary folder name below the temporary folder, reached through the relative
  // path.
  ASSERT_TRUE(QDir().mkpath("E:/Pics"));
  EncodeJpegFile(TwoColourPicture(100, 100), "E:/Pics/a.jpg");
  const std::string stored = "D:/Pics/a.jpg";
  // The stored path does not exist, so its first character is exchanged for 'E', giving
  // "E:/Pics/a.jpg", which does.
  Thumb.CreateFromPhoto(Size(40, 40), stored, 'E');
  EXPECT_TRUE(Thumb.HasImage());
  EXPECT_EQ(Thumb.GetFileSize(), static_cast<int>(ReadWholeFile("E:/Pics/a.jpg").size()));
  EXPECT_FALSE(Thumb.Update(Size(40, 40), stored, 'E'));  // current, found the same way
  // Another drive letter finds nothing.
  TThumbNail other;
  other.CreateFromPhoto(Size(40, 40), stored, 'F');
  EXPECT_FALSE(other.HasImage());
  // The current directory is shared by the whole process, so it must be put back for later tests.
  ASSERT_TRUE(QDir::setCurrent(saved));
}

TEST_F(ThumbNailTest, APhotoThatExistsNowhere) {
  const std::string path = Photo("a.jpg", 100, 100);
  Thumb.CreateFromPhoto(Size(40, 40), path, 'X');
  // A QPointer turns null when its object is destroyed, so it shows that the very same control
  // survived and not a new one at the same address.
  const QPointer<TThumbNailImage> earlier = Thumb.GetImage();
  const int size = Thumb.GetFileSize();
  const std::string stamp = Thumb.GetDateStamp();
  ASSERT_TRUE(DeleteFile(path));
  Thumb.CreateFromPhoto(Size(40, 40), path, 'X');
  EXPECT_FALSE(earlier.isNull());
  EXPECT_EQ(Thumb.GetImage(), earlier.data());  // the earlier picture stays
  EXPECT_EQ(Thumb.GetFileSize(), size);
  EXPECT_EQ(Thumb.GetDateStamp(), stamp);
  // Unlike CreateFromPhoto, Update drops the picture when the photo is gone, and still returns
  // false.
  EXPECT_FALSE(Thumb.Update(Size(40, 40), path, 'X'));
  EXPECT_FALSE(Thumb.HasImage());
  // An empty path counts as missing, also without a picture.
  EXPECT_TRUE(Thumb.Update(Size(40, 40), "", ' '));
  EXPECT_FALSE(Thumb.HasImage());
}

TEST_F(ThumbNailTest, UpdateRemakesWhenSizeStampOrThumbnailSizeChange) {
  const std::string path = Photo("a.jpg", 100, 100);
  SetModified(path, 2003, 5, 21, 14, 7, 5);
  EXPECT_TRUE(Thumb.Update(Size(40, 40), path, 'X'));  // no picture yet
  const QPointer<TThumbNailImage> first = Thumb.GetImage();
  EXPECT_FALSE(Thumb.Update(Size(40, 40), path, 'X'));
  EXPECT_FALSE(first.isNull());
  EXPECT_EQ(Thumb.GetImage(), first.data());

  // Rewritten with the same size within the same minute: not detected.
  const std::string bytes = ReadWholeFile(path);
  std::string same = bytes;
  // Changes one bit just before the two-byte end marker of the JPEG: the content differs while the
  // length stays the same.
  same[same.size() - 3] ^= 1;
  WriteWholeFile(path, same);
  // Needed after each rewrite, because writing sets a new time. 14:07:05 and 14:07:50 give the
  // same stamp, as it stops at the minute.
  SetModified(path, 2003, 5, 21, 14, 7, 50);
  EXPECT_FALSE(Thumb.Update(Size(40, 40), path, 'X'));

  // Another minute: re-made.
  SetModified(path, 2003, 5, 21, 14, 8, 0);
  EXPECT_TRUE(Thumb.Update(Size(40, 40), path, 'X'));
  EXPECT_EQ(Thumb.GetDateStamp(), Stamp("05/21/2003/14/08"));

  // Another size: re-made.
  WriteWholeFile(path, bytes + std::string(10, '\0'));
  // Puts back the minute already recorded, so that only the 10 extra bytes can cause the update.
  SetModified(path, 2003, 5, 21, 14, 8, 0);
  EXPECT_TRUE(Thumb.Update(Size(40, 40), path, 'X'));
  EXPECT_EQ(Thumb.GetFileSize(), static_cast<int>(bytes.size() + 10));

  // Another thumbnail size: re-made, now 70 x 70.
  EXPECT_TRUE(Thumb.Update(Size(60, 60), path, 'X'));
  EXPECT_EQ(Thumb.GetImage()->Picture().Width(), 70);
  EXPECT_EQ(Thumb.GetImage()->Picture().Height(), 70);
  // The second call finds nothing to do, so the new 60 x 60 size is now what later calls are
  // compared with.
  EXPECT_FALSE(Thumb.Update(Size(60, 60), path, 'X'));
}

TEST_F(ThumbNailTest, APhotoHeldOpenGetsAnEmptyStampUntilItIsFree) {
  const std::string path = Photo("a.jpg", 100, 100);
  Thumb.CreateFromPhoto(Size(40, 40), path, 'X');
  const std::string realStamp = Thumb.GetDateStamp();
  ASSERT_NE(realStamp, "");
  {
    TFileStream held(path, TFileStream::fmOpenRead);
    // While the file is held its stamp reads as empty, which differs from the recorded one, so the
    // picture is made again. The next call compares empty with empty and does nothing.
    EXPECT_TRUE(Thumb.Update(Size(40, 40), path, 'X'));
    EXPECT_EQ(Thumb.GetDateStamp(), "");
    EXPECT_FALSE(Thumb.Update(Size(40, 40), path, 'X'));
  }
  // Once the stream is closed the real stamp differs from the empty one, which causes one more
  // update.
  EXPECT_TRUE(Thumb.Update(Size(40, 40), path, 'X'));
  EXPECT_EQ(Thumb.GetDateStamp(), realStamp);
  EXPECT_FALSE(Thumb.Update(Size(40, 40), path, 'X'));
}

TEST_F(ThumbNailTest, AReadOnlyPhotoIsUpdatedLikeAnyOther) {
  const std::string path = Photo("a.jpg", 100, 100);
  Thumb.CreateFromPhoto(Size(40, 40), path, 'X');
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  // Works on a read-only file because setting explicit times requires owning it, not write
  // permission.
  SetModified(path, 2010, 1, 2, 3, 4, 0);
  EXPECT_TRUE(Thumb.Update(Size(40, 40), path, 'X'));
  // The month comes before the day: 2 January gives "01/02".
  EXPECT_EQ(Thumb.GetDateStamp(), Stamp("01/02/2010/03/04"));
  EXPECT_FALSE(Thumb.Update(Size(40, 40), path, 'X'));
}

TEST_F(ThumbNailTest, UpdateRaisesWhenTheSizeCannotBeObtained) {
  const std::string path = Photo("a.jpg", 100, 100);
  Thumb.CreateFromPhoto(Size(40, 40), path, 'X');
  UnreadableFile unreadable(path);
  ASSERT_TRUE(unreadable.Effective());
  // CreateFromPhoto turns an unreadable file into a cream picture, but Update needs the file size
  // first and lets the open error through, leaving the earlier picture in place.
  EXPECT_THROW(Thumb.Update(Size(40, 40), path, 'X'), EFOpenError);
  EXPECT_TRUE(Thumb.HasImage());
}

TEST_F(ThumbNailTest, SaveToJpegWritesTheCreamFramedPictureUnderAJpgName) {
  const std::string path = Photo("a.jpg", 100, 100);
  Thumb.CreateFromPhoto(Size(40, 40), path, 'X');
  // Selecting paints a blue frame into the bitmap itself, so saving has to take it off for the
  // file and put it back afterwards.
  Thumb.GetImage()->Select();
  const std::string target = Dir.File("3_beach.bmp");
  Thumb.SaveToJpeg(target);
  EXPECT_FALSE(FileExists(target));
  const std::string written = Dir.File("3_beach.jpg");
  ASSERT_TRUE(FileExists(written));
  QImage saved = DecodeJpegFile(written);
  ASSERT_EQ(saved.size(), QSize(50, 50));
  // This point lies in the frame, where a selected picture is blue; the tolerance allows for JPEG
  // loss.
  EXPECT_TRUE(Near(saved.pixel(1, 25), Cream, 12)) << std::hex << saved.pixel(1, 25);
  EXPECT_TRUE(Near(saved.pixel(25, 1), Cream, 12));
  // Selected again afterwards, blue frame and all.
  EXPECT_TRUE(Thumb.GetImage()->IsSelected());
  EXPECT_EQ(PixelAt(Thumb, 1, 25), qRgb(0, 0, 255));
  // Without an extension ".jpg" is appended; an existing file is overwritten.
  Thumb.SaveToJpeg(Dir.File("noext"));
  EXPECT_TRUE(FileExists(Dir.File("noext.jpg")));
  Thumb.SaveToJpeg(target);
  EXPECT_TRUE(FileExists(written));
}

TEST_F(ThumbNailTest, SaveToJpegOfAnEmptyPictureWritesNoFile) {
  const std::string path = Photo("a.jpg", 100, 100);
  // The width is -10 + 10 = 0 and the height 40 + 10 = 50, so an image object exists but has no
  // pixels to encode.
  Thumb.CreateFromPhoto(Size(-10, 40), path, 'X');  // 0 pixels wide
  ASSERT_TRUE(Thumb.HasImage());
  EXPECT_EQ(Thumb.GetImage()->Picture().Width(), 0);
  Thumb.SaveToJpeg(Dir.File("t.jpg"));
  EXPECT_FALSE(FileExists(Dir.File("t.jpg")));
  // Without any picture there is nothing to write either.
  TThumbNail none;
  none.SaveToJpeg(Dir.File("u.jpg"));
  EXPECT_FALSE(FileExists(Dir.File("u.jpg")));
}

TEST_F(ThumbNailTest, SaveToJpegRaisesFileErrors) {
  const std::string path = Photo("a.jpg", 100, 100);
  Thumb.CreateFromPhoto(Size(40, 40), path, 'X');
  Thumb.GetImage()->Select();
  // The folder does not exist, so the file cannot be created. The selection must come back even
  // when saving ends in an exception.
  EXPECT_THROW(Thumb.SaveToJpeg(Dir.File("no/dir/t.jpg")), EFCreateError);
  EXPECT_TRUE(Thumb.GetImage()->IsSelected());
}

TEST_F(ThumbNailTest, LoadFromJpegPutsTheJpegTopLeftOnCream) {
  const std::string jpeg = Dir.File("t.jpg");
  QImage red(50, 50, QImage::Format_RGB32);
  red.fill(SampleRed);
  EncodeJpegFile(red, jpeg);
  // Selected first, to show that loading clears the selection of both the thumbnail and its image.
  Thumb.Select();
  // The bitmap is 60 + 10 = 70 wide. The 50 pixel JPEG is neither scaled nor framed: it covers 0
  // to 49, and 50 to 69 stay cream.
  Thumb.LoadFromJpeg(Size(60, 60), jpeg);
  ASSERT_TRUE(Thumb.HasImage());
  EXPECT_EQ(Thumb.GetImage()->Picture().Width(), 70);
  EXPECT_EQ(Thumb.GetImageWidth(), 70);
  EXPECT_EQ(Thumb.GetImageHeight(), 70);
  EXPECT_TRUE(Near(PixelAt(Thumb, 0, 0), SampleRed, 30));
  EXPECT_TRUE(Near(PixelAt(Thumb, 49, 49), SampleRed, 30));
  EXPECT_EQ(PixelAt(Thumb, 50, 10), Cream);
  EXPECT_EQ(PixelAt(Thumb, 10, 69), Cream);
  EXPECT_FALSE(Thumb.IsSelected());
  EXPECT_FALSE(Thumb.GetImage()->IsSelected());
  EXPECT_EQ(Thumb.GetFileSize(), -1);  // untouched
  // A larger JPEG is cut off at the right and bottom.
  Thumb.LoadFromJpeg(Size(20, 20), jpeg);
  // 20 + 10 = 30, so only pixels 0 to 29 of the JPEG fit.
  EXPECT_EQ(Thumb.GetImageWidth(), 30);
  EXPECT_TRUE(Near(PixelAt(Thumb, 29, 29), SampleRed, 30));
}

TEST_F(ThumbNailTest, LoadFromJpegRaisesBeforeChangingAnything) {
  const std::string good = Dir.File("t.jpg");
  EncodeJpegFile(TwoColourPicture(50, 50), good);
  Thumb.LoadFromJpeg(Size(40, 40), good);
  const QPointer<TThumbNailImage> earlier = Thumb.GetImage();
  const std::string bad = Dir.File("bad.jpg");
  // The first 100 bytes are too few to decode, so the load fails on a file that does exist.
  WriteWholeFile(bad, ReadWholeFile(good).substr(0, 100));
  // The earlier control survives only if the JPEG is decoded before the old image is given up.
  EXPECT_THROW(Thumb.LoadFromJpeg(Size(40, 40), bad), EJPEG);
  EXPECT_FALSE(earlier.isNull());
  EXPECT_EQ(Thumb.GetImage(), earlier.data());
  // No file at all: nothing happens.
  EXPECT_NO_THROW(Thumb.LoadFromJpeg(Size(40, 40), Dir.File("missing.jpg")));
  EXPECT_FALSE(earlier.isNull());
  EXPECT_EQ(Thumb.GetImage(), earlier.data());
}

TEST_F(ThumbNailTest, FreeImageDetachesTheControlFromItsWindow) {
  const std::string path = Photo("a.jpg", 100, 100);
  Thumb.CreateFromPhoto(Size(40, 40), path, 'X');
  QWidget box;
  Thumb.GetImage()->setParent(&box);
  EXPECT_EQ(box.children().size(), 1);
  // Done while box is alive, because Qt deletes a widget's children along with it.
  Thumb.RemoveImage();
  EXPECT_FALSE(Thumb.HasImage());
  EXPECT_EQ(Thumb.GetImage(), nullptr);
  // No event loop runs in between, so the control has to leave its parent at once and not through
  // a deferred deletion.
  EXPECT_TRUE(box.children().isEmpty());
}
