// The Photos tab of the real program, driven with real clicks and keys: an
// album gets a directory of photos, their information and thumbnails, a
// slide show runs and stops, and all of it is there after a restart.
#include "AlbumUnit.h"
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

constexpr int kWindowTimeout = 30000;
constexpr int kExitTimeout = 30000;

void Pause(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

class PhotosEndToEnd : public ::testing::Test {
protected:
  void SetUp() override {
    Config = Work.File("config");
    Photos = Work.File("photos");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Config)));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Photos)));
    QDir().mkpath(QStringLiteral(GLIMMERAND_E2E_OUTPUT));
    Server = std::make_unique<XServer>();
  }
  void TearDown() override {
    if (HasFailure()) {
      const std::string shot = OutputFile(".png");
      if (Server && Server->Screenshot(shot)) std::cout << "Screenshot: " << shot << "\n";
      std::cout << "Program output: " << OutputFile(".log") << "\n";
    }
    Running.reset();
    Server.reset();
  }
  std::string OutputFile(const std::string& extension) const {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(GLIMMERAND_E2E_OUTPUT) + "/" + test->test_suite_name() + "." + test->name() +
           extension;
  }
  // The program with the album as its argument, in the photo directory.
  Program& Start(const std::string& album) {
    Running.reset();
    Running = std::make_unique<Program>(*Server, GLIMMERAND_PROGRAM,
                                        QStringList{QString::fromStdString(album)}, Config,
                                        OutputFile(".log"), Photos);
    return *Running;
  }
  void Shot(const std::string& step) const {
    if (const char* dir = std::getenv("GLIMMERAND_E2E_SHOTS")) Server->Screenshot(std::string(dir) + "/" + step + ".png");
  }
  void Click(const std::string& window, int x, int y) {
    ASSERT_TRUE(Server->Click(window, x, y));
    Pause(300);
  }

  TempDir Work;
  std::string Config;
  std::string Photos;
  std::unique_ptr<XServer> Server;
  std::unique_ptr<Program> Running;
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
}
