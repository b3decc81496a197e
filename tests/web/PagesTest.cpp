// File names, links, collisions and the texts of the pages.
#include "WebTestSupport.h"

#include "AnsiStrings.h"
#include "Forms.h"
#include "SysUtils.h"

#include <algorithm>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmerand::test {
namespace {

using Strings = std::vector<std::string>;

// Checks how names become file names and links, then runs the generator over small albums and
// compares the written HTML line by line. The tests on the Pages fixture work in a temporary
// directory with a web directory for the start pages, and set their inputs on Run. Those that
// expect an exception hand these settings to a generator of their own through Run.Options and call
// Generate directly. Lines are addressed by fixed index: a group page's first item is at 18, an
// item page's first photo at 19.
TEST(PageNames, ItemFileNamesReplaceEveryCharacterOutsideTheFileNameSet) {
  // Letters, digits and dots stay; a blank, an apostrophe, a hyphen, a slash, a tab, an angle
  // bracket and the byte E9 each become one underscore. So E9 and the hyphen after it give two in
  // a row, and the empty name leaves just the two underscores around it.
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
  // The extension starts at the last dot of the file name, so x.jpg.pcx becomes x.jpg.jpg, and
  // scan gets .jpg added even when its directory p.d has a dot. Web pictures are told by their
  // extension in either letter case; .jpe is not one of them, though its path still changes to
  // .jpg.
  const std::vector<Case> cases = {
      {"/p/Beach.jpg", true, "/p/Beach.jpg"}, {"/p/b.JPG", true, "/p/b.jpg"},
      {"/p/b.Jpeg", true, "/p/b.jpg"},        {"/p/c.GIF", true, "/p/c.jpg"},
      {"/p/x.bmp", false, "/p/x.jpg"},        {"/p/scan", false, "/p/scan.jpg"},
      {"/p.d/scan", false, "/p.d/scan.jpg"},  {"/p/x.jpg.pcx", false, "/p/x.jpg.jpg"},
      {"/p/x.jpe", false, "/p/x.jpg"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsWebPicture(c.Path), c.Web) << c.Path;
    EXPECT_EQ(JpegPathOf(c.Path), c.Jpeg) << c.Path;
  }
}

class Pages : public ::testing::Test {
protected:
  TempDir Root;
  // T ends in a slash here, so names are added to it directly. Root must be declared first, as T
  // is initialised from it.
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
  // The apostrophe and the underscore both end up as an underscore, so the two objects share
  // GL2003_Tom_s_car_PhotoBanner.htm. Only the first of them has a photo.
  WriteAlbum(T + "one/Trip.qal", {"Tom's car", "Tom_s car"}, {}, {{p, "", "", {"Tom's car"}, ""}});
  WriteAlbum(T + "two/Trip.qal", {}, {}, {});
  Run.Albums = {T + "one/Trip.qal", T + "two/Trip.qal"};
  auto g = Run.Run();

  // Both objects link to one file, written last for the one sorted last.
  const Strings objects = Lines("GL2003_Objects.htm");
  ASSERT_EQ(objects.size(), 23u);
  // 45 characters reach past the href to the To that both names share, which leaves open which of
  // the two sorts first.
  EXPECT_EQ(objects[18].substr(0, 45), "<a href=\"GL2003_Tom_s_car_PhotoBanner.htm\">To");
  EXPECT_EQ(objects[19].substr(0, 45), "<a href=\"GL2003_Tom_s_car_PhotoBanner.htm\">To");
  // Skipping 2 characters passes the quote and the bracket, and 9 is the length of either name.
  const std::string last = objects[19].substr(objects[19].find("\">") + 2, 9);
  EXPECT_EQ(Lines("GL2003_Tom_s_car_PhotoBanner.htm")[3],
            "    <title>PhotoBanner for " + last + "</title>");

  // Two albums of one file name: two items, one file, holding the second
  // album's (empty) page.
  const Strings albums = Lines("GL2003_Albums.htm");
  EXPECT_EQ(Strings(albums.begin() + 18, albums.end() - 3),
            (Strings{"<a href=\"GL2003_Trip_PhotoBanner.htm\">Trip</a><br>",
                     "<a href=\"GL2003_Trip_PhotoBanner.htm\">Trip</a><br>"}));
  EXPECT_EQ(Lines("GL2003_Trip_PhotoBanner.htm")[19], "No photos available for this item.");
}

// Every item page lists its photos in the order of AnsiSortText over the
// item's photos: paths that are the same text but for letter case keep the
// order in which the item met them, which differs from item to item.
TEST_F(Pages, ItemPagesListTheirPhotosInTheOrderOfAnsiSortText) {
  // In X.qal A comes before a and b before B; Y.qal has them the other way round, so the two album
  // pages must list these pairs in opposite orders. Sky takes photos from both albums, so A.jpg
  // and b.jpg occur in it twice.
  const Strings names = {"b.jpg",  "A.jpg", "9.jpg", "a.jpg", "\xE9t\xE9.jpg",
                         "10.jpg", "B.jpg", "e.jpg", "f.jpg"};
  std::vector<PhotoSpec> x, y;
  for (const std::string& name : names) {
    const bool sky = name == "A.jpg" || name == "b.jpg" || name == "\xE9t\xE9.jpg";
    x.push_back({Photo(name), "", "2001", sky ? Strings{"Sea", "Sky"} : Strings{"Sea"}, ""});
  }
  for (const char* name : {"a.jpg", "B.jpg", "A.jpg", "b.jpg", "e.jpg"})
    y.push_back({T + name, "", "2001", {"Sky"}, ""});
  WriteAlbum(T + "X.qal", {"Sea", "Sky"}, {}, x);
  WriteAlbum(T + "Y.qal", {"Sky"}, {}, y);
  Run.Albums = {T + "X.qal", T + "Y.qal"};
  auto g = Run.Run();
  ASSERT_TRUE(Run.NotFound.empty()) << ::testing::PrintToString(Run.NotFound);

  int items = 0;
  for (int group = 0; group < IndexGroupCount; ++group)
    for (const std::string& item : g->GetGroupItems(static_cast<std::uint8_t>(group))) {
      Strings photos = g->GetItemPhotos(static_cast<std::uint8_t>(group), item);
      // The sort starts from the order in which the item met its photos, which decides between
      // paths that differ only in case. The expected links are the pages beside the photos.
      AnsiSortText(photos);
      Strings expected;
      for (const std::string& photo : photos)
        expected.push_back(ExtractFilePath(photo) + "GL2003_" + ExtractFileName(photo) + ".htm");
      Strings listed;
      for (const std::string& line :
           Lines(ItemFileName(ItemNameOf(static_cast<std::uint8_t>(group), item)))) {
        // A photo link begins the line and has the main target; the link back to the group is
        // indented and has no target, so it is passed over. 9 is the length of the text before the
        // address.
        const std::size_t end = line.find("\" target=\"main\">");
        if (line.rfind("<a href=\"", 0) == 0 && end != std::string::npos)
          listed.push_back(line.substr(9, end - 9));
      }
      EXPECT_EQ(listed, expected) << item;
      ++items;
    }
  // The count keeps the loops from passing on empty lists. Events and descriptions are blank here
  // and add no item.
  EXPECT_EQ(items, 5);  // X, Y, Sea, Sky, 2001
}

TEST_F(Pages, DifferentDirectoryModeLinksAndShowsByFullPath) {
  MakeDir(T + "pages");
  MakeDir(T + "x");
  MakeDir(T + "y");
  WriteJpeg(T + "x/Beach.jpg");
  WriteJpeg(T + "y/Beach.jpg", 40, 30);
  WriteAlbum(T + "a.qal", {}, {},
             {{T + "x/Beach.jpg", "", "", {}, ""}, {T + "y/Beach.jpg", "", "", {}, ""}});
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
  EXPECT_EQ(page[6],
            "<p><img src=\"" + T + "y/Beach.jpg\" alt=\"" + T + "y/Beach.jpg(????? bytes)\"></p>");
  EXPECT_FALSE(FileExists(T + "x/GL2003_Beach.jpg.htm"));
}

TEST_F(Pages, AlbumTextIsWrittenAsItIsAndLinksReachTheirFiles) {
  const std::string p = Photo("a&b \"1\".jpg");
  WriteAlbum(T + "a.qal", {"Sea", "Sky"}, {}, {{p, "<b>bold</b> & more", "", {"Sea", "Sky"}, ""}},
             "Our <i>trip</i>");
  // An object ID that the vocabulary does not hold shows an empty name.
  {
    auto album = TAlbum::CreateFromFile(T + "a.qal");
    album->GetPhotos().Photo(0)->GetObjectIDs().AddValue(77);
    album->Save();
  }
  Run.Albums = {T + "a.qal"};
  Run.Run();
  const Strings descriptions = Lines("GL2003_Descriptions.htm");
  // Each replaced character gives one underscore: the closing bracket, blank, ampersand and blank
  // before more make four. The link text keeps the markup as it is.
  EXPECT_EQ(descriptions[18],
            "<a href=\"GL2003__b_bold__b____more_PhotoBanner.htm\"><b>bold</b> & more</a><br>");
  const Strings item = Lines("GL2003__b_bold__b____more_PhotoBanner.htm");
  EXPECT_EQ(item[3], "    <title>PhotoBanner for <b>bold</b> & more</title>");
  EXPECT_EQ(item[17], "     Description: <b>bold</b> & more");
  // In a link, the characters that would cut it short are percent-encoded.
  EXPECT_EQ(item[19],
            "<a href=\"" + T + "GL2003_a%26b %221%22.jpg.htm\" target=\"main\">1</a><br>");

  const std::string nbsp =
      "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp";
  // The name takes three forms in one page: raw in the title, percent-encoded in the picture link,
  // and with its quotes as entities in the alt text, where the ampersand stays. The empty year and
  // event get no line.
  EXPECT_EQ(
      PageLines(T + "GL2003_a&b \"1\".jpg.htm"),
      (Strings{"<html>",
               "<head>",
               "<title>" + T + "GL2003_a&b \"1\".jpg.htm</title>",
               "<meta name=\"GENERATOR\" content=\"Glimmerand 2003\">",
               "</head>",
               "<body>",
               "<p><img src=\"a%26b %221%22.jpg\" alt=\"a&b &quot;1&quot;.jpg(????? bytes)\"></p>",
               "<body bgcolor=\"#FFFFFF\">",
               "<p>Photo is part of:<br></p>",
               "<p><br><font color=\"#008000\">Album: a.qal</font><br><br></p>",
               "<p>Our <i>trip</i><br><br></p>",
               "<p>Description: <b>bold</b> & more<br></p>",
               "<p>Objects on photo:<br><br></p>",
               "<p>",
               nbsp + "Sea<br>",
               nbsp + "Sky<br>",
               nbsp + "<br>",
               "</p>",
               "</body>",
               "</html>"}));
}

// Characters that the browser would drop from a link or read otherwise are
// percent-encoded too: control characters, the backslash (a character of a
// name here, not a separator) and a blank at either end of the link.  In
// the text of the page the names stay as they are.
TEST_F(Pages, LinksEncodeTheCharactersABrowserWouldLose) {
  // A blank is encoded only at the first or last position of the whole link, so one name can need
  // three spellings. In a page link GL2003_ stands before the name and .htm after it, so either
  // blank is inside and stays. As a bare picture link the blank before lead becomes %20, but
  // behind a directory it is inside again.
  struct Case {
    std::string Name;
    std::string InLink;    // the name inside a link
    std::string Alone;     // the name as the whole link
    std::string AtTheEnd;  // the name ending a link
  };
  const std::vector<Case> cases = {
      {"a\nb.jpg", "a%0Ab.jpg", "a%0Ab.jpg", "a%0Ab.jpg"},
      {"c\rd.jpg", "c%0Dd.jpg", "c%0Dd.jpg", "c%0Dd.jpg"},
      {"e\tf.jpg", "e%09f.jpg", "e%09f.jpg", "e%09f.jpg"},
      {"g\\h.jpg", "g%5Ch.jpg", "g%5Ch.jpg", "g%5Ch.jpg"},
      {"\x01i.jpg", "%01i.jpg", "%01i.jpg", "%01i.jpg"},
      {" lead.jpg", " lead.jpg", "%20lead.jpg", " lead.jpg"},
      {"trail.jpg ", "trail.jpg ", "trail.jpg%20", "trail.jpg%20"},
  };
  for (bool different : {false, true}) {
    SCOPED_TRACE(different ? "different directory" : "album directory");
    TempDir dir;
    const std::string d = dir.Path() + "/", photos = d + "in\\dir/", pages = d + "pages\\/";
    const std::string photosLink = d + "in%5Cdir/", pagesLink = d + "pages%5C/";
    MakeDir(photos);
    MakeDir(pages);
    const std::string web = d + "we\\b\t/", webLink = d + "we%5Cb%09/";
    MakeDir(web);
    std::vector<PhotoSpec> specs;
    for (const Case& c : cases) specs.push_back({photos + c.Name, "", "", {}, ""});
    WriteAlbum(d + "a.qal", {}, {}, specs);
    GeneratorRun run;
    run.Albums = {d + "a.qal"};
    run.StartPageDirectory = web;
    run.InDifferentDirectory = different;
    run.HTMLDirectory = pages;
    run.Run();
    const Strings item = PageLines(run.IndexDir() + "GL2003_a_PhotoBanner.htm");
    for (const Case& c : cases) {
      SCOPED_TRACE(Hex(c.Name));
      const std::string page = (different ? pages : photos) + "GL2003_" + c.Name + ".htm";
      const std::string link = (different ? pagesLink : photosLink) + "GL2003_" + c.InLink + ".htm";
      const std::string head = "<a href=\"" + link + "\" target=\"main\">";
      // Only the head of the line is compared, since the number shown after it differs from photo
      // to photo. One match means that the page is linked exactly once.
      auto linksThere = [&](const std::string& line) { return line.rfind(head, 0) == 0; };
      EXPECT_EQ(std::count_if(item.begin(), item.end(), linksThere), 1) << Hex(head);
      const std::string source = different ? photos + c.Name : c.Name;
      // A page beside its photo names it by the bare file name, so the name is the whole link;
      // from another directory the full path stands before it, and the name only ends the link.
      const std::string src = different ? photosLink + c.AtTheEnd : c.Alone;
      const Strings lines = PageLines(page);
      ASSERT_GT(lines.size(), 6u);
      // Some names contain a lone line feed or carriage return, so this comparison relies on
      // PageLines not splitting at either of them alone.
      EXPECT_EQ(lines[2], "<title>" + page + "</title>");
      EXPECT_EQ(lines[6], "<p><img src=\"" + src + "\" alt=\"" + source + "(????? bytes)\"></p>");
    }
    // The links to the index pages from the start page and back from the item page.
    EXPECT_EQ(PageLines(web + "index.htm")[8], "<frame name=\"contents\" target=\"main\" src=\"" +
                                                   webLink +
                                                   "GL2003_IndexPages/GL2003_MainIndex.htm\">");
    EXPECT_EQ(item[15], "     <a href=\"" + webLink +
                            "GL2003_IndexPages/GL2003_Albums.htm\">Back to albums</a><br><br>");
  }
}

TEST_F(Pages, PhotoInformationIsFoundWithoutRegardToAsciiCase) {
  const std::string p = Photo("p.jpg");
  // Only p.jpg exists, so P.JPG is reported as not found, yet its description shows on the page of
  // p.jpg because the paths differ only in ASCII case. This needs a file system that tells case
  // apart.
  WriteAlbum(T + "a.qal", {}, {}, {{p, "lower", "", {}, ""}});
  WriteAlbum(T + "b.qal", {}, {}, {{T + "P.JPG", "upper", "", {}, ""}});
  Run.Albums = {T + "a.qal", T + "b.qal"};
  Run.Run();
  EXPECT_EQ(Run.NotFound, (Strings{T + "P.JPG"}));
  const Strings page = PageLines(T + "GL2003_p.jpg.htm");
  EXPECT_EQ(Strings(page.begin() + 8, page.end()),
            (Strings{"<p>Photo is part of:<br></p>",
                     "<p><br><font color=\"#008000\">Album: a.qal</font><br><br></p>",
                     "<p>Description: lower<br></p>",
                     "<p><br><font color=\"#008000\">Album: b.qal</font><br><br></p>",
                     "<p>Description: upper<br></p>", "</body>", "</html>"}));
}

// A generated file never writes through a symbolic link at its own name: the
// link gives way to the file, and what it pointed to stays as it was (or,
// when it dangles, is not made).
TEST_F(Pages, EveryGeneratedFileReplacesALinkAtItsName) {
  const Strings names = {"web/index.htm",
                         "web/gl2003_banner.htm",
                         "web/gl2003_main.htm",
                         "web/GL2003_IndexPages/GL2003_MainIndex.htm",
                         "web/GL2003_IndexPages/GL2003_Years.htm",
                         "web/GL2003_IndexPages/GL2003_a_PhotoBanner.htm",
                         "GL2003_p.jpg.htm",
                         "GL2003_x.jpg.htm",
                         "x.jpg"};
  for (bool dangling : {false, true}) {
    SCOPED_TRACE(dangling ? "dangling links" : "links to files");
    TempDir dir;
    const std::string d = dir.Path() + "/";
    MakeDir(d + "web/GL2003_IndexPages");
    MakeDir(d + "elsewhere");
    WriteJpeg(d + "p.jpg");
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(qRgb(0, 90, 200));
    ASSERT_TRUE(picture.save(QString::fromStdString(d + "x.bmp"), "BMP"));
    // x.bmp is not a web picture, so with ConvertPictures set the run makes x.jpg beside it, the
    // last of the names above.
    WriteAlbum(d + "a.qal", {}, {}, {{d + "p.jpg", "", "", {}, ""}, {d + "x.bmp", "", "", {}, ""}});
    std::vector<LinkInTheWay> links;
    for (std::size_t i = 0; i < names.size(); ++i)
      links.emplace_back(d + names[i], d + "elsewhere/" + std::to_string(i), dangling);

    GeneratorRun run;
    run.Albums = {d + "a.qal"};
    run.StartPageDirectory = d + "web/";
    run.ConvertPictures = true;
    run.Run();
    for (const LinkInTheWay& link : links) EXPECT_EQ(link.Problem(), "");
    EXPECT_EQ(PageLines(d + "web/GL2003_IndexPages/GL2003_a_PhotoBanner.htm")[19],
              "<a href=\"" + d + "GL2003_p.jpg.htm\" target=\"main\">1</a><br>");
    EXPECT_EQ(PageLines(d + "GL2003_x.jpg.htm")[6],
              "<p><img src=\"x.jpg\" alt=\"x.jpg(????? bytes)\"></p>");
    // The content is checked as well, so merely removing a link would not pass; 8 by 6 is the size
    // of the bitmap that was converted.
    EXPECT_EQ(DecodeJpegFile(d + "x.jpg").size(), QSize(8, 6));
  }
}

// ---- Runs that end early -------------------------------------------------

TEST_F(Pages, AnIndexDirectoryThatCannotBeCreatedWritesNoPage) {
  // A plain file under the directory's name makes its creation fail. The missing photo is still
  // reported, so the albums are examined even though no page follows.
  WriteWholeFile(T + "web/GL2003_IndexPages", "a file in the way");
  WriteJpeg(T + "p.jpg");
  WriteAlbum(T + "a.qal", {}, {}, {{T + "gone.jpg", "", "", {}, ""}});
  Run.Albums = {T + "a.qal"};
  Screen().SetCursor(crDefault);
  Run.Run();
  EXPECT_EQ(Run.NotFound, (Strings{T + "gone.jpg"}));
  ASSERT_EQ(Run.Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Run.Boxes.Boxes[0].Text,
            "Cannot create subdirectory GL2003_IndexPages/ in " + T + "web/.");
  EXPECT_EQ(FilesUnder(T + "web"), (std::set<std::string>{"GL2003_IndexPages"}));
  EXPECT_EQ(Screen().Cursor(), crDefault);
}

TEST_F(Pages, AnIndexDirectoryThatExistsIsReportedAsCreatedEveryRun) {
  Run.Albums = {};
  Run.Run();
  Run.Run();
  ASSERT_EQ(Run.Boxes.Boxes.size(), 2u);
  EXPECT_EQ(Run.Boxes.Boxes[0].Text, Run.Boxes.Boxes[1].Text);
  EXPECT_EQ(
      Run.Boxes.Boxes[1].Text.rfind(
          "Glimmerand 2003 has created a subdirectory called \"" + Run.IndexDir() + "\". ", 0),
      0u);
}

TEST_F(Pages, AnAlbumThatCannotBeReadEndsTheRunBeforeAnyPage) {
  WriteAlbum(T + "good.qal", {}, {}, {});
  WriteWholeFile(T + "bad.qal", "\x02\x01garbage");
  THTMLGenerator generator;
  // The good album before the bad one stays loaded and the one after it is not reached, so the
  // count is 1.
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
  // A directory cannot be opened as a file for writing, so the run stops at the photo's page, and
  // the error must name that path.
  MakeDir(T + "GL2003_p.jpg.htm");
  WriteAlbum(T + "a.qal", {}, {}, {{p, "", "", {}, ""}});
  Run.Albums = {T + "a.qal"};
  THTMLGenerator generator;
  Run.Options(generator);
  Screen().SetCursor(crDefault);
  EXPECT_TRUE(RaisesContaining<EInOutError>([&] { generator.Generate(); }, T + "GL2003_p.jpg.htm"));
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
  // setfsuid changes only the user ID used for file access; the effective ID stays root, which
  // lets the destructor switch back. When the tests do not run as root nothing is changed, as
  // permissions hold already.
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
  // The unprivileged user needs a way through the temporary directory, read access to the album
  // and the photo, and write access to web, so that the one refusal left is creating a file in ro.
  // That directory is closed last, after the photo has been written into it.
  ASSERT_EQ(::chmod(Root.Path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod((T + "a.qal").c_str(), 0644), 0);
  ASSERT_EQ(::chmod((T + "web").c_str(), 0777), 0);
  ASSERT_EQ(::chmod(p.c_str(), 0644), 0);
  ASSERT_EQ(::chmod((T + "ro").c_str(), 0555), 0);
  Run.Albums = {T + "a.qal"};
  THTMLGenerator generator;
  Run.Options(generator);
  // The result is kept in a flag and checked after the rights of ro are restored, so a failed
  // check cannot leave the directory closed.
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
