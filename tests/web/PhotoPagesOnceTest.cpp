// Photo pages are written once, with the text of the last item that lists
// them, and the progress texts end with the values of the last entry.
#include "WebTestSupport.h"

#include "AnsiStrings.h"
#include "Forms.h"
#include "globprocunit.h"

#include <QFile>

#include <map>

namespace glimmerand::test {
namespace {

// Counts the photo pages written and can write one the way every listing did.
class ReplayingGenerator : public THTMLGenerator {
public:
  int Writes = 0;
  void WritePage(const std::string& imagePath, const std::string& pagePath,
                 const std::string& infoPath) {
    THTMLGenerator::WritePhotoPage(imagePath, pagePath, infoPath);
  }

protected:
  void WritePhotoPage(const std::string& imagePath, const std::string& pagePath,
                      const std::string& infoPath) override {
    ++Writes;
    THTMLGenerator::WritePhotoPage(imagePath, pagePath, infoPath);
  }
};

std::map<std::string, std::string> SiteBytes(const std::vector<std::string>& dirs) {
  std::map<std::string, std::string> bytes;
  for (const std::string& dir : dirs)
    for (const std::string& file : FilesUnder(dir)) bytes[dir + file] = ReadWholeFile(dir + file);
  return bytes;
}

struct OnceCase {
  const char* Name;
  bool InDifferentDirectory;
};

class PhotoPagesOnce : public ::testing::TestWithParam<OnceCase> {};

// A collection where every photo is listed by several items (its album, its
// objects, its event, year and description), one photo belongs to two
// albums, two photos share a file name (one page in the HTML directory) and
// one directory is reached through a link (one page beside the pictures).
// After the run, the pages are written again as every listing wrote them, in
// the order of the run: no file of the site may change.
TEST_P(PhotoPagesOnce, TheSiteIsTheOneThatEveryListingWrote) {
  const OnceCase c = GetParam();
  TempDir root;
  const std::string t = root.Path();
  const std::string web = t + "/Web/", p1 = t + "/P1/", p2 = t + "/P2/", html = t + "/Html/";
  MakeDir(web);
  MakeDir(p1);
  MakeDir(p2);
  MakeDir(html);
  ASSERT_TRUE(QFile::link(QString::fromStdString(t + "/P1"), QString::fromStdString(t + "/Link")));
  const std::string linked = t + "/Link/";
  for (const std::string& f : {p1 + "x.jpg", p2 + "x.jpg", p1 + "y.jpg", p2 + "w.jpg"})
    WriteJpeg(f);
  WriteAlbum(t + "/A.qal", {"Sea", "Sky", "Sand", "Sun"}, {"Trip", "Party"},
             {{p1 + "x.jpg", "Alpha", "2001", {"Sea", "Sky", "Sun"}, "Trip"},
              {p1 + "y.jpg", "Beta", "2002", {"Sky", "Sand"}, "Party"},
              {p2 + "w.jpg", "", "2001", {"Sea", "Sand", "Sun"}, "Trip"}},
             "The first album");
  WriteAlbum(t + "/B.qal", {"Sun", "Moon"}, {"Party"},
             {{p2 + "x.jpg", "Gamma", "2003", {"Moon", "Sun"}, "Party"},
              {p1 + "y.jpg", "Delta", "2002", {"Sun"}, ""},
              {linked + "x.jpg", "Zeta", "2004", {"Moon"}, ""}});

  GeneratorRun run;
  run.Albums = {t + "/A.qal", t + "/B.qal"};
  run.StartPageDirectory = web;
  run.InDifferentDirectory = c.InDifferentDirectory;
  run.HTMLDirectory = html;
  auto generator = run.Run<ReplayingGenerator>();
  ASSERT_TRUE(run.NotFound.empty());

  const std::vector<std::string> dirs = {web, p1, p2, html};
  const std::map<std::string, std::string> once = SiteBytes(dirs);
  std::set<std::string> pages;
  for (const auto& [path, text] : once)
    if (path.find("/GL2003_") != std::string::npos && path.find(".jpg.htm") != std::string::npos)
      pages.insert(path);
  // x.jpg twice in P1 (once by the link) and once in P2, y.jpg, w.jpg.
  EXPECT_EQ(pages.size(), c.InDifferentDirectory ? 3u : 4u);
  EXPECT_EQ(generator->Writes, static_cast<int>(pages.size()));

  int listings = 0;
  for (int g = 0; g < IndexGroupCount; ++g) {
    std::vector<std::string> items = generator->GetGroupItems(static_cast<std::uint8_t>(g));
    AnsiSortText(items);
    for (const std::string& item : items) {
      std::vector<std::string> photos =
          generator->GetItemPhotos(static_cast<std::uint8_t>(g), item);
      AnsiSortText(photos);
      for (const std::string& photo : photos) {
        const std::string dir = c.InDifferentDirectory ? html : ExtractFilePath(photo);
        generator->WritePage(c.InDifferentDirectory ? photo : StripDrive(photo),
                             dir + "GL2003_" + ExtractFileName(photo) + ".htm", photo);
        ++listings;
      }
    }
  }
  EXPECT_GT(listings, 4 * generator->Writes);
  EXPECT_EQ(SiteBytes(dirs), once);
}

INSTANTIATE_TEST_SUITE_P(Directories, PhotoPagesOnce,
                         ::testing::Values(OnceCase{"BesideThePictures", false},
                                           OnceCase{"InTheHTMLDirectory", true}),
                         [](const auto& param) { return std::string(param.param.Name); });

// A page that cannot be written still ends the run with its error, after the
// index pages; the controls show where the run stopped.
TEST(PhotoPageErrors, APageThatCannotBeWrittenEndsTheRunAfterTheIndexPages) {
  TempDir root;
  const std::string t = root.Path();
  const std::string web = t + "/Web/", photos = t + "/Photos/", html = t + "/Html/";
  MakeDir(web);
  MakeDir(photos);
  WriteJpeg(photos + "a.jpg");
  WriteAlbum(t + "/A.qal", {"Sea"}, {}, {{photos + "a.jpg", "", "", {"Sea"}, ""}});
  GeneratorRun run;
  run.Albums = {t + "/A.qal"};
  run.StartPageDirectory = web;
  run.InDifferentDirectory = true;
  run.HTMLDirectory = html;  // never made
  EXPECT_THROW(run.Run(), EInOutError);
  EXPECT_TRUE(FileExists(run.IndexDir() + "GL2003_MainIndex.htm"));
  EXPECT_FALSE(FileExists(web + "index.htm"));
  EXPECT_EQ(run.CurrentPhotoEdit.text().toStdString(), "a.jpg");
  EXPECT_EQ(run.IndexItemEdit.text().toStdString(), "Sea");
  EXPECT_EQ(run.ToDoEdit.text().toStdString(), "0");
  // Two items (the album and the object), one entry each.
  EXPECT_EQ(run.ProgressBar.Max(), 2);
  EXPECT_EQ(run.ProgressBar.Position(), 2);
  EXPECT_EQ(Screen().Cursor(), crArrow);
}

// Shows the progress texts once an hour.
class SlowProgressGenerator : public THTMLGenerator {
public:
  SlowProgressGenerator() { SetProgressInterval(3600 * 1000); }
};

// Between two showings the texts do not change; at the end of the run they
// hold the values of the last entry.
TEST(ProgressTexts, ChangeOnlyWhenShownAndEndWithTheLastValues) {
  TempDir root;
  const std::string t = root.Path();
  const std::string web = t + "/Web/", photos = t + "/Photos/";
  MakeDir(web);
  MakeDir(photos);
  std::vector<PhotoSpec> specs;
  for (int i = 0; i < 300; ++i) {
    const std::string name = photos + "p" + std::to_string(1000 + i) + ".jpg";
    WriteJpeg(name, 2, 2);
    specs.push_back({name, "", "2002", {}, ""});
  }
  WriteAlbum(t + "/A.qal", {}, {}, specs);
  GeneratorRun run;
  run.Albums = {t + "/A.qal"};
  run.StartPageDirectory = web;
  int changes = 0;
  QObject::connect(&run.CurrentPhotoEdit, &QLineEdit::textChanged, [&] { ++changes; });
  run.Run<SlowProgressGenerator>();
  EXPECT_EQ(run.CurrentPhotoEdit.text().toStdString(), "p1299.jpg");
  EXPECT_EQ(run.ToDoEdit.text().toStdString(), "0");
  EXPECT_EQ(run.IndexGroupEdit.text().toStdString(), "Description");
  EXPECT_EQ(run.IndexItemEdit.text().toStdString(), "2002");
  EXPECT_EQ(run.ProgressBar.Position(), run.ProgressBar.Max());
  // 600 entries (the album and the year list every photo); the texts were
  // shown at the first one set (the group, before any photo) and at the end.
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace glimmerand::test
