// The Photos tab of the real program, driven with real clicks and keys: an
// album gets a directory of photos, their information and thumbnails, a
// slide show runs and stops, and all of it is there after a restart.
#include "AlbumUnit.h"
#include "EndToEndFixture.h"
#include "Jpeg.h"
#include "PhotoListUnit.h"
#include "PhotoUnit.h"
#include "PictureSamples.h"
#include "StreamIntListUnit.h"
#include "SysUtils.h"
#include "TestSupport.h"
#include "XSession.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QThread>

#include <iostream>
#include <memory>
#include <string>

using namespace glimmerand;
using namespace glimmerand::e2e;
using namespace glimmerand::test;

namespace {

void Pause(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

class PhotosEndToEnd : public EndToEnd {
protected:
  void SetUp() override {
    EndToEnd::SetUp();
    Photos = Work.File("photos");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Photos)));
  }
  // The program with the album as its argument, in the photo directory.
  Program& Start(const std::string& album) {
    return EndToEnd::Start({QString::fromStdString(album)}, GLIMMERAND_PROGRAM, Photos);
  }
  void Shot(const std::string& step) const {
    // GLIMMERAND_E2E_SHOTS names a directory for a screenshot of each step.
    if (const char* dir = std::getenv("GLIMMERAND_E2E_SHOTS"))
      Server->Screenshot(std::string(dir) + "/" + step + ".png");
  }
  void Click(const std::string& window, int x, int y) {
    ASSERT_TRUE(Server->Click(window, x, y));
    Pause(300);
  }

  std::string Photos;
};

}  // namespace

TEST_F(PhotosEndToEnd, PhotosTheirInformationAndThumbnailsSurviveARestart) {
  const std::string albumFile = Work.File("Trip.qal");
  {
    TAlbum album(albumFile);
    for (const char* object : {"Sea", "Sun"}) album.GetObjects().AddName(object);
    album.GetEvents().AddName("Holiday");
    album.Save();
  }
  for (const char* name : {"beach.jpg", "harbour.jpg", "sunset.jpg"})
    EncodeJpegFile(TwoColourPicture(120, 90), Photos + "/" + name);

  Start(albumFile);
  const std::string main = Server->WaitForWindow("^Glimmerand 2003 - Trip\\.qal$", kWindowTimeout);
  ASSERT_FALSE(main.empty()) << "no main window with the album";
  Pause(1000);
  Shot("01-start");
  Click(main, 125, 10);  // the Photos tab
  Shot("02-photos");
  Click(main, 611, 525);  // Add all photos
  const std::string added = Server->WaitForWindow("^Action completed\\.$", kWindowTimeout);
  ASSERT_FALSE(added.empty());
  Shot("03-added");
  ASSERT_TRUE(Server->AnswerWindow(added, "^Action completed\\.$", "Return", kWindowTimeout));
  Pause(300);
  Click(main, 178, 223);  // the page "Photos in album"
  Click(main, 95, 274);   // its first photo
  Shot("04-in-album");
  Click(main, 199, 150);  // the description
  ASSERT_TRUE(Server->Type("Beach day"));
  Click(main, 621, 191);  // the year
  ASSERT_TRUE(Server->Type("2003"));
  Click(main, 442, 76);  // the check mark of the first object, Sea
  Shot("05-edited");

  Click(main, 273, 223);              // the page "Thumbnails"
  ASSERT_TRUE(Server->Key("alt+c"));  // Create
  ASSERT_FALSE(Server->WaitForWindow("^Glimmerand 2003 - 3 thumbnails$", kWindowTimeout).empty());
  Pause(500);
  Shot("06-thumbnails");
  ASSERT_TRUE(Server->Focus(main));
  ASSERT_TRUE(Server->Key("alt+a"));  // Save
  const std::string savedBox = Server->WaitForWindow("^Glimmerand 2003$", kWindowTimeout);
  ASSERT_FALSE(savedBox.empty());
  Shot("07-saved-thumbnails");
  ASSERT_TRUE(Server->AnswerWindow(savedBox, "^Glimmerand 2003$", "Return", kWindowTimeout));
  Pause(300);

  Click(main, 352, 223);  // the page "Slide show"
  Shot("08-slide-show-page");
  ASSERT_TRUE(Server->Key("alt+s"));  // Start
  const std::string show = Server->WaitForWindow("^Glimmerand 2003 - Slide Show$", kWindowTimeout);
  ASSERT_FALSE(show.empty());
  Pause(500);
  Shot("09-slide-show");
  ASSERT_TRUE(Server->Focus(show));
  ASSERT_TRUE(Server->Key("Escape"));
  EXPECT_TRUE(Server->WaitForNoWindow("^Glimmerand 2003 - Slide Show$", kWindowTimeout));

  // Closing asks to save the changed album; Yes is the default button.
  ASSERT_TRUE(Server->RequestClose(main));
  const std::string question = Server->WaitForWindow("^Save album\\.$", kWindowTimeout);
  ASSERT_FALSE(question.empty());
  Shot("10-save-question");
  ASSERT_TRUE(Server->AnswerWindow(question, "^Save album\\.$", "Return", kWindowTimeout));
  EXPECT_EQ(Running->WaitForExit(kExitTimeout), 0);

  // On disk: the three photos in the list's order, the information typed and
  // ticked on the first, the thumbnail directory with its index.
  const auto expectAlbum = [&] {
    std::unique_ptr<TAlbum> saved = TAlbum::CreateFromFile(albumFile);
    const TPhotoList& photos = saved->GetPhotos();
    ASSERT_EQ(photos.Count(), 3);
    EXPECT_EQ(photos.NameAt(0), Photos + "/beach.jpg");
    EXPECT_EQ(photos.NameAt(1), Photos + "/harbour.jpg");
    EXPECT_EQ(photos.NameAt(2), Photos + "/sunset.jpg");
    const TPhoto& beach = *photos.Photo(0);
    EXPECT_EQ(beach.GetDescription(), "Beach day");
    EXPECT_EQ(beach.GetYear(), "2003");
    ASSERT_EQ(beach.GetObjectIDs().Count(), 1);
    EXPECT_EQ(saved->ObjectNameOfID(beach.GetObjectIDs().Int(0)->GetValue()), "Sea");
    EXPECT_EQ(photos.Photo(1)->GetDescription(), "");
  };
  expectAlbum();
  const std::string thumbDir = ThumbNailDirectory(albumFile);
  EXPECT_TRUE(FileExists(thumbDir + "/" + ThumbNailIndexName));
  EXPECT_TRUE(FileExists(ThumbNailFileName(thumbDir, 0, Photos + "/beach.jpg")));

  // Started again: the album's photos are listed and the first shows its
  // information; the saved thumbnails load.
  Start(albumFile);
  const std::string again = Server->WaitForWindow("^Glimmerand 2003 - Trip\\.qal$", kWindowTimeout);
  ASSERT_FALSE(again.empty());
  Pause(1000);
  Click(again, 125, 10);   // the Photos tab
  Click(again, 178, 223);  // the page "Photos in album"
  Click(again, 95, 274);   // its first photo
  Shot("11-again");
  Click(again, 273, 223);             // the page "Thumbnails"
  ASSERT_TRUE(Server->Key("alt+o"));  // Load
  const std::string loaded = Server->WaitForWindow("^Glimmerand 2003$", kWindowTimeout);
  ASSERT_FALSE(loaded.empty());
  ASSERT_TRUE(Server->AnswerWindow(loaded, "^Glimmerand 2003$", "Return", kWindowTimeout));
  EXPECT_FALSE(Server->WaitForWindow("^Glimmerand 2003 - 3 thumbnails$", kWindowTimeout).empty());
  Shot("12-loaded");
  // Showing the photo wrote its description into the emptied field, which
  // counts as a change: the question comes again.
  ASSERT_TRUE(Server->RequestClose(again));
  const std::string secondQuestion = Server->WaitForWindow("^Save album\\.$", kWindowTimeout);
  ASSERT_FALSE(secondQuestion.empty());
  ASSERT_TRUE(Server->AnswerWindow(secondQuestion, "^Save album\\.$", "Return", kWindowTimeout));
  EXPECT_EQ(Running->WaitForExit(kExitTimeout), 0);
  expectAlbum();
}
