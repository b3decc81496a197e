// The real program on an X server of its own, driven with real X input.
// Each case starts the server and the program afresh (EndToEndFixture.h).
#include "AlbumUnit.h"
#include "EndToEndFixture.h"
#include "IniFiles.h"
#include "PhotoUnit.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <memory>
#include <set>
#include <string>

using namespace glimmerand;
using namespace glimmerand::e2e;
using namespace glimmerand::test;

TEST_F(EndToEnd, StartAndClose) {
  Program& program = Start({});
  const std::string main = Server->WaitForWindow(kMainWindowNoAlbum, kWindowTimeout);
  ASSERT_FALSE(main.empty()) << "no main window";
  // The status and directory windows exist hidden; the help text was found.
  EXPECT_TRUE(Server->FindWindows("^Status$", 0).empty());
  EXPECT_TRUE(Server->FindWindows("^Directory selection$", 0).empty());
  EXPECT_TRUE(Server->FindWindows("^Glimmerand 2003$", 0).empty()) << "a message box is open";

  ASSERT_TRUE(Server->RequestClose(main));
  EXPECT_EQ(program.WaitForExit(kExitTimeout), 0);
  EXPECT_EQ(Sections(SettingsFile()),
            (std::set<std::string>{"Intro Window", "Photo Window", "Photo Window Thumbnail",
                                   "Slide Show"}));
  EXPECT_EQ(TIniFile(SettingsFile()).ReadString("Intro Window", "Show", "missing"), "0");
}

TEST_F(EndToEnd, StartWithoutTheImageLibrary) {
  // A copy of the program in a directory without the library.
  const std::string bin = Work.File("bin");
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(bin)));
  const std::string executable = bin + "/glimmerand2003";
  ASSERT_TRUE(QFile::copy(QStringLiteral(GLIMMERAND_PROGRAM), QString::fromStdString(executable)));

  Program& program = Start({}, executable);
  const std::string box = Server->WaitForWindow("^File missing$", kWindowTimeout);
  ASSERT_FALSE(box.empty()) << "no \"File missing\" box";
  EXPECT_TRUE(Server->FindWindows("Glimmerand", 0).empty()) << "a window of the program is open";
  // OK is the box's only button and has the focus.
  ASSERT_TRUE(Server->Focus(box));
  ASSERT_TRUE(Server->Key("Return"));
  EXPECT_TRUE(Server->WaitForNoWindow("^File missing$", kExitTimeout));
  EXPECT_EQ(program.WaitForExit(kExitTimeout), 0);
  // No settings were read or written: nothing was made in their directory.
  EXPECT_EQ(QDir(QString::fromStdString(Config))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                .join(QLatin1Char(' '))
                .toStdString(),
            "");
}

TEST_F(EndToEnd, StartWithAnAlbum) {
  const std::string albumFile = Work.File("Trip.qal");
  {
    TAlbum album(albumFile);
    album.SetDescription("Summer by the sea");
    for (const char* name : {"beach.jpg", "harbour.jpg"}) {
      auto photo = std::make_unique<TPhoto>();
      photo->SetID(album.GetPhotos().NewID());
      photo->SetName(Work.File(name));
      album.GetPhotos().Add(photo.release());
    }
    album.Save();
  }
  const std::string albumBytes = ReadWholeFile(albumFile);

  Program& program = Start({QString::fromStdString(albumFile)});
  const std::string main = Server->WaitForWindow("^Glimmerand 2003 - Trip\\.qal$", kWindowTimeout);
  ASSERT_FALSE(main.empty()) << "no main window with the album";

  ASSERT_TRUE(Server->RequestClose(main));
  EXPECT_EQ(program.WaitForExit(kExitTimeout), 0);
  // Closing an album without changes writes nothing to it; it heads the
  // recent albums.
  EXPECT_EQ(ReadWholeFile(albumFile), albumBytes);
  TIniFile settings(SettingsFile());
  EXPECT_EQ(settings.ReadString("AlbumList", "Amount", ""), "1");
  EXPECT_EQ(settings.ReadString("AlbumList", "Album1", ""), albumFile);
}
