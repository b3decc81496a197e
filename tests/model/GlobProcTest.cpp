/*
 * Checks picture loading by file extension, with its different outcomes for bad JPEGs and other
 * bad files, and a set of small helpers for words, paths, empty files and object lists. The
 * picture tests write sample files into a TempDir, load them into a TImage and judge the result by
 * the class and size of the graphic it then holds. The helper tests run mainly as tables of inputs
 * and expected results. The list tests count destructor calls to establish who frees an object and
 * when.
 */
#include "Jpeg.h"
#include "PictureSamples.h"
#include "SysUtils.h"
#include "TestSupport.h"
#include "ZEKGlobalObjects.h"
#include "globprocunit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace glimmerand;
using namespace glimmerand::test;

// ---- LoadPictureFile ----------------------------------------------------------

TEST(LoadPictureFile, TheExtensionChoosesTheDecoder) {
  TempDir dir;
  struct Case {
    const char* Name;
    // True for .jpg and .jpeg in whatever case the rows write them. Only the last extension
    // counts, so photo.jpg.bak goes to the image library, as do .jpe and .jfif.
    bool Jpeg;
  };
  // Every file holds a JPEG; the image library reads it by content, so each
  // name gives a picture, and the kind of picture tells which decoder ran.
  const Case cases[] = {{"C:\\Photos\\Beach.JPEG", true},
                        {"beach.Jpg", true},
                        {"beach.jpe", false},
                        {"beach.jfif", false},
                        {"beach.jif", false},
                        {"scan.bmp", false},
                        {"photo.jpg.bak", false},
                        {"noextension", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Backslashes are ordinary characters in a Unix file name, so the first row makes one file in
    // the temporary directory and no folders.
    const std::string path = dir.File(c.Name);
    EncodeJpegFile(TwoColourPicture(30, 20), path);
    TImage image;
    LoadPictureFile(image, path);
    TGraphic* graphic = image.Picture().Graphic();
    ASSERT_NE(graphic, nullptr);
    // The two casts together rule out a third kind of graphic.
    EXPECT_EQ(dynamic_cast<TJPEGImage*>(graphic) != nullptr, c.Jpeg);
    EXPECT_EQ(dynamic_cast<TBitmap*>(graphic) != nullptr, !c.Jpeg);
    EXPECT_EQ(image.Picture().Width(), 30);
    EXPECT_EQ(image.Picture().Height(), 20);
  }
}

TEST(LoadPictureFile, LoadsAtFullSizeAndToCoverAtReducedScale) {
  TempDir dir;
  const std::string path = dir.File("big.jpg");
  EncodeJpegFile(TwoColourPicture(800, 600), path);
  TImage image;
  LoadPictureFile(image, path);
  EXPECT_EQ(image.Picture().Width(), 800);
  // Decodes at an eighth of the size: 800 and 600 become 100 and 75, both still at least 40.
  // Another halving would make the height less than 40 and no longer cover the square.
  LoadPictureFileToCover(image, path, 40, 40);
  EXPECT_EQ(image.Picture().Width(), 100);
  EXPECT_EQ(image.Picture().Height(), 75);
}

// Bad input of every kind: a JPEG raises, anything else leaves an empty bitmap.
TEST(LoadPictureFile, BadInputRaisesForJpegAndLeavesAnEmptyBitmapOtherwise) {
  TempDir dir;
  for (const auto& [ext, coder] : EveryFormat) {
    SCOPED_TRACE(ext);
    const bool jpeg = ext == ".jpg";
    const BadSamples bad = MakeBadSamples(dir.Path(), ext, coder);
    ASSERT_FALSE(bad.Good.empty());
    const std::string& good = bad.Good;
    for (const std::string& path :
         {bad.Truncated, bad.Empty, bad.Folder, bad.Pipe, bad.Missing, good}) {
      SCOPED_TRACE(path);
      // Lives for one turn of the loop. Without it the good file would load and the last path
      // would test nothing.
      UnreadableFile unreadable(good);  // the good file is the unreadable case
      ASSERT_TRUE(unreadable.Effective());
      TImage image;
      // Starting from 5 x 5 makes the zero size below meaningful: the earlier picture was really
      // replaced by an empty one.
      image.Picture().Bitmap().SetSize(5, 5);
      if (jpeg) {
        EXPECT_THROW(LoadPictureFile(image, path), Exception);
      } else {
        EXPECT_NO_THROW(LoadPictureFile(image, path));
        ASSERT_NE(dynamic_cast<TBitmap*>(image.Picture().Graphic()), nullptr);
        EXPECT_EQ(image.Picture().Width(), 0);
        EXPECT_EQ(image.Picture().Height(), 0);
      }
    }
  }
}

TEST(LoadPictureFile, TheJpegErrorCarriesItsNumber) {
  TempDir dir;
  const std::string path = dir.File("zero.jpg");
  WriteWholeFile(path, "");
  TImage image;
  // Written out instead of EXPECT_THROW because the message has to be read from the exception.
  try {
    LoadPictureFile(image, path);
    ADD_FAILURE() << "no error";
  } catch (const EJPEG& e) {
    // Searching backwards from position 0 can only match at the start, so this tests the prefix;
    // the number after it is left open.
    EXPECT_EQ(e.GetMessage().rfind("JPEG error #", 0), 0u) << e.GetMessage();
  }
}

// Each row: a 30 x 20 picture shown, then a file; what is shown afterwards.
TEST(LoadPictureFileKeeping, APictureThatGivesNothingLeavesThePreviousOne) {
  TempDir dir;
  EncodeJpegFile(TwoColourPicture(30, 20), dir.File("shown.jpg"));
  EncodeJpegFile(TwoColourPicture(8, 6), dir.File("next.jpg"));
  ASSERT_TRUE(WriteSample(TwoColourPicture(12, 4), dir.File("next.bmp"), QStringLiteral("bmp")));
  // Begins with the bytes that open a JPEG, so the failure comes from the content after them.
  WriteWholeFile(dir.File("damaged.jpg"), "\xFF\xD8\xFF\xE0 not a JPEG");
  WriteWholeFile(dir.File("unreadable.bmp"), "not a bitmap");
  struct Case {
    const char* File;
    enum { Loads, GivesNothing, Raises } Result;
    int Width, Height;  // shown afterwards
  } cases[] = {
      {"next.jpg", Case::Loads, 8, 6},
      {"next.bmp", Case::Loads, 12, 4},
      {"damaged.jpg", Case::Raises, 30, 20},
      {"missing.jpg", Case::Raises, 30, 20},
      {"unreadable.bmp", Case::GivesNothing, 30, 20},
      {"missing.bmp", Case::GivesNothing, 30, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    // A new image for each row, so that no row sees the picture of the one before.
    TImage image;
    LoadPictureFile(image, dir.File("shown.jpg"));
    if (c.Result == Case::Raises)
      EXPECT_THROW(LoadPictureFileKeeping(image, dir.File(c.File)), Exception);
    else EXPECT_EQ(LoadPictureFileKeeping(image, dir.File(c.File)), c.Result == Case::Loads);
    EXPECT_EQ(image.Picture().Width(), c.Width);
    EXPECT_EQ(image.Picture().Height(), c.Height);
  }
  // Nothing shown before: nothing shown after.
  TImage empty;
  EXPECT_FALSE(LoadPictureFileKeeping(empty, dir.File("unreadable.bmp")));
  EXPECT_EQ(empty.Picture().Width(), 0);
}

// ---- ExtractWords, paths, CreateEmptyFile ------------------------------------------

TEST(ExtractWords, SplitsAtBlanksOnly) {
  struct Case {
    std::string Text;
    // 1 lowers and 2 raises the letters A to Z; other values, here 0 and 7, leave the case alone.
    std::uint8_t Mode;
    // Only the space separates, and a run of spaces counts as one. Control characters are stripped
    // from the ends of a word but kept inside it, so a tab between two letters stays.
    std::vector<std::string> Words;
  };
  const Case cases[] = {
      {"  Sea and   sky ", 1, {"sea", "and", "sky"}},
      {"", 1, {}},
      {"     ", 1, {}},
      {"Sea, sky.", 1, {"sea,", "sky."}},
      {"a\tb", 1, {"a\tb"}},
      {"Zee", 2, {"ZEE"}},
      {"Zee", 0, {"Zee"}},
      {"Zee", 7, {"Zee"}},
      {"\xC9t\xE9 CAF\xC9", 1, {"\xC9t\xE9", "caf\xC9"}},  // accented letters never change
      {"\xE9t\xE9", 2, {"\xE9T\xE9"}},
      {"a \x01\x02 b", 0, {"a", "", "b"}},  // control characters only: an empty entry
      {"\tword\r\n", 0, {"word"}},
      {"sea sea", 0, {"sea", "sea"}},
  };
  for (const Case& c : cases) {
    // The text is traced as hex because some rows hold control characters and bytes outside ASCII.
    SCOPED_TRACE(Hex(c.Text) + " mode " + std::to_string(c.Mode));
    EXPECT_EQ(ExtractWords(c.Text, c.Mode), c.Words);
  }
}

TEST(PathFunctions, StripDriveAndForwardSlashes) {
  // The first two characters go only if the second is a colon. C: therefore becomes empty, while
  // in ab:c the colon comes too late and the path stays whole.
  const std::pair<std::string, std::string> strip[] = {
      {"C:\\a\\b.jpg", "\\a\\b.jpg"},
      {"C:", ""},
      {"C", "C"},
      {"\\\\server\\share\\x.jpg", "\\\\server\\share\\x.jpg"},
      {"ab:c", "ab:c"},
      {"", ""},
      {"/home/a.jpg", "/home/a.jpg"}};
  for (const auto& [path, expected] : strip) EXPECT_EQ(StripDrive(path), expected) << path;
  EXPECT_EQ(ToForwardSlashes("C:\\a\\b.jpg"), "C:/a/b.jpg");
  EXPECT_EQ(ToForwardSlashes("\\\\s\\x y/z"), "//s/x y/z");
  EXPECT_EQ(ToForwardSlashes(""), "");
}

TEST(CreateEmptyFile, CreatesOrTruncatesAndNeverRaises) {
  TempDir dir;
  // Missing directories are not created; the failure is reported by the return value alone.
  EXPECT_FALSE(CreateEmptyFile(dir.File("no/such/dir/index.htm")));
  const std::string path = dir.File("index.htm");
  EXPECT_TRUE(CreateEmptyFile(path));
  EXPECT_TRUE(FileExists(path));
  WriteWholeFile(path, "old content");
  EXPECT_TRUE(CreateEmptyFile(path));
  EXPECT_EQ(ReadWholeFile(path), "");
  EXPECT_FALSE(CreateEmptyFile(dir.Path()));  // a directory
  EXPECT_FALSE(CreateEmptyFile(""));
}

// ---- TAutoDeleteList ----------------------------------------------------------

namespace {
// Reports its own destruction through a counter of the test, which must outlive the object because
// only a reference is kept.
struct Counted : TStreamObject {
  explicit Counted(int& freed) : Freed(freed) {}
  ~Counted() override { ++Freed; }
  int& Freed;
};
}  // namespace

TEST(AutoDeleteList, FreesOnlyThroughItsOperations) {
  int freed = 0;
  TAutoDeleteList list;
  EXPECT_EQ(list.Cursor, 0);
  EXPECT_EQ(list.First(), nullptr);
  list.FreeAll();  // empty: nothing
  auto* a = new Counted(freed);
  auto* b = new Counted(freed);
  auto* c = new Counted(freed);
  list.Add(a);
  list.Add(b);
  list.Add(c);

  EXPECT_EQ(list.First(), a);
  EXPECT_EQ(list.Next(), b);
  EXPECT_EQ(list.Next(), c);
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.Cursor, 3);  // unchanged at the end

  // -1 and 3 lie just outside the valid indexes 0 to 2 and are ignored.
  list.DeleteAt(-1);
  list.DeleteAt(3);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(freed, 0);

  // Frees b and closes the gap, so c moves from index 2 to index 1.
  list.DeleteAt(1);
  EXPECT_EQ(freed, 1);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Get(1), c);

  list.FreeItem(nullptr);
  EXPECT_EQ(freed, 1);

  // Frees a and c, which brings the counter from 1 to 3.
  list.FreeAll();
  EXPECT_EQ(freed, 3);
  EXPECT_EQ(list.Count(), 0);
  // The cursor now lies beyond the empty list, so code that walks the list again cannot count on
  // it being 0.
  EXPECT_EQ(list.Cursor, 3);  // FreeAll does not reset it
}

// The list's destructor leaves its items alone, so whoever drops a list must call FreeAll first or
// hold the items elsewhere.
TEST(AutoDeleteList, DestroyingTheListFreesNothing) {
  int freed = 0;
  auto* item = new Counted(freed);
  {
    TAutoDeleteList list;
    list.Add(item);
  }
  EXPECT_EQ(freed, 0);
  delete item;
}
