// The site of one album with one photo, file by file and line by line.
#include "WebTestSupport.h"

#include "AnsiCodePage.h"
#include "Forms.h"
#include "LocaleSettings.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <cstdio>
#include <map>

namespace glimmerand::test {
namespace {

// Main index, group pages, item pages and the banner all contain these eight lines. Pages are
// compared exactly, so the tab in the text-decoration line matters.
const std::vector<std::string> StyleBlock = {
    "    <style type=\"text/css\">",
    "      .gltext {",
    "      font-family: Verdana, Arial, Helvetica, sans-serif;",
    "      font-size: 9pt;",
    "      color: #000000;",
    "    \ttext-decoration: none;",
    "      font-weight: normal; }",
    "    </style>",
};

// Puts the parts one after another into a single list of lines, so that an expected page can be
// written as fixed lines around StyleBlock and the lines that vary.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> lines;
  for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

// The expected page of one index group. The name is the singular ("Album") although the file is
// GL2003_Albums.htm. The item lines go in as given, without indentation, so a group with nothing
// in it passes its single "No items available" line.
std::vector<std::string> GroupPage(const std::string& name, const std::vector<std::string>& items) {
  return Join({{"<html>", "  <meta name=\"GENERATOR\" content=\"Glimmerand 2003\">", "  <head>",
                "    <title>" + name + "</title>"},
               StyleBlock,
               {"  </head>", "  <body bgcolor=\"#FFFFFF\">", "    <span class=\"gltext\">",
                "      <a href=\"GL2003_MainIndex.htm\">Main index</a><br><br>", "      " + name,
                "    <br><br>"},
               items,
               {"    </span>", "  </body>", "</html>"}});
}

// The expected page of one item that lists exactly one photo, which is why the link text is fixed
// at 1. The link back to the group carries the full index directory, while the one to the main
// index is relative.
std::vector<std::string> ItemPage(const std::string& indexDir, const std::string& group,
                                  const std::string& item, const std::string& photoLink) {
  // The group appears in three forms: "Album" in the heading, "Albums" in the file name and
  // "albums" in the text of the link back.
  std::string lower = group;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char can hold.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return Join({{"<html>", "  <meta name=\"GENERATOR\" content=\"Glimmerand 2003\">", "  <head>",
                "    <title>PhotoBanner for " + item + "</title>"},
               StyleBlock,
               {"  </head>", "  <body>", "    <span class=\"gltext\">",
                "     <a href=\"" + indexDir + "GL2003_" + group + "s.htm\">Back to " + lower +
                    "s</a><br><br>",
                "     <a href=\"GL2003_MainIndex.htm\">Main index</a><br><br>",
                "     " + group + ": " + item, "     <br><br>",
                "<a href=\"" + photoLink + "\" target=\"main\">1</a><br>", "    </span>",
                "  </body>", "</html>"}});
}

// The dated line of the banner for a given moment, precise to the minute. Month name and time
// separator come from the program's locale settings, so the expectation follows the locale of the
// machine.
std::string BannerLine(const QDate& date, const QTime& time) {
  char hm[32];
  // Hour and minute are padded to two digits, so 9 and 5 with ':' give "09:05"; the day of the
  // month is not padded.
  std::snprintf(hm, sizeof hm, "%02d%c%02d", time.hour(), TimeSeparator(), time.minute());
  return "    <span class=\"gltext\"><center>Glimmerand 2003 WebView - Created " +
         std::to_string(date.day()) + " " + LongMonthName(date.month()) + " " +
         std::to_string(date.year()) + " " + hm + "</center></class>";
}

// Counts the photo pages written, by path: the page that four items list is
// written once, and its bytes are checked below.
class CountingGenerator : public THTMLGenerator {
public:
  // Keyed by the full path of the page, so a second writing shows as a count of 2 and a page in
  // the wrong place as another key.
  std::map<std::string, int> PhotoPages;

protected:
  // Counts and then lets the base class write, so the page on disk is the real one.
  void WritePhotoPage(const std::string& imagePath, const std::string& pagePath,
                      const std::string& infoPath) override {
    ++PhotoPages[pagePath];
    THTMLGenerator::WritePhotoPage(imagePath, pagePath, infoPath);
  }
};

// One photo with an object, a year and a description but no event: it is listed by four items, and
// the event group stays empty. The run is made once, and everything it left behind is then
// compared: message box, set of files, and each page's text.
TEST(WorkedExample, EveryFileAndEveryLine) {
  TempDir root;
  const std::string t = root.Path();
  // These characters have a meaning of their own in links or HTML, so a path holding one could
  // appear in the pages in another form.
  ASSERT_EQ(t.find_first_of("%#?\"&"), std::string::npos)
      << "the expected links below assume a plain path";
  const std::string web = t + "/Web/", photos = t + "/Photos/", albums = t + "/Albums/";
  MakeDir(web);
  MakeDir(photos);
  MakeDir(albums);
  WriteJpeg(photos + "Beach.jpg");
  WriteAlbum(albums + "Trip.qal", {"Sea"}, {},
             {{photos + "Beach.jpg", "At the beach", "2002", {"Sea"}, ""}});

  GeneratorRun run;
  run.Albums = {albums + "Trip.qal"};
  run.StartPageDirectory = web;
  run.StartPageName = "index.htm";
  // The clock is read on both sides of the run because the banner holds the time at which it was
  // written, and the minute may change in between.
  const QDate dateBefore = QDate::currentDate();
  const QTime timeBefore = QTime::currentTime();
  auto generator = run.Run<CountingGenerator>();
  const QDate dateAfter = QDate::currentDate();
  const QTime timeAfter = QTime::currentTime();

  EXPECT_TRUE(run.NotFound.empty());
  // An assertion that ends the test, since the checks below read the first box.
  ASSERT_EQ(run.Boxes.Boxes.size(), 1u);
  EXPECT_EQ(run.Boxes.Boxes[0].Text, "Glimmerand 2003 has created a subdirectory called \"" + web +
                                         "GL2003_IndexPages/\". \r\rDo not forget to copy this "
                                         "directory if you want to copy photos and "
                                         "html pages to a cd rom or to another storage "
                                         "facility.\r\rGeneration process will continue "
                                         "after clicking the ok button.");
  EXPECT_EQ(run.Boxes.Boxes[0].Caption, "Glimmerand 2003");
  EXPECT_EQ(Screen().Cursor(), crArrow);

  // The files, and nothing else.
  EXPECT_EQ(FilesUnder(web), (std::set<std::string>{
                                 "index.htm",
                                 "gl2003_banner.htm",
                                 "gl2003_main.htm",
                                 "GL2003_IndexPages/GL2003_MainIndex.htm",
                                 "GL2003_IndexPages/GL2003_Albums.htm",
                                 "GL2003_IndexPages/GL2003_Objects.htm",
                                 "GL2003_IndexPages/GL2003_Events.htm",
                                 "GL2003_IndexPages/GL2003_Years.htm",
                                 "GL2003_IndexPages/GL2003_Descriptions.htm",
                                 "GL2003_IndexPages/GL2003_Trip_PhotoBanner.htm",
                                 "GL2003_IndexPages/GL2003_Sea_PhotoBanner.htm",
                                 "GL2003_IndexPages/GL2003_2002_PhotoBanner.htm",
                                 "GL2003_IndexPages/GL2003_At_the_beach_PhotoBanner.htm",
                             }));
  // InDifferentDirectory keeps its default of false, so the photo page lies beside the picture and
  // not in the web directory.
  EXPECT_EQ(FilesUnder(photos), (std::set<std::string>{"Beach.jpg", "GL2003_Beach.jpg.htm"}));
  // Album, object, year and description each list the photo, yet the count is 1.
  EXPECT_EQ(generator->PhotoPages,
            (std::map<std::string, int>{{photos + "GL2003_Beach.jpg.htm", 1}}));

  const std::string indexDir = web + "GL2003_IndexPages/";
  // The five groups are always linked, including Events, which has no items here. The links are
  // bare file names because all these pages share one directory.
  EXPECT_EQ(PageLines(indexDir + "GL2003_MainIndex.htm"),
            Join({{"<html>", "  <meta name=\"GENERATOR\" content=\"Glimmerand 2003\">", "  <head>",
                   "    <title>Main Index</title>"},
                  StyleBlock,
                  {"  </head>", "  <body bgcolor=\"#FFFFFF\">",
                   "  <span class=\"gltext\"><b>Main Index</b><br><br>",
                   "  <a href=\"GL2003_Albums.htm\">Albums</a><br><br>",
                   "  <a href=\"GL2003_Objects.htm\">Objects</a><br><br>",
                   "  <a href=\"GL2003_Events.htm\">Events</a><br><br>",
                   "  <a href=\"GL2003_Years.htm\">Years</a><br><br>",
                   "  <a href=\"GL2003_Descriptions.htm\">Descriptions</a><br><br>", "  </class>",
                   "  </body>", "</html>"}}));

  // The item is shown as "Trip", the album's file name without directory and extension.
  EXPECT_EQ(PageLines(indexDir + "GL2003_Albums.htm"),
            GroupPage("Album", {"<a href=\"GL2003_Trip_PhotoBanner.htm\">Trip</a><br>"}));
  EXPECT_EQ(PageLines(indexDir + "GL2003_Objects.htm"),
            GroupPage("Object", {"<a href=\"GL2003_Sea_PhotoBanner.htm\">Sea</a><br>"}));
  EXPECT_EQ(PageLines(indexDir + "GL2003_Events.htm"), GroupPage("Event", {"No items available"}));
  EXPECT_EQ(PageLines(indexDir + "GL2003_Years.htm"),
            GroupPage("Year", {"<a href=\"GL2003_2002_PhotoBanner.htm\">2002</a><br>"}));
  // The link text keeps the spaces of the description; only the file name has underscores.
  EXPECT_EQ(PageLines(indexDir + "GL2003_Descriptions.htm"),
            GroupPage("Description",
                      {"<a href=\"GL2003_At_the_beach_PhotoBanner.htm\">At the beach</a><br>"}));

  // The photo and the start page share their first character, so the photo
  // link is the page's path without drive: on this platform its full path.
  const std::string photoLink = photos + "GL2003_Beach.jpg.htm";
  // The four item pages differ only in group and item name; all of them lead to the same photo
  // page.
  EXPECT_EQ(PageLines(indexDir + "GL2003_Trip_PhotoBanner.htm"),
            ItemPage(indexDir, "Album", "Trip", photoLink));
  EXPECT_EQ(PageLines(indexDir + "GL2003_Sea_PhotoBanner.htm"),
            ItemPage(indexDir, "Object", "Sea", photoLink));
  EXPECT_EQ(PageLines(indexDir + "GL2003_2002_PhotoBanner.htm"),
            ItemPage(indexDir, "Year", "2002", photoLink));
  EXPECT_EQ(PageLines(indexDir + "GL2003_At_the_beach_PhotoBanner.htm"),
            ItemPage(indexDir, "Description", "At the beach", photoLink));

  // Here the album is shown with its extension, as Trip.qal. There is no line for an event because
  // the photo has none.
  EXPECT_EQ(PageLines(photos + "GL2003_Beach.jpg.htm"),
            (std::vector<std::string>{
                "<html>", "<head>", "<title>" + photos + "GL2003_Beach.jpg.htm</title>",
                "<meta name=\"GENERATOR\" content=\"Glimmerand 2003\">", "</head>", "<body>",
                "<p><img src=\"Beach.jpg\" alt=\"Beach.jpg(????? bytes)\"></p>",
                "<body bgcolor=\"#FFFFFF\">", "<p>Photo is part of:<br></p>",
                "<p><br><font color=\"#008000\">Album: Trip.qal</font><br><br></p>",
                "<p>Description: At the beach<br></p>", "<p>Year: 2002<br></p>",
                "<p>Objects on photo:<br><br></p>", "<p>",
                "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbspSea<br>",
                "</p>", "</body>", "</html>"}));

  // The frame names tie the site together: photo links on the item pages have the target "main",
  // the last frame here. The index is given by its full path, while banner and main page are bare
  // names, as they lie beside the start page.
  EXPECT_EQ(
      PageLines(web + "index.htm"),
      (std::vector<std::string>{
          "<html>", "<head>", "<meta name=\"GENERATOR\" content=\"Glimmerand 2003\">",
          "<title>Glimmerand Webview</title>", "</head>",
          "<frameset rows=\"64,*\" BORDER=0 FRAMESPACING=0 FRAMEBORDER=0>",
          "<frame name=\"banner\" scrolling=\"no\" noresize target=\"contents\" "
          "src=\"gl2003_banner.htm\">",
          "<frameset cols=\"250,*\" BORDER=0 FRAMESPACING=0 FRAMEBORDER=0>",
          "<frame name=\"contents\" target=\"main\" src=\"" + indexDir + "GL2003_MainIndex.htm\">",
          "<frame name=\"main\" src=\"gl2003_main.htm\">", "</frameset>", "<noframes>", "<body>",
          "<p>This page uses frames, but your browser doesn't support them.</p>", "</body>",
          "</noframes>", "</frameset>>", "</html>"}));

  // The page first shown in the frame "main", empty until a photo link replaces it.
  EXPECT_EQ(PageLines(web + "gl2003_main.htm"),
            (std::vector<std::string>{
                "<html>", "<head>", "<meta name=\"GENERATOR\" content=\"Glimmerand 2003\">",
                "<meta name=\"Microsoft Border\" content=\"none\">", "<base target=\"contents\">",
                "<title>Glimmerand 2003 WebView Contents</title>", "</head>",
                "<body bgcolor=\"#FFFFFF\">", "</body>", "</html>"}));

  const std::vector<std::string> banner = PageLines(web + "gl2003_banner.htm");
  // Five lines, the eight of StyleBlock and three more make 16, so the line with the date has
  // index 16.
  const std::vector<std::string> bannerHead = Join(
      {{"<html>", "  <head>", "    <meta name=\"GENERATOR\" content=\"Glimmerand 2003\">",
        "    <meta name=\"Microsoft Border\" content=\"none\">", "    <base target=\"contents\">"},
       StyleBlock,
       {"    <title>Glimmerand 2003 WebView Banner</title>", "  </head>",
        "  <body bgcolor=\"#FFFFFF\">"}});
  // Must hold before the fixed indices up to 18 are used.
  ASSERT_EQ(banner.size(), 19u);
  EXPECT_EQ(std::vector<std::string>(banner.begin(), banner.begin() + 16), bannerHead);
  // Either reading of the clock may match: a run that passes into the next minute can have written
  // the banner before or after the change.
  EXPECT_TRUE(banner[16] == BannerLine(dateBefore, timeBefore) ||
              banner[16] == BannerLine(dateAfter, timeAfter))
      << banner[16];
  EXPECT_EQ(banner[17], "  </body>");
  EXPECT_EQ(banner[18], "</html>");
}

// Under a locale whose month names take another form inside a date, the
// banner shows the name as it stands alone ("joulukuu", not "joulukuuta").
TEST(Banner, ShowsTheMonthNameThatStandsAlone) {
  // A default-constructed QLocale is a copy of the current default, kept here to be put back after
  // the run.
  const QLocale saved;
  // Finnish has two forms of each month name. The locale has to be set before the run, because the
  // name is looked up while the banner is written.
  QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
  TempDir root;
  GeneratorRun run;
  // No albums are given: the banner is written without them, and no other page matters here.
  run.StartPageDirectory = root.Path() + "/";
  const QDate before = QDate::currentDate();
  run.Run();
  const QDate after = QDate::currentDate();
  // The default locale belongs to the whole process, so it is restored before anything is checked;
  // otherwise later tests would run in Finnish.
  QLocale::setDefault(saved);
  // The same index as in the test above, as the lines before the date do not depend on the locale.
  const std::string line = PageLines(run.StartPageDirectory + "gl2003_banner.htm")[16];
  auto shows = [&](const QDate& date) {
    // The space after the month name makes the check strict: "joulukuuta" contains "joulukuu" but
    // has "ta" where the space is expected. Months count from 1 and the table from 0, so December
    // is element 11.
    const std::string created = "Created " + std::to_string(date.day()) + " " +
                                FinnishMonthNames[static_cast<std::size_t>(date.month() - 1)] +
                                " " + std::to_string(date.year()) + " ";
    return line.find(created) != std::string::npos;
  };
  // Two dates are accepted in case midnight passes during the run.
  EXPECT_TRUE(shows(before) || shows(after)) << line;
}

}  // namespace
}  // namespace glimmerand::test
