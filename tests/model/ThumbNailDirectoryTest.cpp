/*
 * Checks the directory in which an album keeps its thumbnails: how it and its files are named,
 * what a save writes and what a load accepts. The index holds the width, the height and then the
 * path of each photo that has a picture; the JPEGs are named after the photo's position and base
 * name. A load therefore needs both an index line with the photo's path and a JPEG for its present
 * position. The tests edit, block or damage these files and check the pictures, the values handed
 * back, the errors and that the index is closed again.
 */
#include "AlbumSamples.h"
#include "Jpeg.h"
#include "PhotoListUnit.h"
#include "Streams.h"
#include "SysUtils.h"

#include <gtest/gtest.h>

#include <QDir>

#include <climits>
#include <set>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

// The file is not held: it opens at once without sharing.
void ExpectNotHeld(const std::string& path) {
  // The stream is a temporary, so this check itself closes the file again at the end of the
  // statement.
  EXPECT_NO_THROW(TFileStream(path, TFileStream::fmOpenRead)) << path << " is still held";
}

// The positions count from 0, as they do in the JPEG file names.
std::set<int> WithPictures(const SampleAlbum& sample) {
  std::set<int> result;
  for (int i = 0; i < sample.Count(); ++i)
    if (sample.Photo(i).HasThumbNail()) result.insert(i);
  return result;
}

// Just the last extension is dropped, and a dot in a folder name is not taken for one:
// "/Al.bums/Trip" stays whole. Backslashes separate folders too. In a JPEG's name the photo's
// extension gives way to ".jpg" whatever it was, so position 3 of beach.png gives 3_beach.jpg.
TEST(ThumbNailDirectoryName, IsTheAlbumPathWithoutExtensionAndThumbnails) {
  struct Case {
    const char* Album;
    const char* Dir;
  } cases[] = {
      {"/Albums/Trip.qal", "/Albums/Trip_thumbnails"},
      {"/Albums/Trip", "/Albums/Trip_thumbnails"},
      {"/Albums/Trip.old.qal", "/Albums/Trip.old_thumbnails"},
      {"/Al.bums/Trip", "/Al.bums/Trip_thumbnails"},
      {"C:\\Albums\\Trip.qal", "C:\\Albums\\Trip_thumbnails"},
  };
  for (const Case& c : cases) EXPECT_EQ(ThumbNailDirectory(c.Album), c.Dir) << c.Album;
  EXPECT_EQ(ThumbNailFileName("/d", 3, "/Pics/beach.png"), "/d/3_beach.jpg");
  EXPECT_EQ(ThumbNailFileName("/d", 0, "/Pics/beach"), "/d/0_beach.jpg");
  EXPECT_EQ(ThumbNailFileName("/d", 12, "/Pics.x/a.b.jpeg"), "/d/12_a.b.jpg");
}

class ThumbNailDirectoryFiles : public ::testing::Test {
protected:
  // Four photos; the 2nd and 4th with pictures at 40 x 40.
  ThumbNailDirectoryFiles() : Sample(4) {
    Sample.Photo(1).CreateThumbNail(SizeInfo(40, 40), ' ');
    Sample.Photo(3).CreateThumbNail(SizeInfo(40, 40), ' ');
  }
  std::string Dir() const { return Sample.Dir.File("Trip_thumbnails"); }
  std::string Index() const { return Dir() + "/thumbnails.qtc"; }

  SampleAlbum Sample;
};

TEST_F(ThumbNailDirectoryFiles, SaveWritesTheIndexAndOneJpegPerPicture) {
  std::string thumbDir;
  Sample.Album->SaveThumbNails(thumbDir);
  EXPECT_EQ(thumbDir, Dir());
  // The first two lines are the thumbnail size, 40 x 40, not the size of the saved pictures, which
  // are 10 larger each way. Photos 0 and 2 have no picture and so get neither a line nor a JPEG.
  EXPECT_EQ(ReadWholeFile(Index()), "40\r\n40\r\n" + Sample.Photo(1).GetName() + "\r\n" +
                                        Sample.Photo(3).GetName() + "\r\n");
  const QStringList files = QDir(QString::fromStdString(Dir())).entryList(QDir::Files, QDir::Name);
  EXPECT_EQ(files, QStringList({"1_photo1.jpg", "3_photo3.jpg", "thumbnails.qtc"}));
  const QImage saved = DecodeJpegFile(Dir() + "/3_photo3.jpg");
  EXPECT_EQ(saved.size(), QSize(50, 50));
  ExpectNotHeld(Index());
}

TEST_F(ThumbNailDirectoryFiles, SaveMakesMissingParentsAndKeepsEarlierFiles) {
  // An album in a folder that does not exist yet.
  auto album = std::make_unique<TAlbum>(Sample.Dir.File("new/deeper/Trip"));
  album->AddPhotos(&Sample.Photos());
  std::string thumbDir;
  album->SaveThumbNails(thumbDir);
  EXPECT_EQ(thumbDir, Sample.Dir.File("new/deeper/Trip_thumbnails"));
  EXPECT_TRUE(FileExists(thumbDir + "/thumbnails.qtc"));

  // A second save without the 4th picture rewrites the index only.
  album->GetPhotos().Photo(3)->RemoveThumbNail();
  album->SetThumbNailWidth(7);
  album->SaveThumbNails(thumbDir);
  EXPECT_EQ(ReadWholeFile(thumbDir + "/thumbnails.qtc"),
            "7\r\n40\r\n" + Sample.Photo(1).GetName() + "\r\n");
  EXPECT_TRUE(FileExists(thumbDir + "/3_photo3.jpg"));
}

TEST_F(ThumbNailDirectoryFiles, SaveErrorsReachTheCallerWithTheIndexClosed) {
  // The directory cannot be made: a file stands in its place.
  WriteWholeFile(Dir(), "");
  std::string thumbDir;
  EXPECT_THROW(Sample.Album->SaveThumbNails(thumbDir), EInOutError);
  // The directory name is handed back even though the save failed.
  EXPECT_EQ(thumbDir, Dir());
  DeleteFile(Dir());

  // The first JPEG cannot be written: the index is whole and closed, and the
  // later JPEG is not written.
  ASSERT_TRUE(ForceDirectories(Dir() + "/1_photo1.jpg"));
  EXPECT_ANY_THROW(Sample.Album->SaveThumbNails(thumbDir));
  EXPECT_EQ(ReadWholeFile(Index()), "40\r\n40\r\n" + Sample.Photo(1).GetName() + "\r\n" +
                                        Sample.Photo(3).GetName() + "\r\n");
  ExpectNotHeld(Index());
  EXPECT_FALSE(FileExists(Dir() + "/3_photo3.jpg"));
}

// The index and the JPEGs are files of the album's own: a symbolic link at
// one of their names gives way to the file, and what it pointed to stays as
// it was (or, when it dangles, is not made).
TEST_F(ThumbNailDirectoryFiles, SaveReplacesALinkAtTheNameOfEachFile) {
  for (bool dangling : {false, true}) {
    SCOPED_TRACE(dangling ? "dangling links" : "links to files");
    // The second round must start without the regular files saved by the first, as they would
    // occupy the names where the links go.
    QDir(QString::fromStdString(Dir())).removeRecursively();
    ASSERT_TRUE(ForceDirectories(Dir()));
    const std::string elsewhere = Sample.Dir.File(dangling ? "dangling" : "elsewhere");
    ASSERT_TRUE(ForceDirectories(elsewhere));
    std::vector<LinkInTheWay> links;
    for (const char* name : {"thumbnails.qtc", "1_photo1.jpg", "3_photo3.jpg"})
      links.emplace_back(Dir() + "/" + name, elsewhere + "/" + name, dangling);
    std::string thumbDir;
    Sample.Album->SaveThumbNails(thumbDir);
    for (const LinkInTheWay& link : links) EXPECT_EQ(link.Problem(), "");
    EXPECT_EQ(ReadWholeFile(Index()), "40\r\n40\r\n" + Sample.Photo(1).GetName() + "\r\n" +
                                          Sample.Photo(3).GetName() + "\r\n");
    EXPECT_EQ(DecodeJpegFile(Dir() + "/3_photo3.jpg").size(), QSize(50, 50));
  }
}

TEST_F(ThumbNailDirectoryFiles, LoadGivesThePicturesBackAtTheSavedSize) {
  Sample.Album->SetThumbNailWidth(60);
  Sample.Album->SetThumbNailHeight(60);
  Sample.Album->RemoveThumbNails();
  Sample.Photo(0).CreateThumbNail(SizeInfo(60, 60), ' ');
  Sample.Photo(2).CreateThumbNail(SizeInfo(60, 60), ' ');
  std::string thumbDir;
  Sample.Album->SaveThumbNails(thumbDir);

  Sample.Album->RemoveThumbNails();
  // The album's size now differs from the saved one, to show that a load reports the saved 60 x 60
  // through info and leaves the album at 40 x 40. The loaded picture is 60 + 10 = 70 wide.
  Sample.Album->SetThumbNailWidth(40);
  Sample.Album->SetThumbNailHeight(40);
  TThumbNailInfo info;
  bool found = false;
  // Emptied so that the check below shows the load filled it in.
  thumbDir.clear();
  Sample.Album->LoadThumbNails(found, info, thumbDir);
  EXPECT_TRUE(found);
  EXPECT_EQ(thumbDir, Dir());
  EXPECT_EQ(info.GetWidth(), 60);
  EXPECT_EQ(info.GetHeight(), 60);
  EXPECT_EQ(Sample.Album->GetThumbNailWidth(), 40);
  EXPECT_EQ(Sample.Album->GetThumbNailHeight(), 40);
  EXPECT_EQ(WithPictures(Sample), std::set<int>({0, 2}));
  EXPECT_EQ(PictureWidth(Sample.Photo(0)), 70);
  ExpectNotHeld(Index());
}

TEST_F(ThumbNailDirectoryFiles, APhotoInsertedBeforeTheOthersMovesTheirPositions) {
  std::string thumbDir;
  Sample.Album->SaveThumbNails(thumbDir);
  Sample.Album->RemoveThumbNails();
  // A new photo at position 2: photo 1 keeps its place, photo 3 moves to 4.
  TPhoto* inserted = new TPhoto;
  inserted->SetName(Sample.Dir.File("inserted.jpg"));
  // The index still names the path of photo 3, but at position 4 its JPEG would have to be
  // 4_photo3.jpg. The file on disk is 3_photo3.jpg, so the photo stays without a picture.
  Sample.Photos().Insert(2, inserted);
  TThumbNailInfo info;
  bool found = false;
  Sample.Album->LoadThumbNails(found, info, thumbDir);
  EXPECT_TRUE(found);
  EXPECT_EQ(WithPictures(Sample), std::set<int>({1}));
}

TEST_F(ThumbNailDirectoryFiles, ALineGoesToTheFirstPhotoOfItsPathWhoseJpegExists) {
  // Photos 0 and 2 have the same path; only position 2 has a saved JPEG.
  Sample.Photo(2).SetName(Sample.Photo(0).GetName());
  ASSERT_TRUE(ForceDirectories(Dir()));
  // Photo 2 now bears the path of photo 0, so its JPEG is named after position 2 and base name
  // photo0. Position 0 matches the line first, but without a JPEG it is passed over.
  EncodeJpegFile(TwoColourPicture(50, 50), Dir() + "/2_photo0.jpg");
  WriteWholeFile(Index(), "40\r\n40\r\n" + Sample.Photo(0).GetName() + "\r\n");
  Sample.Album->RemoveThumbNails();
  TThumbNailInfo info;
  bool found = false;
  std::string thumbDir;
  Sample.Album->LoadThumbNails(found, info, thumbDir);
  EXPECT_TRUE(found);
  EXPECT_EQ(WithPictures(Sample), std::set<int>({2}));

  // With a JPEG for position 0 too, the first position takes every line.
  EncodeJpegFile(TwoColourPicture(50, 50), Dir() + "/0_photo0.jpg");
  // Two lines with the same path do not spread over the two photos: both go to position 0, and
  // position 2 stays empty.
  WriteWholeFile(Index(), "40\r\n40\r\n" + Sample.Photo(0).GetName() + "\r\n" +
                              Sample.Photo(0).GetName() + "\r\n");
  Sample.Album->RemoveThumbNails();
  Sample.Album->LoadThumbNails(found, info, thumbDir);
  EXPECT_EQ(WithPictures(Sample), std::set<int>({0}));
}

TEST_F(ThumbNailDirectoryFiles, NoDirectoryOrNoIndexLoadsNothing) {
  TThumbNailInfo info;
  info.SetWidth(11);
  // Starts as true so that the load has to set it to false. The width of 11 serves the same
  // purpose: without an index, info must stay as it was.
  bool found = true;
  std::string thumbDir;
  Sample.Album->RemoveThumbNails();
  Sample.Album->LoadThumbNails(found, info, thumbDir);
  EXPECT_FALSE(found);
  EXPECT_EQ(thumbDir, Dir());
  ASSERT_TRUE(ForceDirectories(Dir()));
  found = true;
  thumbDir.clear();
  Sample.Album->LoadThumbNails(found, info, thumbDir);
  EXPECT_FALSE(found);
  EXPECT_EQ(thumbDir, Dir());
  EXPECT_EQ(info.GetWidth(), 11);
  EXPECT_EQ(Sample.Album->CountThumbNails(), 0);
}

// Index texts with what each gives.  "P0" and "P1" stand for the paths of
// photos 0 and 1, whose JPEGs exist; photo 1's is corrupt in one case.
struct IndexCase {
  const char* Name;
  std::string Text;
  bool Raises;        // "Invalid numeric input"
  // The width is stored before the height is read, so a bad second line leaves the new width
  // beside the old height, as in 50 x 40.
  int Width, Height;  // in the caller's record afterwards (it starts 40 x 40)
  std::set<int> Loaded;
  bool CorruptSecond = false;
};

void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.Name; }

// The search starts from the beginning after each replacement, so the paths themselves must not
// contain "P0" or "P1"; the loop would not end otherwise.
std::string Expand(std::string text, const SampleAlbum& sample) {
  for (int i = 0; i < 2; ++i) {
    const std::string key = "P" + std::to_string(i);
    for (std::size_t at; (at = text.find(key)) != std::string::npos;)
      text.replace(at, key.size(), sample.Photo(i).GetName());
  }
  // "~" cuts the text short by the 3 characters before it.
  if (auto at = text.find('~'); at != std::string::npos) text.erase(at - 3);
  return text;
}

class ThumbNailIndexInput : public ::testing::TestWithParam<IndexCase> {};

TEST_P(ThumbNailIndexInput, GivesItsOutcomeWithTheIndexClosed) {
  const IndexCase& c = GetParam();
  SampleAlbum sample(2);
  const std::string dir = ThumbNailDirectory(sample.Album->GetFileName());
  ASSERT_TRUE(ForceDirectories(dir));
  EncodeJpegFile(TwoColourPicture(50, 50), ThumbNailFileName(dir, 0, sample.Photo(0).GetName()));
  const std::string second = ThumbNailFileName(dir, 1, sample.Photo(1).GetName());
  if (c.CorruptSecond) WriteWholeFile(second, "\xFF\xD8\xFF\xE0 this is no JPEG");
  else EncodeJpegFile(TwoColourPicture(50, 50), second);
  const std::string index = dir + "/thumbnails.qtc";
  WriteWholeFile(index, Expand(c.Text, sample));

  TThumbNailInfo info;
  bool found = false;
  std::string thumbDir;
  if (c.Raises) {
    EXPECT_TRUE(Raises<EInOutError>([&] { sample.Album->LoadThumbNails(found, info, thumbDir); },
                                    "Invalid numeric input"));
  } else if (c.CorruptSecond) {
    // The first JPEG has been loaded by the time the second fails, so the expected set holds photo
    // 0 and found is true despite the error.
    EXPECT_THROW(sample.Album->LoadThumbNails(found, info, thumbDir), EJPEG);
  } else {
    EXPECT_NO_THROW(sample.Album->LoadThumbNails(found, info, thumbDir));
  }
  EXPECT_EQ(info.GetWidth(), c.Width);
  EXPECT_EQ(info.GetHeight(), c.Height);
  EXPECT_EQ(WithPictures(sample), c.Loaded);
  // The flag tells whether a picture was loaded, not whether an index was there: an index whose
  // lines match no photo gives false.
  EXPECT_EQ(found, !c.Loaded.empty());
  // The checks from here on hold for failed loads too: the directory is handed back and the index
  // is not left open.
  EXPECT_EQ(thumbDir, dir);
  ExpectNotHeld(index);
}

// Longer than 64 KiB, which is 65,536 bytes. If a reader split the line there, the rest of it
// could be taken for a separate path.
const std::string LongLine(70000, 'x');

// A number may follow blanks and line ends and must be ended by a blank or line end, so "50 wide"
// gives 50 while "5x" is an error. The int range is exact: 2147483647 and -2147483648 pass,
// 2147483648 does not. Where the text ends before a number, that number becomes 0 without an
// error, so "50" alone gives 50 x 0. Paths are compared as they stand, blanks included, and empty
// lines among them are passed over.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThumbNailIndexInput,
    ::testing::Values(
        IndexCase{"Good", "50\r\n50\r\nP0\r\nP1\r\n", false, 50, 50, {0, 1}},
        IndexCase{"WidthNotANumber", "abc\r\n50\r\nP0\r\n", true, 40, 40, {}},
        IndexCase{"HeightNotANumber", "50\r\n5x\r\nP0\r\n", true, 50, 40, {}},
        IndexCase{"SignOnly", "-\r\n50\r\nP0\r\n", true, 40, 40, {}},
        IndexCase{"HugeNumber", "99999999999999999999\r\n50\r\nP0\r\n", true, 40, 40, {}},
        IndexCase{"JustAboveTheIntegerRange", "50\r\n2147483648\r\nP0\r\n", true, 50, 40, {}},
        IndexCase{
            "LargestInteger", "2147483647\r\n-2147483648\r\nP0\r\n", false, INT_MAX, INT_MIN, {0}},
        IndexCase{"Empty", "", false, 0, 0, {}},
        IndexCase{"CutAfterTheWidth", "50", false, 50, 0, {}},
        IndexCase{"CutShortInAPath", "50\r\n50\r\nP0\r\nP1~", false, 50, 50, {0}},
        IndexCase{"LastLineWithoutLineEnd", "50\r\n50\r\nP1", false, 50, 50, {1}},
        IndexCase{"BlanksAndLineEndsBeforeANumberAndTextAfterIt",
                  " \r\n\r\n\t 50 wide\r\n  50\r\nP1\r\n",
                  false,
                  50,
                  50,
                  {1}},
        IndexCase{"LineEndsOfLinefeedsAlone", "50\n50\nP0\nP1\n", false, 50, 50, {0, 1}},
        IndexCase{"BlanksArePartOfAPath", "50\r\n50\r\nP0 \r\n P1\r\n", false, 50, 50, {}},
        IndexCase{"EmptyLines", "50\r\n50\r\n\r\n\r\nP1\r\n\r\n", false, 50, 50, {1}},
        IndexCase{"ALineLongerThan64KiBIsOneLine",
                  "50\r\n50\r\n" + LongLine + "P0\r\nP1\r\n",
                  false,
                  50,
                  50,
                  {1}},
        IndexCase{"ACorruptJpeg", "50\r\n50\r\nP0\r\nP1\r\n", false, 50, 50, {0}, true}),
    [](const auto& test) { return std::string(test.param.Name); });

}  // namespace
