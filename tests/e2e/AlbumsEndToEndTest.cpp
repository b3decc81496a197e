// The Albums tab driven by hand: creating an album by its name, closing it,
// opening it again from the recent list, and the save question at the close
// of the window, each answer checked against the album file on disk.
#include "AlbumUnit.h"
#include "EndToEndFixture.h"
#include "IniFiles.h"
#include "PhotoUnit.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <thread>

using namespace glimmerand;
using namespace glimmerand::e2e;

namespace {

// Points in the main window's coordinates, at its designed size.
constexpr int kNameX = 300, kNameY = 58;  // the album name edit
constexpr int kDescriptionX = 275, kDescriptionY = 137;
constexpr int kCloseX = 607, kCloseY = 134;          // "&Close"
constexpr int kCreateX = 607, kCreateY = 161;        // "Create &new"
constexpr int kRecentTabX = 200, kRecentTabY = 198;  // "Recently used albums"
constexpr int kFirstRecentX = 100, kFirstRecentY = 244;

const std::string kSaveQuestion = "^Save album\\.$";

std::string Description(const std::string& path) {
  return TAlbum::CreateFromFile(path)->GetDescription();
}

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }

}  // namespace

class AlbumsEndToEnd : public EndToEnd {
protected:
  std::string Title(const std::string& albumName) const {
    return "^Glimmerand 2003 - " + albumName + "$";
  }
  // Closes the window and answers the save question with keys.
  void CloseAndAnswer(const std::string& main, const std::string& keys) {
    ASSERT_TRUE(Server->RequestClose(main));
    const std::string box = Server->WaitForWindow(kSaveQuestion, kWindowTimeout);
    ASSERT_FALSE(box.empty()) << "no save question";
    ASSERT_TRUE(Server->AnswerWindow(box, kSaveQuestion, keys, kWindowTimeout));
  }
  void TypeDescription(const std::string& main, const std::string& text) {
    ASSERT_TRUE(Server->Click(main, kDescriptionX, kDescriptionY));
    Pause();
    ASSERT_TRUE(Server->Type(text));
    Pause();
  }
};

// Under a file-size limit (ulimit -f) that the album outgrows: the save at
// the close fails as any failed save, the program goes on with the album
// open, and its file is as it was.
TEST_F(AlbumsEndToEnd, ASavePastTheFileSizeLimitFailsAndTheProgramGoesOn) {
  const std::string path = Work.File("big.qal");
  {
    TAlbum album(path);
    for (int i = 0; i < 800; ++i) {
      auto photo = std::make_unique<TPhoto>();
      photo->SetID(album.GetPhotos().NewID());
      photo->SetName(Work.File(std::to_string(i) + ".jpg"));
      photo->SetDescription(std::string(1500, 'd'));
      album.GetPhotos().Add(photo.release());
    }
    album.Save();
  }
  const std::string bytes = ReadWholeFile(path);
  // 1000 blocks of the shell's ulimit are at most 1,024,000 bytes.
  ASSERT_GT(bytes.size(), 1100000u);

  // The program starts as from a shell, with the signal of a write past the
  // limit at its default action: this process ignores it, and a signal
  // ignored stays ignored in the programs it starts.
  void (*const ignored)(int) = ::signal(SIGXFSZ, SIG_DFL);
  Program& program =
      Start({QStringLiteral("-c"), QStringLiteral("ulimit -f 1000 && exec \"$0\" \"$@\""),
             QStringLiteral(GLIMMERAND_PROGRAM), QString::fromStdString(path)},
            "/bin/sh");
  ::signal(SIGXFSZ, ignored);
  const std::string main = Server->WaitForWindow(Title("big\\.qal"), kWindowTimeout);
  ASSERT_FALSE(main.empty()) << "no main window with the album";
  TypeDescription(main, "Edited");
  CloseAndAnswer(main, "Return");  // Yes, save
  const std::string failed = Server->WaitForWindow("^Error while saving\\.$", kWindowTimeout);
  ASSERT_FALSE(failed.empty()) << "no question after the failed save";
  ASSERT_TRUE(Server->AnswerWindow(failed, "^Error while saving\\.$", "alt+n", kWindowTimeout));
  // Not continued: the window stays with the album.
  EXPECT_TRUE(program.Running());
  EXPECT_FALSE(Server->FindWindows(Title("big\\.qal"), 0).empty());
  EXPECT_EQ(ReadWholeFile(path), bytes);

  CloseAndAnswer(main, "alt+n");
  EXPECT_EQ(program.WaitForExit(kExitTimeout), 0);
  EXPECT_EQ(ReadWholeFile(path), bytes);
}

TEST_F(AlbumsEndToEnd, CreateCloseReopenAndTheSaveQuestion) {
  const std::string path = Work.File("holiday.qal");
  {
    Program& program = Start({});
    std::string main = Server->WaitForWindow(kMainWindowNoAlbum, kWindowTimeout);
    ASSERT_FALSE(main.empty()) << "no main window";

    // A name typed and "Create new": the album file is written at once.
    ASSERT_TRUE(Server->Click(main, kNameX, kNameY));
    Pause();
    ASSERT_TRUE(Server->Type(Work.File("holiday")));
    ASSERT_TRUE(Server->Click(main, kCreateX, kCreateY));
    ASSERT_FALSE(Server->WaitForWindow(Title("holiday\\.qal"), kWindowTimeout).empty());
    ASSERT_TRUE(FileExists(path));
    EXPECT_EQ(Description(path), "");
    EXPECT_EQ(TAlbum::CreateFromFile(path)->GetPhotos().Count(), 0);

    // Closed, and opened again by a double click in the recent list.
    ASSERT_TRUE(Server->Click(main, kCloseX, kCloseY));
    ASSERT_FALSE(Server->WaitForWindow(kMainWindowNoAlbum, kWindowTimeout).empty());
    ASSERT_TRUE(Server->Click(main, kRecentTabX, kRecentTabY));
    Pause();
    ASSERT_TRUE(Server->Xdotool(
        {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::fromStdString(main),
         QString::number(kFirstRecentX), QString::number(kFirstRecentY), QStringLiteral("click"),
         QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
         QStringLiteral("80"), QStringLiteral("1")}));
    ASSERT_FALSE(Server->WaitForWindow(Title("holiday\\.qal"), kWindowTimeout).empty());

    // A changed description, and the window closed: Cancel keeps it open
    // and writes nothing.
    TypeDescription(main, "Summer");
    CloseAndAnswer(main, "Escape");
    EXPECT_TRUE(program.Running());
    EXPECT_FALSE(Server->FindWindows(Title("holiday\\.qal"), 0).empty());
    EXPECT_EQ(Description(path), "");

    // No: the window closes, the file stays as it was.
    CloseAndAnswer(main, "alt+n");
    EXPECT_EQ(program.WaitForExit(kExitTimeout), 0);
    EXPECT_EQ(Description(path), "");
    TIniFile settings(SettingsFile());
    EXPECT_EQ(settings.ReadString("AlbumList", "Amount", ""), "1");
    EXPECT_EQ(settings.ReadString("AlbumList", "Album1", ""), path);
  }
  {
    // Yes: the description is saved.
    Program& program = Start({QString::fromStdString(path)});
    const std::string main = Server->WaitForWindow(Title("holiday\\.qal"), kWindowTimeout);
    ASSERT_FALSE(main.empty()) << "no main window with the album";
    TypeDescription(main, "Winter");
    CloseAndAnswer(main, "Return");
    EXPECT_EQ(program.WaitForExit(kExitTimeout), 0);
    EXPECT_EQ(Description(path), "Winter");
  }
}
