// The HTML tab in the real program, driven with real clicks and keys: two
// album files chosen, the pages' directory chosen in the directory window,
// the site generated and then opened in headless Chromium.  Screenshots of
// the steps go to the e2e-output directory.
#include "AlbumUnit.h"
#include "BrowserCheck.h"
#include "EndToEndFixture.h"
#include "Jpeg.h"
#include "PhotoUnit.h"
#include "SysUtils.h"
#include "TestSupport.h"
#include "XSession.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QThread>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

using namespace glimmerand;
using namespace glimmerand::e2e;
using namespace glimmerand::test;

namespace {

const std::string kBox = "^Glimmerand 2003$";  // the plain boxes carry the program's title

// Where the main window's controls are, in its client coordinates.
struct Point {
  int X, Y;
};
constexpr Point kHtmlTab{122, 11};
constexpr Point kStep2Tab{82, 76}, kStep4Tab{184, 76};
constexpr Point kFirstExistingAlbum{361, 153};
constexpr Point kAddAlbum{349, 294}, kAddAllAlbums{458, 294};
constexpr Point kDifferentDirectory{31, 153}, kSelectDirectory{78, 206};
constexpr Point kGenerate{90, 121};
// In the directory window.
constexpr Point kDirectoryList{108, 104}, kDirectoryOk{266, 340};

void WriteAlbum(const std::string& fileName, const std::vector<std::string>& photos) {
  TAlbum album(fileName);
  for (const auto& path : photos) {
    auto photo = std::make_unique<TPhoto>();
    photo->SetID(album.GetPhotos().NewID());
    photo->SetName(path);
    photo->SetYear("2002");
    album.GetPhotos().Add(photo.release());
  }
  album.Save();
}

void WritePicture(const std::string& fileName, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(qRgb(30, 90, 200));
  EncodeJpegFile(image, fileName);
}

}  // namespace

class HtmlEndToEnd : public EndToEnd {
protected:
  void Shot(const std::string& name) {
    if (Server && Server->Screenshot(OutputFile("." + name + ".png")))
      std::cout << "Screenshot: " << OutputFile("." + name + ".png") << "\n";
  }
  bool Click(const std::string& window, Point at) {
    return Server->Focus(window) && Server->Click(window, at.X, at.Y);
  }
  // The next message box, other than the one answered before; "" when none
  // came in time.
  std::string NextBox(const std::string& previous) {
    QDeadlineTimer deadline(kWindowTimeout);
    while (!deadline.hasExpired()) {
      for (const std::string& box : Server->FindWindows(kBox, 0))
        if (box != previous) return box;
      QThread::msleep(50);
    }
    return {};
  }
  // Answers the next box with a key until it goes; gives the box's id.
  std::string Answer(const std::string& previous, const std::string& key) {
    const std::string box = NextBox(previous);
    if (box.empty() || !Server->AnswerWindow(box, kBox, key, kWindowTimeout)) return {};
    return box;
  }
};

TEST_F(HtmlEndToEnd, ChooseGenerateAndBrowse) {
  // The albums and the photos lie in the directory the program starts in;
  // "web" is its only subdirectory, the last line of the directory list.
  const std::string albums = Work.File("albums");
  const std::string web = albums + "/web";
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(web)));
  WritePicture(albums + "/beach.jpg", 20, 10);
  WritePicture(albums + "/harbour.jpg", 30, 15);
  const std::string missing = albums + "/gone.jpg";
  WriteAlbum(albums + "/a.qal", {albums + "/beach.jpg", missing});
  WriteAlbum(albums + "/b.qal", {albums + "/harbour.jpg", albums + "/beach.jpg"});

  Start({}, GLIMMERAND_PROGRAM, albums);
  const std::string main =
      Server->WaitForWindow("^Glimmerand 2003 - no album opened$", kWindowTimeout);
  ASSERT_FALSE(main.empty()) << "no main window";

  // Step 1: the first album with "Add album", the other with "Add all albums".
  ASSERT_TRUE(Click(main, kHtmlTab));
  ASSERT_TRUE(Click(main, kFirstExistingAlbum));
  ASSERT_TRUE(Click(main, kAddAlbum));
  ASSERT_TRUE(Click(main, kAddAllAlbums));
  Shot("step1");

  // Step 2: every page in the directory "web", chosen in the directory window.
  ASSERT_TRUE(Click(main, kStep2Tab));
  EXPECT_TRUE(Server->FindWindows(kBox, 0).empty()) << "albums are chosen: no message";
  Shot("step2-album-directories");
  ASSERT_TRUE(Click(main, kDifferentDirectory));
  ASSERT_TRUE(Click(main, kSelectDirectory));
  const std::string directories = Server->WaitForWindow("^Directory selection$", kWindowTimeout);
  ASSERT_FALSE(directories.empty()) << "no directory window";
  ASSERT_TRUE(Click(directories, kDirectoryList));
  ASSERT_TRUE(Server->Key("End"));
  ASSERT_TRUE(Server->Key("Return"));
  Shot("directory-window");
  ASSERT_TRUE(Click(directories, kDirectoryOk));
  ASSERT_TRUE(Server->WaitForNoWindow("^Directory selection$", kWindowTimeout));
  Shot("step2");

  // Step 4: generate; Yes to overwriting, OK to the index directory's notice
  // and to the warning about the missing photo, No to viewing.
  ASSERT_TRUE(Click(main, kStep4Tab));
  ASSERT_TRUE(Click(main, kGenerate));
  std::string box = Answer("", "Return");
  ASSERT_FALSE(box.empty()) << "no confirmation";
  box = Answer(box, "Return");
  ASSERT_FALSE(box.empty()) << "no notice of the index directory";
  box = Answer(box, "Return");
  ASSERT_FALSE(box.empty()) << "no warning";
  const std::string question = NextBox(box);
  ASSERT_FALSE(question.empty()) << "no question to view the pages";
  Shot("step4");
  ASSERT_TRUE(Server->AnswerWindow(question, kBox, "Escape", kWindowTimeout));

  // The site on disk.
  const std::string index = web + "/GL2003_IndexPages/";
  for (const std::string& file :
       {web + "/default.htm", web + "/gl2003_banner.htm", web + "/gl2003_main.htm",
        index + "GL2003_MainIndex.htm", index + "GL2003_Albums.htm", index + "GL2003_Years.htm",
        index + "GL2003_a_PhotoBanner.htm", index + "GL2003_b_PhotoBanner.htm",
        web + "/GL2003_beach.jpg.htm", web + "/GL2003_harbour.jpg.htm"})
    EXPECT_TRUE(FileExists(file)) << file;
  EXPECT_NE(ReadWholeFile(web + "/default.htm").find("<frameset"), std::string::npos);

  // Every link of album b's item page reaches its photo page and its picture.
  const std::string item = index + "GL2003_b_PhotoBanner.htm";
  const std::vector<std::string> lines =
      CheckInBrowser(Work.Path(), {{web + "/default.htm", {item}}});
  const std::vector<std::string> expected{"FRAME banner",
                                          "FRAME contents",
                                          "FRAME main",
                                          "ITEM " + FileUrl(item).toStdString() + " 2",
                                          "PHOTO " + web + "/GL2003_beach.jpg.htm 20x10",
                                          "PHOTO " + web + "/GL2003_harbour.jpg.htm 30x15",
                                          "DONE"};
  EXPECT_EQ(lines, expected);

  ASSERT_TRUE(Server->RequestClose(main));
  EXPECT_EQ(Running->WaitForExit(kExitTimeout), 0);
}
