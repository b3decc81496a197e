// File names, links, collisions and the texts of the pages.
#include "WebTestSupport.h"

#include "Forms.h"

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmerand::test {
namespace {

using Strings = std::vector<std::string>;

TEST(PageNames, ItemFileNamesReplaceEveryCharacterOutsideTheFileNameSet) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Summer 2002", "GL2003_Summer_2002_PhotoBanner.htm"},
      {"Tom's car", "GL2003_Tom_s_car_PhotoBanner.htm"},
      {"", "GL2003__PhotoBanner.htm"},
      {"caf\xE9-bar", "GL2003_caf__bar_PhotoBanner.htm"},
      {"../etc/x", "GL2003_.._etc_x_PhotoBanner.htm"},
      {"v1.2\tA<b>", "GL2003_v1.2_A_b__PhotoBanner.htm"},
  };
  for (const auto& [item, file] : cases) EXPECT_EQ(ItemFileName(item), file) << item;
  EXPECT_EQ(ItemNameOf(0, "/albums/Summer 2002.qal"), "Summer 2002");
  EXPECT_EQ(ItemNameOf(1, "/albums/Summer 2002.qal"), "/albums/Summer 2002.qal");
}

TEST(PageNames, WebPicturesAndJpegPaths) {
  struct Case {
    std::string Path;
    bool Web;
    std::string Jpeg;
  };
  const std::vector<Case> cases = {
      {"/p/Beach.jpg", true, "/p/Beach.jpg"}, {"/p/b.JPG", true, "/p/b.jpg"},     {"/p/b.Jpeg", true, "/p/b.jpg"},
      {"/p/c.GIF", true, "/p/c.jpg"},         {"/p/x.bmp", false, "/p/x.jpg"},    {"/p/scan", false, "/p/scan.jpg"},
      {"/p.d/scan", false, "/p.d/scan.jpg"},  {"/p/x.jpg.pcx", false, "/p/x.jpg.jpg"}, {"/p/x.jpe", false, "/p/x.jpg"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsWebPicture(c.Path), c.Web) << c.Path;
    EXPECT_EQ(JpegPathOf(c.Path), c.Jpeg) << c.Path;
  }
}

class Pages : public ::testing::Test {
protected:
  TempDir Root;
  std::string T = Root.Path() + "/";
  GeneratorRun Run;

  void SetUp() override {
    MakeDir(T + "web");
    Run.StartPageDirectory = T + "web/";
  }
  std::string Photo(const std::string& name) {
    WriteJpeg(T + name);
    return T + name;
  }
  Strings Lines(const std::string& indexPage) { return PageLines(Run.IndexDir() + indexPage); }
};

TEST_F(Pages, ItemsWhoseNamesGiveOneFileShareIt) {
  const std::string p = Photo("p.jpg");
  MakeDir(T + "one");
  MakeDir(T + "two");
  WriteAlbum(T + "one/Trip.qal", {"Tom's car", "Tom_s car"}, {}, {{p, "", "", {"Tom's car"}, ""}});
  WriteAlbum(T + "two/Trip.qal", {}, {}, {});
  Run.Albums = {T + "one/Trip.qal", T + "two/Trip.qal"};
  auto g = Run.Run();

  // Both objects link to one file, written last for the one sorted last.
  const Strings objects = Lines("GL2003_Objects.htm");
  ASSERT_EQ(objects.size(), 23u);
  EXPECT_EQ(objects[18].substr(0, 45), "<a href=\"GL2003_Tom_s_car_PhotoBanner.htm\">To");
  EXPECT_EQ(objects[19].substr(0, 45), "<a href=\"GL2003_Tom_s_car_PhotoBanner.htm\">To");
  const std::string last = objects[19].substr(objects[19].find("\">") + 2, 9);
  EXPECT_EQ(Lines("GL2003_Tom_s_car_PhotoBanner.htm")[3], "    <title>PhotoBanner for " + last + "</title>");

  // Two albums of one file name: two items, one file, holding the second
  // album's (empty) page.
  const Strings albums = Lines("GL2003_Albums.htm");
  EXPECT_EQ(Strings(albums.begin() + 18, albums.end() - 3),
            (Strings{"<a href=\"GL2003_Trip_PhotoBanner.htm\">Trip</a><br>",
                     "<a href=\"GL2003_Trip_PhotoBanner.htm\">Trip</a><br>"}));
  EXPECT_EQ(Lines("GL2003_Trip_PhotoBanner.htm")[19], "No photos available for this item.");
}

TEST_F(Pages, DifferentDirectoryModeLinksAndShowsByFullPath) {
  MakeDir(T + "pages");
  MakeDir(T + "x");
  MakeDir(T + "y");
  WriteJpeg(T + "x/Beach.jpg");
  WriteJpeg(T + "y/Beach.jpg", 40, 30);
  WriteAlbum(T + "a.qal", {}, {}, {{T + "x/Beach.jpg", "", "", {}, ""}, {T + "y/Beach.jpg", "", "", {}, ""}});
  Run.Albums = {T + "a.qal"};
  Run.InDifferentDirectory = true;
  Run.HTMLDirectory = T + "pages/";
  Run.Run();
  const Strings item = Lines("GL2003_a_PhotoBanner.htm");
  EXPECT_EQ(item[19], "<a href=\"" + T + "pages/GL2003_Beach.jpg.htm\" target=\"main\">1</a><br>");
  EXPECT_EQ(item[20], "<a href=\"" + T + "pages/GL2003_Beach.jpg.htm\" target=\"main\">2</a><br>");
  // Both entries share one photo page, which holds what was written last.
  EXPECT_EQ(FilesUnder(T + "pages"), (std::set<std::string>{"GL2003_Beach.jpg.htm"}));
  const Strings page = PageLines(T + "pages/GL2003_Beach.jpg.htm");
  EXPECT_EQ(page[2], "<title>" + T + "pages/GL2003_Beach.jpg.htm</title>");
  EXPECT_EQ(page[6], "<p><img src=\"" + T + "y/Beach.jpg\" alt=\"" + T + "y/Beach.jpg(????? bytes)\"></p>");
  EXPECT_FALSE(FileExists(T + "x/GL2003_Beach.jpg.htm"));
}

TEST_F(Pages, AlbumTextIsWrittenAsItIsAndLinksReachTheirFiles) {
  const std::string p = Photo("a&b \"1\".jpg");
  WriteAlbum(T + "a.qal", {"Sea", "Sky"}, {}, {{p, "<b>bold</b> & more", "", {"Sea", "Sky"}, ""}}, "Our <i>trip</i>");
  // An object ID that the vocabulary does not hold shows an empty name.
  {
    auto album = TAlbum::CreateFromFile(T + "a.qal");
    album->GetPhotos().Photo(0)->GetObjectIDs().AddValue(77);
    album->Save();
  }
  Run.Albums = {T + "a.qal"};
  Run.Run();
  const Strings descriptions = Lines("GL2003_Descriptions.htm");
  EXPECT_EQ(descriptions[18], "<a href=\"GL2003__b_bold__b____more_PhotoBanner.htm\"><b>bold</b> & more</a><br>");
  const Strings item = Lines("GL2003__b_bold__b____more_PhotoBanner.htm");
  EXPECT_EQ(item[3], "    <title>PhotoBanner for <b>bold</b> & more</title>");
  EXPECT_EQ(item[17], "     Description: <b>bold</b> & more");
  // In a link, the characters that would cut it short are percent-encoded.
  EXPECT_EQ(item[19], "<a href=\"" + T + "GL2003_a%26b %221%22.jpg.htm\" target=\"main\">1</a><br>");

  const std::string nbsp = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp";
  EXPECT_EQ(PageLines(T + "GL2003_a&b \"1\".jpg.htm"),
            (Strings{"<html>", "<head>", "<title>" + T + "GL2003_a&b \"1\".jpg.htm</title>",
                     "<meta name=\"GENERATOR\" content=\"Glimmerand 2003\">", "</head>", "<body>",
                     "<p><img src=\"a%26b %221%22.jpg\" alt=\"a&b &quot;1&quot;.jpg(????? bytes)\"></p>",
                     "<body bgcolor=\"#FFFFFF\">", "<p>Photo is part of:<br></p>",
                     "<p><br><font color=\"#008000\">Album: a.qal</font><br><br></p>", "<p>Our <i>trip</i><br><br></p>",
                     "<p>Description: <b>bold</b> & more<br></p>", "<p>Objects on photo:<br><br></p>", "<p>",
                     nbsp + "Sea<br>", nbsp + "Sky<br>", nbsp + "<br>", "</p>", "</body>", "</html>"}));
}

TEST_F(Pages, PhotoInformationIsFoundWithoutRegardToAsciiCase) {
  const std::string p = Photo("p.jpg");
  WriteAlbum(T + "a.qal", {}, {}, {{p, "lower", "", {}, ""}});
  WriteAlbum(T + "b.qal", {}, {}, {{T + "P.JPG", "upper", "", {}, ""}});
  Run.Albums = {T + "a.qal", T + "b.qal"};
  Run.Run();
  EXPECT_EQ(Run.NotFound, (Strings{T + "P.JPG"}));
  const Strings page = PageLines(T + "GL2003_p.jpg.htm");
  EXPECT_EQ(Strings(page.begin() + 8, page.end()),
            (Strings{"<p>Photo is part of:<br></p>", "<p><br><font color=\"#008000\">Album: a.qal</font><br><br></p>",
                     "<p>Description: lower<br></p>", "<p><br><font color=\"#008000\">Album: b.qal</font><br><br></p>",
                     "<p>Description: upper<br></p>", "</body>", "</html>"}));
}

// ---- Runs that end early -------------------------------------------------

TEST_F(Pages, AnIndexDirectoryThatCannotBeCreatedWritesNoPage) {
  WriteWholeFile(T + "web/GL2003_IndexPages", "a file in the way");
  WriteJpeg(T + "p.jpg");
  WriteAlbum(T + "a.qal", {}, {}, {{T + "gone.jpg", "", "", {}, ""}});
  Run.Albums = {T + "a.qal"};
  Screen().SetCursor(crDefault);
  Run.Run();
  EXPECT_EQ(Run.NotFound, (Strings{T + "gone.jpg"}));
  ASSERT_EQ(Run.Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Run.Boxes.Boxes[0].Text, "Cannot create subdirectory GL2003_IndexPages/ in " + T + "web/.");
  EXPECT_EQ(FilesUnder(T + "web"), (std::set<std::string>{"GL2003_IndexPages"}));
  EXPECT_EQ(Screen().Cursor(), crDefault);
}

TEST_F(Pages, AnIndexDirectoryThatExistsIsReportedAsCreatedEveryRun) {
  Run.Albums = {};
  Run.Run();
  Run.Run();
  ASSERT_EQ(Run.Boxes.Boxes.size(), 2u);
  EXPECT_EQ(Run.Boxes.Boxes[0].Text, Run.Boxes.Boxes[1].Text);
  EXPECT_EQ(Run.Boxes.Boxes[1].Text.rfind("Glimmerand 2003 has created a subdirectory called \"" + Run.IndexDir() + "\". ", 0), 0u);
}

TEST_F(Pages, AnAlbumThatCannotBeReadEndsTheRunBeforeAnyPage) {
  WriteAlbum(T + "good.qal", {}, {}, {});
  WriteWholeFile(T + "bad.qal", "\x02\x01garbage");
  THTMLGenerator generator;
  Run.Albums = {T + "good.qal", T + "bad.qal", T + "good.qal"};
  Run.Options(generator);
  Screen().SetCursor(crDefault);
  EXPECT_THROW(generator.Generate(), Exception);
  EXPECT_EQ(generator.GetLoadedAlbums().Count(), 1);
  EXPECT_TRUE(Run.Boxes.Boxes.empty());
  EXPECT_EQ(Screen().Cursor(), crDefault);
  EXPECT_TRUE(FilesUnder(T + "web").empty());
}

TEST_F(Pages, APagePathTakenByADirectoryEndsTheRunWithAnInputOutputError) {
  const std::string p = Photo("p.jpg");
  MakeDir(T + "GL2003_p.jpg.htm");
  WriteAlbum(T + "a.qal", {}, {}, {{p, "", "", {}, ""}});
  Run.Albums = {T + "a.qal"};
  THTMLGenerator generator;
  Run.Options(generator);
  Screen().SetCursor(crDefault);
  try {
    generator.Generate();
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find(T + "GL2003_p.jpg.htm"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Screen().Cursor(), crArrow);
  // The pages begun before remain; the start pages were not reached.
  EXPECT_TRUE(FileExists(Run.IndexDir() + "GL2003_MainIndex.htm"));
  EXPECT_TRUE(FileExists(Run.IndexDir() + "GL2003_a_PhotoBanner.htm"));
  EXPECT_FALSE(FileExists(T + "web/index.htm"));
}

// While it lives, file access is checked as an unprivileged user when the
// tests run as root, so that permissions hold.
class Unprivileged {
public:
  Unprivileged() {
    if (::geteuid() == 0) {
      ::setfsuid(65534);
      Switched = true;
    }
  }
  ~Unprivileged() {
    if (Switched) ::setfsuid(0);
  }

private:
  bool Switched = false;
};

TEST_F(Pages, APhotoInAReadOnlyDirectoryEndsTheRunThere) {
  MakeDir(T + "ro");
  const std::string p = T + "ro/p.jpg";
  WriteJpeg(p);
  WriteAlbum(T + "a.qal", {}, {}, {{p, "", "", {}, ""}});
  ASSERT_EQ(::chmod(Root.Path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod((T + "a.qal").c_str(), 0644), 0);
  ASSERT_EQ(::chmod((T + "web").c_str(), 0777), 0);
  ASSERT_EQ(::chmod(p.c_str(), 0644), 0);
  ASSERT_EQ(::chmod((T + "ro").c_str(), 0555), 0);
  Run.Albums = {T + "a.qal"};
  THTMLGenerator generator;
  Run.Options(generator);
  bool failed = false;
  {
    Unprivileged user;
    try {
      generator.Generate();
    } catch (const EInOutError& e) {
      failed = std::string(e.what()).find(T + "ro/GL2003_p.jpg.htm") != std::string::npos;
    }
  }
  ::chmod((T + "ro").c_str(), 0755);
  EXPECT_TRUE(failed);
  EXPECT_FALSE(FileExists(T + "ro/GL2003_p.jpg.htm"));
  EXPECT_EQ(Screen().Cursor(), crArrow);
}

}  // namespace
}  // namespace glimmerand::test
