// The three picture policies and the conversion into JPEG files.
#include "WebTestSupport.h"

#include "Forms.h"
#include "PictureSamples.h"

#include <sys/stat.h>

namespace glimmerand::test {
namespace {

using Strings = std::vector<std::string>;

// What the status fields showed when each photo entry was done.
struct Entry {
  // An entry is recorded as each photo of an item page is finished, so a photo listed under three
  // items leaves three of these.
  std::string Item;
  std::string Photo;
  // "yes" or "no" once the generator has set the field. A policy that never touches it leaves the
  // text the test put there, which is how the tests below tell "skipped" from "not converted".
  std::string Converting;
  // Lets EXPECT_EQ compare whole vectors of entries, order included.
  bool operator==(const Entry&) const = default;
};
// Found by the test framework when a comparison fails, so that the message shows the three texts
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Entry& e) {
  return out << "{" << e.Item << ", " << e.Photo << ", " << e.Converting << "}";
}

// Watches the run from inside: it wraps the writing of an item page and copies the status fields
// each time the count of entries to do changes. The fields are those lent by the GeneratorRun, so
// the same run must fill in this generator's options.
class RecordingGenerator : public THTMLGenerator {
public:
  // Every change of the progress texts is shown, so that each entry can be seen.
  explicit RecordingGenerator(GeneratorRun& run) : Run(run) { SetProgressInterval(0); }
  // In the order of the run: groups, then items, then the photos of an item in sorted order.
  std::vector<Entry> Entries;

protected:
  // The connection lasts only for the base call, so changes of the count outside an item page add
  // nothing, and itemName, captured by reference, is valid whenever the slot runs.
  void WriteItemBanner(const std::string& mainIndexName, const std::string& groupPagePath,
                       const std::string& bannerPath, const std::string& itemName,
                       std::uint8_t group, std::vector<std::string>& photos) override {
    // While an item page is written, the count of photo entries to do goes
    // down once at the end of every entry.
    auto connection = QObject::connect(&Run.ToDoEdit, &QLineEdit::textChanged, [&] {
      // textChanged is emitted directly, so the other two fields still hold the values of the
      // entry that has just ended.
      Entries.push_back({itemName, Run.CurrentPhotoEdit.text().toStdString(),
                         Run.ConvertingEdit.text().toStdString()});
    });
    THTMLGenerator::WriteItemBanner(mainIndexName, groupPagePath, bannerPath, itemName, group,
                                    photos);
    QObject::disconnect(connection);
  }

private:
  // Not owned; it must outlive the generator, as the fixture's Run member does.
  GeneratorRun& Run;
};

// The photo links of an item page: target and text.
std::vector<std::pair<std::string, std::string>> PhotoLinks(const std::string& page) {
  // Only lines that begin with the link and open in the frame "main" count. The links back to the
  // group page and the main index are indented and have no such target, so they are skipped.
  std::vector<std::pair<std::string, std::string>> links;
  for (const auto& line : PageLines(page)) {
    const std::string head = "<a href=\"", mid = "\" target=\"main\">";
    const auto m = line.find(mid);
    if (line.rfind(head, 0) != 0 || m == std::string::npos) continue;
    // The text ends before "</a><br>", which is 8 characters: a line ending in >2</a><br> gives
    // "2".
    links.emplace_back(line.substr(head.size(), m - head.size()),
                       line.substr(m + mid.size(), line.size() - m - mid.size() - 8));
  }
  return links;
}

// Every test works in its own temporary directory, with pictures and the album a.qal at the top
// and the start page in web/. Generate may be called several times in one test; the options stay
// in Run between calls, while Entries and NotFound are replaced.
class Pictures : public ::testing::Test {
protected:
  TempDir Root;
  // Ends in '/', so names are simply appended. It is initialised from Root and must stay declared
  // after it.
  std::string T = Root.Path() + "/";
  GeneratorRun Run;
  std::vector<Entry> Entries;

  void SetUp() override {
    MakeDir(T + "web");
    Run.StartPageDirectory = T + "web/";
    Run.Albums = {T + "a.qal"};
  }
  // Stands in for GeneratorRun::Run, which can only make generators without constructor arguments.
  // Entries is copied after the run has returned, so a run that throws leaves the entries of the
  // previous one.
  std::unique_ptr<RecordingGenerator> Generate() {
    auto generator = std::make_unique<RecordingGenerator>(Run);
    Run.Options(*generator);
    Run.NotFound = generator->Generate();
    Entries = generator->Entries;
    return generator;
  }
  // The format is PCX whatever extension the name has; a later test uses this with names ending in
  // BMP.
  std::string Pcx(const std::string& name, int width, int height) {
    const std::string path = T + name;
    EXPECT_TRUE(WriteSample(TwoColourPicture(width, height), path, "pcx")) << "gm convert failed";
    return path;
  }
  std::string ItemPage(const std::string& item) const {
    return Run.IndexDir() + ItemFileName(item);
  }
};

// The pictures are never created on disk: the extension alone decides here, and its letter case
// does not matter.
TEST_F(Pictures, OnlyWebPicturesLeavesTheOthersOutAndKeepsTheNumbers) {
  WriteAlbum(T + "a.qal", {"Set"}, {},
             {{T + "a.BMP", "", "", {"Set"}, ""},
              {T + "b.Jpeg", "", "", {"Set"}, ""},
              {T + "c.gif", "", "", {"Set"}, ""},
              {T + "scan", "", "", {}, ""}});
  Run.OnlyWebPictures = true;
  Run.ConvertPictures = true;  // the first policy decides
  Generate();
  // Numbers are given before the policy is applied: a.BMP takes 1 and gets no link, so the first
  // link shown is 2.
  EXPECT_EQ(PhotoLinks(ItemPage("Set")),
            (std::vector<std::pair<std::string, std::string>>{{T + "GL2003_b.Jpeg.htm", "2"},
                                                              {T + "GL2003_c.gif.htm", "3"}}));
  const std::vector<Entry> set = {
      {"Set", "a.BMP", "no"}, {"Set", "b.Jpeg", "no"}, {"Set", "c.gif", "no"}};
  // The album page comes first with its four photos (entries 0 to 3), so the three of the object
  // "Set" are entries 4 to 6. A photo that is left out still makes an entry.
  EXPECT_EQ(std::vector<Entry>(Entries.begin() + 4, Entries.begin() + 7), set);
  // Nothing converted, nothing made; the file without extension is left out.
  EXPECT_TRUE(FilesUnder(Root.Path()).count("a.jpg") == 0);
  EXPECT_EQ(PhotoLinks(ItemPage("a")),
            (std::vector<std::pair<std::string, std::string>>{{T + "GL2003_b.Jpeg.htm", "2"},
                                                              {T + "GL2003_c.gif.htm", "3"}}));
}

// x.pcx is listed by the album, the object "Sea" and the year 2002.
TEST_F(Pictures, APictureListedUnderThreeItemsIsConvertedOnce) {
  const std::string x = Pcx("x.pcx", 24, 10);
  WriteJpeg(T + "w.JPG");
  WriteAlbum(T + "a.qal", {"Sea"}, {},
             {{x, "", "2002", {"Sea"}, ""}, {T + "w.JPG", "", "", {}, ""}});
  Run.ConvertPictures = true;
  auto g = Generate();
  // Two entries for the album and one each for object and year. w.JPG comes first although the
  // album lists it second, because photos are sorted. Only the first listing of x.pcx says "yes";
  // the later ones find it already converted, even though overwriting is on.
  EXPECT_EQ(Entries, (std::vector<Entry>{{"a", "w.JPG", "no"},
                                         {"a", "x.pcx", "yes"},
                                         {"Sea", "x.pcx", "no"},
                                         {"2002", "x.pcx", "no"}}));
  EXPECT_EQ(g->GetConvertedFiles(), (Strings{x}));
  const QImage converted = DecodeJpegFile(T + "x.jpg");
  EXPECT_EQ(converted.width(), 24);
  EXPECT_EQ(converted.height(), 10);
  // JPEG is lossy, so colours are compared with a tolerance of 40, at points near the left and
  // right edges, away from the border between the two colours.
  EXPECT_TRUE(Near(converted.pixel(2, 5), SampleRed, 40));
  EXPECT_TRUE(Near(converted.pixel(21, 5), SampleBlue, 40));
  for (const char* item : {"Sea", "2002"})
    EXPECT_EQ(PhotoLinks(ItemPage(item)),
              (std::vector<std::pair<std::string, std::string>>{{T + "GL2003_x.jpg.htm", "1"}}));
  // The photo page shows the JPEG and the information of the listed picture.
  const Strings page = PageLines(T + "GL2003_x.jpg.htm");
  // Index 6 is the image line, after the six lines from <html> to <body>.
  EXPECT_EQ(page[6], "<p><img src=\"x.jpg\" alt=\"x.jpg(????? bytes)\"></p>");
  // The year directly follows the album line because an empty description writes no line of its
  // own.
  EXPECT_EQ(page[10], "<p>Year: 2002<br></p>");
}

TEST_F(Pictures, AnExistingReadOnlyJpegIsReplacedOnlyWhenOverwriting) {
  // Both rounds share the fixture, so each one makes the picture, the old file and the album
  // again.
  for (bool overwrite : {false, true}) {
    SCOPED_TRACE(overwrite ? "overwrite" : "keep");
    const std::string x = Pcx("x.pcx", 16, 8);
    WriteWholeFile(T + "x.jpg", "the old file");
    // Overwriting has to replace a file that has no write permission. The mode is put back at the
    // end of the round, since the next one writes x.jpg anew.
    ASSERT_EQ(::chmod((T + "x.jpg").c_str(), 0444), 0);
    WriteAlbum(T + "a.qal", {}, {}, {{x, "", "", {}, ""}});
    Run.ConvertPictures = true;
    Run.OverwriteJPG = overwrite;
    // A marker: if the existing JPEG is kept, the field must still show it afterwards.
    Run.ConvertingEdit.setText("before");
    Generate();
    ASSERT_EQ(Entries.size(), 1u);
    if (overwrite) {
      EXPECT_EQ(Entries[0].Converting, "yes");
      EXPECT_EQ(DecodeJpegFile(T + "x.jpg").width(), 16);
    } else {
      EXPECT_EQ(Entries[0].Converting, "before");
      EXPECT_EQ(ReadWholeFile(T + "x.jpg"), "the old file");
    }
    // The page is named after the JPEG in both rounds, whether it was just made or was already
    // there.
    EXPECT_EQ(PhotoLinks(ItemPage("a")),
              (std::vector<std::pair<std::string, std::string>>{{T + "GL2003_x.jpg.htm", "1"}}));
    ::chmod((T + "x.jpg").c_str(), 0644);
  }
}

// y.tga does not exist, the other two exist but hold no picture, and scan has no extension to
// replace.
TEST_F(Pictures, MissingUnreadableAndNamelessPictures) {
  WriteWholeFile(T + "bad.bmp", "this is no picture at all");
  WriteWholeFile(T + "scan", "nor is this");
  WriteAlbum(T + "a.qal", {}, {},
             {{T + "y.tga", "", "", {}, ""},
              {T + "bad.bmp", "", "", {}, ""},
              {T + "scan", "", "", {}, ""}});
  Run.ConvertPictures = true;
  Generate();
  // A missing file is no conversion ("no") and is reported, while an unreadable one counts as
  // converted ("yes") and is not reported.
  EXPECT_EQ(Entries, (std::vector<Entry>{
                         {"a", "bad.bmp", "yes"}, {"a", "scan", "yes"}, {"a", "y.tga", "no"}}));
  EXPECT_EQ(Run.NotFound, (Strings{T + "y.tga"}));
  EXPECT_FALSE(FileExists(T + "y.jpg"));
  // What the image library cannot read becomes an empty JPEG file.
  ASSERT_TRUE(FileExists(T + "bad.jpg"));
  EXPECT_EQ(ReadWholeFile(T + "bad.jpg"), "");
  // With no extension to replace, ".jpg" is appended to the name.
  EXPECT_TRUE(FileExists(T + "scan.jpg"));
  // The missing picture keeps its number, link and page, all under the JPEG name it would have
  // had.
  EXPECT_EQ(PhotoLinks(ItemPage("a")),
            (std::vector<std::pair<std::string, std::string>>{{T + "GL2003_bad.jpg.htm", "1"},
                                                              {T + "GL2003_scan.jpg.htm", "2"},
                                                              {T + "GL2003_y.jpg.htm", "3"}}));
  EXPECT_EQ(PageLines(T + "GL2003_y.jpg.htm")[6],
            "<p><img src=\"y.jpg\" alt=\"y.jpg(????? bytes)\"></p>");
}

// Both policy options keep their default of false, so the page is named after x.pcx itself.
TEST_F(Pictures, EveryPictureUnchangedTouchesNoConversion) {
  const std::string x = Pcx("x.pcx", 8, 8);
  WriteAlbum(T + "a.qal", {}, {}, {{x, "", "", {}, ""}});
  Run.ConvertingEdit.setText("untouched");
  auto g = Generate();
  EXPECT_EQ(Entries, (std::vector<Entry>{{"a", "x.pcx", "untouched"}}));
  EXPECT_FALSE(FileExists(T + "x.jpg"));
  EXPECT_TRUE(g->GetConvertedFiles().empty());
  EXPECT_EQ(PhotoLinks(ItemPage("a")),
            (std::vector<std::pair<std::string, std::string>>{{T + "GL2003_x.pcx.htm", "1"}}));
}

TEST_F(Pictures, AJpegThatCannotBeCreatedEndsTheRun) {
  const std::string x = Pcx("x.pcx", 8, 8);
  MakeDir(T + "x.jpg");  // a directory where the JPEG would go
  WriteAlbum(T + "a.qal", {}, {}, {{x, "", "", {}, ""}});
  Run.ConvertPictures = true;
  // Set to something else first, so that the arrow checked below must come from the run.
  Screen().SetCursor(crDefault);
  // Only the start of the message is compared, as the system's reason follows it.
  EXPECT_TRUE(RaisesStartingWith<EFCreateError>([&] { Generate(); },
                                                "Cannot create file \"" + T + "x.jpg\". "));
  EXPECT_EQ(Screen().Cursor(), crArrow);
  // The start page is written after the photos, so its absence shows that the run stopped at the
  // picture.
  EXPECT_FALSE(FileExists(T + "web/index.htm"));
}

// A picture that decodes to nothing never costs the file beside it, which
// may be a photo of its own: the empty JPEG is made only where there was none.
TEST_F(Pictures, APictureThatDecodesToNothingLeavesAnExistingJpegAsItWas) {
  struct Case {
    const char* Name;
    bool JpegThere;
    bool Overwrite;
    const char* Converting;
  };
  // Only the last case skips the conversion and leaves the field alone. The third one tries, hence
  // "yes", yet gets nothing to write.
  const Case cases[] = {
      {"no JPEG, overwriting", false, true, "yes"},
      {"no JPEG, keeping", false, false, "yes"},
      {"a JPEG, overwriting", true, true, "yes"},
      {"a JPEG, keeping", true, false, "before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteWholeFile(T + "scan.bmp", "this is no picture at all");
    // The first two rounds leave an empty scan.jpg behind, which would turn "no JPEG" into "a
    // JPEG" for the next.
    DeleteFile(T + "scan.jpg");
    if (c.JpegThere) WriteJpeg(T + "scan.jpg", 20, 10);
    const std::string before = ReadWholeFile(T + "scan.jpg");
    WriteAlbum(T + "a.qal", {}, {}, {{T + "scan.bmp", "", "", {}, ""}});
    Run.ConvertPictures = true;
    Run.OverwriteJPG = c.Overwrite;
    Run.ConvertingEdit.setText("before");
    Generate();
    EXPECT_EQ(Entries, (std::vector<Entry>{{"a", "scan.bmp", c.Converting}}));
    ASSERT_TRUE(FileExists(T + "scan.jpg"));
    if (c.JpegThere) {
      EXPECT_EQ(ReadWholeFile(T + "scan.jpg"), before);
      EXPECT_EQ(DecodeJpegFile(T + "scan.jpg").width(), 20);
    } else {
      EXPECT_EQ(ReadWholeFile(T + "scan.jpg"), "");
    }
    EXPECT_EQ(PhotoLinks(ItemPage("a")),
              (std::vector<std::pair<std::string, std::string>>{{T + "GL2003_scan.jpg.htm", "1"}}));
  }
}

// Nor does a picture that decodes but cannot be encoded (wider than a JPEG
// can be): the error ends the run and the JPEG that was there stays.
TEST_F(Pictures, APictureThatCannotBeEncodedEndsTheRunAndLeavesTheJpeg) {
  // One pixel high, so the picture is too wide for the encoder while its file stays small.
  QImage wide(65510, 1, QImage::Format_RGB32);
  wide.fill(qRgb(10, 20, 30));
  ASSERT_TRUE(wide.save(QString::fromStdString(T + "wide.bmp"), "BMP"));
  WriteJpeg(T + "wide.jpg", 20, 10);
  const std::string before = ReadWholeFile(T + "wide.jpg");
  WriteAlbum(T + "a.qal", {}, {}, {{T + "wide.bmp", "", "", {}, ""}});
  Run.ConvertPictures = true;
  Run.OverwriteJPG = true;
  EXPECT_THROW(Generate(), EJPEG);
  // The field is set before encoding starts, so it already says "yes" when the error is raised.
  EXPECT_EQ(Run.ConvertingEdit.text().toStdString(), "yes");
  EXPECT_EQ(ReadWholeFile(T + "wide.jpg"), before);
}

// Names that differ in letter case name two files here; each is converted.
TEST_F(Pictures, PicturesWhoseNamesDifferOnlyInCaseAreEachConverted) {
  // The widths 12 and 30 tell the two results apart; one file written over the other would show
  // the wrong width.
  const std::string upper = Pcx("Q.BMP", 12, 6), lower = Pcx("q.bmp", 30, 8);
  WriteAlbum(T + "a.qal", {"Set"}, {},
             {{upper, "", "", {"Set"}, ""}, {lower, "", "", {"Set"}, ""}});
  Run.ConvertPictures = true;
  auto g = Generate();
  EXPECT_EQ(g->GetConvertedFiles(), (Strings{upper, lower}));
  EXPECT_EQ(DecodeJpegFile(T + "Q.jpg").width(), 12);
  EXPECT_EQ(DecodeJpegFile(T + "q.jpg").width(), 30);
  // Two photos under two items make four entries: the album's two convert, the two of "Set" find
  // the work done.
  EXPECT_EQ(std::vector<Entry>(Entries.begin(), Entries.begin() + 2),
            (std::vector<Entry>{{"a", "Q.BMP", "yes"}, {"a", "q.bmp", "yes"}}));
  EXPECT_EQ(std::vector<Entry>(Entries.begin() + 2, Entries.end()),
            (std::vector<Entry>{{"Set", "Q.BMP", "no"}, {"Set", "q.bmp", "no"}}));
  EXPECT_EQ(PageLines(T + "GL2003_Q.jpg.htm")[6],
            "<p><img src=\"Q.jpg\" alt=\"Q.jpg(????? bytes)\"></p>");
  EXPECT_EQ(PageLines(T + "GL2003_q.jpg.htm")[6],
            "<p><img src=\"q.jpg\" alt=\"q.jpg(????? bytes)\"></p>");
}

// A photo whose page name would be longer than the file system allows is
// reported with its reason, left out of the item pages (so its number is
// missing) and not converted; the run goes on with the others.  The name is
// counted in the bytes of the native name ("\xE9" is two of them).
TEST_F(Pictures, APhotoWhosePageNameIsTooLongIsReportedAndTheRunGoesOn) {
  struct Case {
    const char* Name;
    std::string Photo;    // file name
    std::string Picture;  // the file name its page shows
    bool Converting;
    bool Published;
  };
  // A page name is "GL2003_" + name + ".htm", 11 bytes more than the picture's. A name of 244
  // bytes gives 255, which fits; 245 gives 256, which does not. The 121 accented letters are 242
  // bytes, so with ".jpg" and the 11 that is 257, though only 136 characters.
  const std::string a244(244 - 4, 'a'), a245(245 - 4, 'a'), e121(121, '\xE9');
  const std::vector<Case> cases = {
      {"page name of 255 bytes", a244 + ".jpg", a244 + ".jpg", false, true},
      {"page name of 256 bytes", a245 + ".jpg", a245 + ".jpg", false, false},
      {"two bytes a character", e121 + ".jpg", e121 + ".jpg", false, false},
      {"converted, page too long", a245 + ".bmp", a245 + ".jpg", true, false},
      {"converted, picture too long", std::string(253, 'b'), std::string(253, 'b') + ".jpg", true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A directory for each case, so that pages and pictures of an earlier one cannot satisfy the
    // checks.
    TempDir dir;
    const std::string d = dir.Path() + "/";
    const std::string photo = d + c.Photo, picture = d + c.Picture;
    // The format is given explicitly because the last case has a name without extension.
    if (c.Converting)
      ASSERT_TRUE(TwoColourPicture(8, 6).save(QString::fromStdString(photo), "BMP"));
    else WriteJpeg(photo);
    WriteJpeg(d + "0.jpg");  // sorted before the other
    WriteAlbum(T + "a.qal", {}, {}, {{photo, "", "", {}, ""}, {d + "0.jpg", "", "", {}, ""}});
    Run.ConvertPictures = c.Converting;
    Generate();
    if (c.Published) {
      EXPECT_TRUE(Run.NotFound.empty());
      EXPECT_EQ(PhotoLinks(ItemPage("a")).size(), 2u);
      EXPECT_TRUE(FileExists(d + "GL2003_" + c.Picture + ".htm"));
    } else {
      // The entry is the photo's path followed by the reason, unlike a missing file, which is
      // reported by its path alone.
      EXPECT_EQ(Run.NotFound, (Strings{photo + " (the name of its page would be too long)"}));
      EXPECT_EQ(PhotoLinks(ItemPage("a")),
                (std::vector<std::pair<std::string, std::string>>{{d + "GL2003_0.jpg.htm", "1"}}));
      EXPECT_TRUE(FileExists(d + "GL2003_0.jpg.htm"));
      if (c.Converting) {
        EXPECT_FALSE(FileExists(picture));
        ASSERT_EQ(Entries.size(), 2u);
        // The second entry, after 0.jpg: the name is checked before any conversion, so the field
        // says "no".
        EXPECT_EQ(Entries[1], (Entry{"a", c.Photo, "no"}));
      }
    }
    EXPECT_TRUE(FileExists(T + "web/index.htm"));
  }
}

}  // namespace
}  // namespace glimmerand::test
