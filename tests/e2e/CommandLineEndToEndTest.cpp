// The program's command line and its own files, on the real program: the
// arguments are the program's own, an album named in letters that the code
// page cannot hold opens no other album, and the help text and the image
// library are found beside an executable in a directory of any name.
#include "AlbumUnit.h"
#include "EndToEndFixture.h"
#include "IniFiles.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>

using namespace glimmerand;
using namespace glimmerand::e2e;

namespace {

void WriteAlbum(const std::string& path, const std::string& description) {
  TAlbum album(path);
  album.SetDescription(description);
  album.Save();
}

// The first window of the program that shows: the main window, or a box
// before it.
const std::string kAnyWindow = "^(Glimmerand 2003|File missing)";

}  // namespace

// The first argument names the album, whatever it looks like; none of them
// is taken by the toolkit (-reverse, -style, -platform), so none changes how
// the program runs.
TEST_F(EndToEnd, TheArgumentsAreTheProgramsOwn) {
  const std::string album = Work.File("Trip.qal");
  WriteAlbum(album, "");
  const QString path = QString::fromStdString(album);
  const struct {
    const char* Name;
    QStringList Arguments;
    bool Opens;  // the album
  } cases[] = {
      {"-reverse first", {QStringLiteral("-reverse"), path}, false},
      {"-style and a style first",
       {QStringLiteral("-style"), QStringLiteral("Fusion"), path},
       false},
      {"-platform and a platform first",
       {QStringLiteral("-platform"), QStringLiteral("offscreen"), path},
       false},
      {"the album first", {path, QStringLiteral("-reverse")}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    QFile::remove(QString::fromStdString(SettingsFile()));
    Program& program = Start(c.Arguments);
    const std::string main = Server->WaitForWindow(
        c.Opens ? "^Glimmerand 2003 - Trip\\.qal$" : kMainWindowNoAlbum, kWindowTimeout);
    ASSERT_FALSE(main.empty()) << "no main window on the display";
    ASSERT_TRUE(Server->RequestClose(main));
    EXPECT_EQ(program.WaitForExit(kExitTimeout), 0);
    // An album opened heads the recent list.
    EXPECT_EQ(TIniFile(SettingsFile()).ReadString("AlbumList", "Album1", "none"),
              c.Opens ? album : "none");
  }
}

// "Фото.qal" would be "????.qal" in the code page: the name is refused as a
// file that cannot be opened, and the album of that other name is left alone.
TEST_F(EndToEnd, AnAlbumNameTheCodePageCannotHoldOpensNoOtherAlbum) {
  const std::string typed = Work.File("\u0424\u043e\u0442\u043e.qal");
  const std::string other = Work.File("????.qal");
  WriteAlbum(typed, "the album named");
  WriteAlbum(other, "another album");
  const std::string otherBytes = ReadWholeFile(other);

  Program& program = Start({QString::fromStdString(typed)});
  const std::string box = Server->WaitForWindow("^Glimmerand 2003$", kWindowTimeout);
  ASSERT_FALSE(box.empty()) << "no error box";
  const std::string main = Server->WaitForWindow(kMainWindowNoAlbum, kWindowTimeout);
  ASSERT_FALSE(main.empty()) << "no main window without an album";
  ASSERT_TRUE(Server->AnswerWindow(box, "^Glimmerand 2003$", "Return", kWindowTimeout));
  EXPECT_EQ(Server->WindowName(main), "Glimmerand 2003 - no album opened");
  ASSERT_TRUE(Server->RequestClose(main));
  EXPECT_EQ(program.WaitForExit(kExitTimeout), 0);
  EXPECT_EQ(ReadWholeFile(other), otherBytes);
  EXPECT_EQ(TIniFile(SettingsFile()).ReadString("AlbumList", "Amount", "none"), "none")
      << "no album joined the recent list";
}

// The program with its image library and help text in a directory whose name
// the code page cannot hold: it starts without a box, the help text found.
TEST_F(EndToEnd, TheProgramsOwnFilesAreFoundInADirectoryOfAnyName) {
  const QString bin =
      QString::fromStdString(Work.File("\u041f\u0440\u043e\u0433\u0440\u0430\u043c\u043c\u0430"));
  ASSERT_TRUE(QDir().mkpath(bin));
  const QString from = QFileInfo(QStringLiteral(GLIMMERAND_PROGRAM)).absolutePath();
  for (const char* name : {"glimmerand2003", "NViewLib.Dll", "help.rtf"})
    ASSERT_TRUE(QFile::copy(from + QLatin1Char('/') + QLatin1String(name),
                            bin + QLatin1Char('/') + QLatin1String(name)))
        << name;

  Program& program = Start({}, (bin + QStringLiteral("/glimmerand2003")).toStdString());
  const std::string first = Server->WaitForWindow(kAnyWindow, kWindowTimeout);
  ASSERT_FALSE(first.empty()) << "no window";
  EXPECT_EQ(Server->WindowName(first), "Glimmerand 2003 - no album opened")
      << "a box came before the main window";
  const std::string main = Server->WaitForWindow(kMainWindowNoAlbum, kWindowTimeout);
  ASSERT_FALSE(main.empty());
  ASSERT_TRUE(Server->RequestClose(main));
  EXPECT_EQ(program.WaitForExit(kExitTimeout), 0);
}
