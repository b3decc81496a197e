// The generated site in a real browser: headless Chromium opens the start
// page from file://, and a small page of the test's own checks from inside
// the browser that the three frames load, that each link of an item page
// brings its photo page into the main frame, and that the photo's picture
// loads there.
#include "WebTestSupport.h"

#include "AnsiStrings.h"
#include "BrowserCheck.h"
#include "SysUtils.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <unistd.h>

#include <map>

namespace glimmerand::test {
namespace {

TEST(Browser, FramesLinksAndPicturesOfTwoSites) {
  TempDir root;
  const std::string t = root.Path();
  // Album-directory mode, pictures converted: photos in two directories, one
  // of them a BMP, one with a blank and one with a '#' in its name.
  const std::string a = t + "/a/", b = t + "/b c/", web = t + "/web/", other = t + "/other pages/",
                    web2 = t + "/web2/";
  for (const auto& dir : {a, b, web, other, web2}) MakeDir(dir);
  WriteJpeg(a + "Beach.jpg", 20, 10);
  WriteJpeg(b + "Photo #2.JPG", 30, 15);
  {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    ASSERT_TRUE(image.save(QString::fromStdString(a + "Dunes.bmp"), "BMP"));
  }
  WriteAlbum(t + "/Summer.qal", {"Sea"}, {"Holiday"},
             {{a + "Beach.jpg", "At the beach", "2002", {"Sea"}, "Holiday"},
              {a + "Dunes.bmp", "Dunes", "2002", {"Sea"}, ""},
              {b + "Photo #2.JPG", "", "2003", {}, "Holiday"}});

  GeneratorRun run;
  run.Albums = {t + "/Summer.qal"};
  run.StartPageDirectory = web;
  run.ConvertPictures = true;
  run.Run();
  ASSERT_TRUE(run.NotFound.empty());
  ASSERT_GT(ReadWholeFile(a + "Dunes.jpg").size(), 0u);

  // The same album with every page in a directory of its own.
  GeneratorRun separate;
  separate.Albums = run.Albums;
  separate.StartPageDirectory = web2;
  separate.InDifferentDirectory = true;
  separate.HTMLDirectory = other;
  separate.ConvertPictures = true;
  separate.Run();

  auto item = [](const GeneratorRun& r, const std::string& name) {
    return r.IndexDir() + ItemFileName(name);
  };
  const std::vector<Site> sites = {
      {web + "index.htm",
       {item(run, "Summer"), item(run, "Sea"), item(run, "Holiday"), item(run, "2003")}},
      {web2 + "index.htm", {item(separate, "Summer")}}};
  const std::vector<std::string> lines = CheckInBrowser(t, sites);

  std::string all;
  for (const auto& line : lines) all += line + "\n";
  for (const auto& line : lines) EXPECT_NE(line.rfind("FAIL", 0), 0u) << line << "\n" << all;
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "DONE") << all;

  std::vector<std::string> expected;
  for (const char* frame : {"FRAME banner", "FRAME contents", "FRAME main"})
    expected.push_back(frame);
  const std::string beach = "PHOTO " + a + "GL2003_Beach.jpg.htm 20x10";
  const std::string dunes = "PHOTO " + a + "GL2003_Dunes.jpg.htm 8x6";
  const std::string second = "PHOTO " + b + "GL2003_Photo #2.JPG.htm 30x15";
  auto itemLine = [](const std::string& page, int links) {
    return "ITEM " + FileUrl(page).toStdString() + " " + std::to_string(links);
  };
  for (const auto& line :
       {itemLine(item(run, "Summer"), 3), beach, dunes, second, itemLine(item(run, "Sea"), 2),
        beach, dunes, itemLine(item(run, "Holiday"), 2), beach, second,
        itemLine(item(run, "2003"), 1), second})
    expected.push_back(line);
  for (const char* frame : {"FRAME banner", "FRAME contents", "FRAME main"})
    expected.push_back(frame);
  for (const auto& line :
       {itemLine(item(separate, "Summer"), 3), "PHOTO " + other + "GL2003_Beach.jpg.htm 20x10",
        "PHOTO " + other + "GL2003_Dunes.jpg.htm 8x6",
        "PHOTO " + other + "GL2003_Photo #2.JPG.htm 30x15"})
    expected.push_back(line);
  expected.push_back("DONE");
  EXPECT_EQ(lines, expected) << all;
}

// A title as the browser gives it: runs of blanks, tabs and line ends made
// one blank, none at either end.
std::string TitleText(const std::string& text) {
  std::string title;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
      blank = true;
      continue;
    }
    if (blank && !title.empty()) title += ' ';
    blank = false;
    title += c;
  }
  return title;
}

// Names with a line feed, a carriage return, a tab, a backslash or a blank at
// either end, in photos, in their directory and in the start page's
// directory, in both page modes: every link reaches its page and picture.
TEST(Browser, NamesWithCharactersThatBrowsersReadOtherwise) {
  TempDir root;
  const std::string t = root.Path() + "/";
  const std::string photos = t + "in\\dir/", web = t + "we\\b\t/", web2 = t + "web2/",
                    pages = t + "pages\\/";
  for (const auto& dir : {photos, web, web2, pages}) MakeDir(dir);
  const std::vector<std::string> names = {"a\nb.jpg", "c\rd.jpg",  "e\tf.jpg",
                                          "g\\h.jpg", " lead.jpg", "trail.jpg "};
  std::vector<PhotoSpec> specs;
  std::map<std::string, std::string> sizes;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int width = 10 + static_cast<int>(i), height = 5 + static_cast<int>(i);
    WriteJpeg(photos + names[i], width, height);
    specs.push_back({photos + names[i], "", "", {}, ""});
    sizes[photos + names[i]] = std::to_string(width) + "x" + std::to_string(height);
  }
  WriteAlbum(t + "Odd.qal", {}, {}, specs);

  GeneratorRun run;
  run.Albums = {t + "Odd.qal"};
  run.StartPageDirectory = web;
  run.Run();
  GeneratorRun separate;
  separate.Albums = run.Albums;
  separate.StartPageDirectory = web2;
  separate.InDifferentDirectory = true;
  separate.HTMLDirectory = pages;
  separate.Run();
  ASSERT_TRUE(run.NotFound.empty());

  const std::string item = run.IndexDir() + ItemFileName("Odd");
  const std::string item2 = separate.IndexDir() + ItemFileName("Odd");
  const std::vector<std::string> lines =
      CheckInBrowser(root.Path(), {{web + "index.htm", {item}}, {web2 + "index.htm", {item2}}});
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  for (const auto& line : lines) EXPECT_NE(line.rfind("FAIL", 0), 0u) << line << "\n" << all;

  // The item page lists the photos sorted by path.
  std::vector<std::string> sorted;
  for (const auto& spec : specs) sorted.push_back(spec.Path);
  AnsiSortText(sorted);
  std::vector<std::string> expected;
  for (const auto& [page, pageDir] : {std::pair{item, std::string()}, std::pair{item2, pages}}) {
    for (const char* frame : {"FRAME banner", "FRAME contents", "FRAME main"})
      expected.push_back(frame);
    expected.push_back("ITEM " + FileUrl(page).toStdString() + " " + std::to_string(names.size()));
    for (const auto& path : sorted) {
      const std::string dir = pageDir.empty() ? ExtractFilePath(path) : pageDir;
      const std::string photoPage = dir + "GL2003_" + ExtractFileName(path) + ".htm";
      expected.push_back("PHOTO " + TitleText(photoPage) + " " + sizes[path]);
    }
  }
  expected.push_back("DONE");
  EXPECT_EQ(lines, expected) << all;
}

}  // namespace
}  // namespace glimmerand::test
