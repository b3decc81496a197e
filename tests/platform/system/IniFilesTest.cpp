#include "IniFiles.h"
#include "SysUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

using namespace glimmerand;
using glimmerand::test::ReadWholeFile;
using glimmerand::test::TempConfigDir;
using glimmerand::test::TempDir;
using glimmerand::test::WriteWholeFile;

namespace {

class IniFile : public ::testing::Test {
protected:
  TempConfigDir Config;
  const std::string Name = "glimmerand2003.Ini";
  std::string File() const { return Config.File(Name); }
  std::string Contents() const { return ReadWholeFile(File()); }
  void SetContents(const std::string& bytes) const { WriteWholeFile(File(), bytes); }
  QStringList Entries() const {
    return QDir(QString::fromStdString(Config.Path()))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }
};

std::string WriteErrorOf(TIniFile& ini, const std::string& section, const std::string& key,
                         const std::string& value) {
  try {
    ini.WriteString(section, key, value);
  } catch (const EIniFileException& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace

TEST_F(IniFile, BareNameLivesInTheConfigurationDirectory) {
  TIniFile ini(Name);
  EXPECT_EQ(ini.FileName(), Name);
  EXPECT_EQ(ini.Path(), File());
  ini.WriteString("Intro Window", "Show", "0");
  EXPECT_EQ(Contents(), "[Intro Window]\r\nShow=0\r\n");
  EXPECT_EQ(Entries(), QStringList{QString::fromStdString(Name)});  // no temporary file left

  // A name with a directory is taken as it stands.
  TempDir other;
  TIniFile there(other.File("x.Ini"));
  EXPECT_EQ(there.Path(), other.File("x.Ini"));
}

TEST(IniFileLocation, WithoutXdgConfigHomeTheFileIsInDotConfigOfHome) {
  TempConfigDir guard;  // restores XDG_CONFIG_HOME afterwards
  TempDir home;
  const char* oldHome = std::getenv("HOME");
  std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", home.Path().c_str(), 1);
  for (const char* xdg : {"", "relative/dir"}) {  // empty and relative values do not count
    setenv("XDG_CONFIG_HOME", xdg, 1);
    TIniFile ini("settings.Ini");
    EXPECT_EQ(ini.Path(), home.Path() + "/.config/settings.Ini");
  }
  unsetenv("XDG_CONFIG_HOME");
  TIniFile ini("settings.Ini");
  ini.WriteInteger("S", "K", 5);  // ~/.config is made when missing
  EXPECT_EQ(ReadWholeFile(home.Path() + "/.config/settings.Ini"), "[S]\r\nK=5\r\n");
  if (oldHome) setenv("HOME", savedHome.c_str(), 1);
  else unsetenv("HOME");
}

TEST_F(IniFile, MissingFileOrKeysGiveTheDefaults) {
  TIniFile ini(Name);
  EXPECT_EQ(ini.ReadString("AlbumList", "Album1", "none"), "none");
  EXPECT_EQ(ini.ReadInteger("AlbumList", "Amount", -1), -1);
  EXPECT_TRUE(ini.ReadBool("Intro Window", "Show", true));
  EXPECT_TRUE(Entries().isEmpty()) << "reading a missing file creates nothing";

  SetContents("[AlbumList]\r\nAmount=2\r\n");
  EXPECT_EQ(ini.ReadString("AlbumList", "Album1", "none"), "none");
  EXPECT_EQ(ini.ReadString("Other", "Amount", "none"), "none");
  EXPECT_EQ(ini.ReadInteger("AlbumList", "Amount", -1), 2);
}

TEST_F(IniFile, NamesIgnoreLetterCaseValuesLoseTheirBlanksAndOneQuotePair) {
  SetContents(
      "[Slide Show]\r\nShow What=1\r\n[Caf\xC9]\r\n\xC9t\xE9=summer\r\n"
      "[Raw]\r\nquoted=\"a b\"\r\nspaced = padded \r\nempty=\r\n"
      "eq=a=b;c\\d\r\n");
  TIniFile ini(Name);
  EXPECT_EQ(ini.ReadString("SLIDE SHOW", "show what", "?"), "1");
  EXPECT_EQ(ini.ReadString("caf\xE9", "\xE9T\xC9", "?"), "summer");  // letters of the code page too
  EXPECT_EQ(ini.ReadString("Raw", "quoted", "?"), "a b");
  EXPECT_EQ(ini.ReadString("Raw", "spaced", "?"), "padded");  // key and value trimmed
  EXPECT_EQ(ini.ReadString("Raw", "empty", "?"), "");         // present but empty: not the default
  EXPECT_EQ(ini.ReadString("Raw", "eq", "?"), "a=b;c\\d");

  // A write stores the value as it is given; a read of it drops the blanks around it.
  const std::string raw = " /home/u/My \"Album\" = 1;\\x.qal ";
  ini.WriteString("raw", "Album1", raw);
  EXPECT_EQ(ini.ReadString("RAW", "ALBUM1", "?"), "/home/u/My \"Album\" = 1;\\x.qal");
  EXPECT_NE(Contents().find("\r\nAlbum1=" + raw + "\r\n"), std::string::npos);
}

// As the private-profile reads: the blanks (spaces and tabs) around a value
// go, then one pair of matching quotes around the whole of what is left.
TEST_F(IniFile, AReadDropsTheBlanksAroundAValueAndOneMatchingPairOfQuotes) {
  struct Case {
    const char* Stored;
    const char* Read;
  } cases[] = {
      {"v", "v"},
      {"  v  ", "v"},
      {"\tv w\t", "v w"},
      {"\"v\"", "v"},
      {"'v'", "v"},
      {" \" v \" ", " v "},  // the blanks inside the quotes stay
      {"\"\"", ""},
      {"''", ""},
      {"\"", "\""},          // one quote alone is no pair
      {"\"v'", "\"v'"},      // nor two that differ
      {"'\"v\"'", "\"v\""},  // one pair only
      {"\"\"\"", "\""},
      {"\"a\" and \"b\"", "a\" and \"b"},  // the first and the last character
      {"v \"q\"", "v \"q\""},
      {"\" 7 \"", " 7 "},
  };
  TIniFile ini(Name);
  for (const Case& c : cases) {
    SetContents(std::string("[S]\r\n  key  =") + c.Stored + "\r\n");
    EXPECT_EQ(ini.ReadString("S", "key", "?"), c.Read) << "stored [" << c.Stored << "]";
  }
  SetContents("[S]\r\nn = \"0x10\" \r\nm=' -3 '\r\nb = \"0\"\r\n");
  EXPECT_EQ(ini.ReadInteger("S", "n", 0), 16);
  EXPECT_EQ(ini.ReadInteger("S", "m", 0), -3);
  EXPECT_FALSE(ini.ReadBool("S", "b", true));
}

// The recent albums as the main window keeps them: a count and one path per
// album.  A hand edit with blanks and quotes reads back as written.
TEST_F(IniFile, AnAlbumListReadsBackTheSameAfterAHandEditWithBlanksAndQuotes) {
  const std::string albums[] = {"/home/u/My Albums/Trip 2003.qal", "/home/u/it's.qal",
                                "/media/cd/Holiday \"03\".qal"};
  {
    TIniFile ini(Name);
    ini.WriteInteger("AlbumList", "Amount", 3);
    for (int i = 0; i < 3; ++i) ini.WriteString("AlbumList", "Album" + IntToStr(i + 1), albums[i]);
  }
  ASSERT_EQ(Contents(),
            "[AlbumList]\r\nAmount=3\r\nAlbum1=/home/u/My Albums/Trip 2003.qal\r\n"
            "Album2=/home/u/it's.qal\r\nAlbum3=/media/cd/Holiday \"03\".qal\r\n");
  SetContents(
      "[AlbumList]\r\n Amount = \"3\" \r\nAlbum1 = \"/home/u/My Albums/Trip 2003.qal\"\r\n"
      "\tAlbum2\t=\t\"/home/u/it's.qal\"  \r\nAlbum3 = '/media/cd/Holiday \"03\".qal'\r\n");
  TIniFile ini(Name);
  EXPECT_EQ(ini.ReadInteger("AlbumList", "Amount", 0), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(ini.ReadString("AlbumList", "Album" + IntToStr(i + 1), "?"), albums[i]);
}

TEST_F(IniFile, WriteReplacesOneKeyAndKeepsTheRestOfTheFile) {
  // LF line ends, a comment, a stray line, blank lines and a last line without an end.
  SetContents(
      "; made by hand\n[AlbumList]\nAmount=2\nAlbum1=/a.qal\nstray line\n\n"
      "[Slide Show]\nshow what=1\nChange on=011");
  TIniFile ini(Name);
  ini.WriteString("SLIDE SHOW", "Show what", "0");  // replaced in place
  ini.WriteInteger("AlbumList", "Album2", -12);     // new key after the section's last line
  ini.WriteBool("Intro Window", "Show", false);     // new section at the end
  ini.WriteBool("Intro Window", "Flag", true);
  EXPECT_EQ(Contents(),
            "; made by hand\r\n[AlbumList]\r\nAmount=2\r\nAlbum1=/a.qal\r\nstray line\r\n"
            "Album2=-12\r\n\r\n"
            "[Slide Show]\r\nShow what=0\r\nChange on=011\r\n\r\n"
            "[Intro Window]\r\nShow=0\r\nFlag=1\r\n");
  EXPECT_FALSE(ini.ReadBool("Intro Window", "Show", true));
  EXPECT_TRUE(ini.ReadBool("Intro Window", "Flag", false));
}

TEST_F(IniFile, FirstSectionAndFirstKeyOfANameCount) {
  SetContents("[A]\r\nk=1\r\nK=2\r\n[B]\r\nk=3\r\n[a]\r\nk=4\r\nz=5\r\n");
  TIniFile ini(Name);
  EXPECT_EQ(ini.ReadInteger("A", "k", 0), 1);
  EXPECT_EQ(ini.ReadInteger("A", "z", 0), 0) << "the second [a] is not read";
  ini.WriteString("a", "K", "9");
  EXPECT_EQ(Contents(), "[A]\r\nK=9\r\nK=2\r\n[B]\r\nk=3\r\n[a]\r\nk=4\r\nz=5\r\n");
}

TEST(IniInteger, DecimalOrHexadecimalAfter0x) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  const Case cases[] = {
      {"257", true, 257},
      {"0x0A", true, 10},
      {"0X1f", true, 31},
      {"-5", true, -5},
      {"+3", true, 3},
      {" 7 ", true, 7},
      {"0", true, 0},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"0xFFFFFFFF", true, -1},
      {"2147483648", false, 0},
      {"99999999999999999999", false, 0},
      {"0x100000000", false, 0},
      {"abc", false, 0},
      {"", false, 0},
      {"0x", false, 0},
      {"12abc", false, 0},
      {"1 2", false, 0},
      {"$0A", false, 0},
      {"-", false, 0},
      {"0xG", false, 0},
  };
  for (const auto& c : cases) {
    int value = 12345;
    EXPECT_EQ(TryIniStrToInt(c.text, value), c.ok) << c.text;
    if (c.ok) EXPECT_EQ(value, c.value) << c.text;
    else EXPECT_EQ(value, 12345) << c.text;
  }
}

TEST_F(IniFile, IntegersAndBooleansThroughTheFile) {
  SetContents("[S]\r\nhex=0x0A\r\nbad=abc\r\nzero=0\r\ntwo=2\r\n");
  TIniFile ini(Name);
  EXPECT_EQ(ini.ReadInteger("S", "hex", -1), 10);
  EXPECT_EQ(ini.ReadInteger("S", "bad", -1), -1);
  EXPECT_FALSE(ini.ReadBool("S", "zero", true));
  EXPECT_TRUE(ini.ReadBool("S", "two", false));
  EXPECT_TRUE(ini.ReadBool("S", "bad", true));
  EXPECT_FALSE(ini.ReadBool("S", "bad", false));
}

TEST_F(IniFile, FailedWriteRaisesAndLeavesTheFileWhole) {
  const std::string before = "[S]\r\nK=old\r\n";
  SetContents(before);
  // A value or name that would make other lines of the file is refused.
  TIniFile ini(Name);
  const std::string expected = "Unable to write to " + File();
  EXPECT_EQ(WriteErrorOf(ini, "S", "K", "new\r\n[Evil]\r\nX=1"), expected);
  EXPECT_EQ(WriteErrorOf(ini, "S", "K", std::string("a\0b", 3)), expected);
  EXPECT_EQ(WriteErrorOf(ini, "S", "A=B", "v"), expected);
  EXPECT_EQ(WriteErrorOf(ini, "S]x", "K", "v"), expected);
  EXPECT_EQ(WriteErrorOf(ini, "S", " ", "v"), expected);
  EXPECT_EQ(Contents(), before);

  // A directory that cannot hold the file.
  TempDir dir;
  WriteWholeFile(dir.File("plain"), "x");
  TIniFile underFile(dir.File("plain/x.Ini"));
  EXPECT_EQ(WriteErrorOf(underFile, "S", "K", "v"),
            "Unable to write to " + dir.File("plain/x.Ini"));
  TIniFile isDirectory(dir.Path());
  EXPECT_EQ(WriteErrorOf(isDirectory, "S", "K", "v"), "Unable to write to " + dir.Path());

  // The disk filling up in the middle of the write: a file size limit makes
  // the write of the new file fail after its first bytes.
  {
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string message = WriteErrorOf(ini, "S", "K", std::string(100, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(message, expected);
    EXPECT_EQ(Contents(), before);
    EXPECT_EQ(Entries().size(), 1) << "the unfinished new file is removed";
  }

  if (::geteuid() != 0) {  // root writes anywhere
    ASSERT_EQ(::chmod(Config.Path().c_str(), 0500), 0);
    EXPECT_EQ(WriteErrorOf(ini, "S", "K", "new"), expected);
    ::chmod(Config.Path().c_str(), 0700);
    EXPECT_EQ(Contents(), before);
    EXPECT_EQ(Entries().size(), 1);
  }
}

TEST_F(IniFile, WriteKeepsPermissionsAndGoesThroughALink) {
  TempDir real;
  WriteWholeFile(real.File("real.Ini"), "[S]\r\nK=1\r\n");
  ASSERT_EQ(::chmod(real.File("real.Ini").c_str(), 0640), 0);
  ASSERT_EQ(::symlink(real.File("real.Ini").c_str(), File().c_str()), 0);
  TIniFile ini(Name);
  ini.WriteInteger("S", "K", 2);
  struct stat st;
  ASSERT_EQ(::lstat(File().c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadWholeFile(real.File("real.Ini")), "[S]\r\nK=2\r\n");
  ASSERT_EQ(::stat(real.File("real.Ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(IniFile, BadInputDoesNotCrash) {
  TIniFile ini(Name);
  // A line of 4 MiB without a line end.
  SetContents("[S]\r\nbig=" + std::string(4 << 20, 'x'));
  EXPECT_EQ(ini.ReadString("S", "big", "").size(), std::size_t(4 << 20));
  ini.WriteString("S", "k", "v");
  EXPECT_EQ(ini.ReadString("S", "k", ""), "v");
  EXPECT_EQ(ini.ReadString("S", "big", "").size(), std::size_t(4 << 20));

  // Lone CR line ends, a header without ']', binary bytes and NULs.
  const std::string binary = std::string("\0\xFF\xFE=\x01\x80", 6);
  SetContents("[S\rk=1\r" + binary + "\n[T]\r\n" + std::string("x\0y=z", 5) + "\r\n");
  EXPECT_EQ(ini.ReadInteger("S", "k", 0), 1);
  EXPECT_EQ(ini.ReadString("T", std::string("x\0y", 3), ""), "z");
  ini.WriteString("T", "n", "1");
  EXPECT_EQ(Contents(),
            "[S\r\nk=1\r\n" + binary + "\r\n[T]\r\n" + std::string("x\0y=z", 5) + "\r\nn=1\r\n");

  // Nothing but noise.
  std::string noise;
  for (int i = 0; i < 100000; ++i) noise += static_cast<char>((i * 7919) & 0xFF);
  SetContents(noise);
  EXPECT_EQ(ini.ReadString("S", "k", "default"), "default");
}

TEST(SettingsFileName, TheExecutablesNameWithIni) {
  EXPECT_EQ(SettingsFileName("/usr/bin/glimmerand2003"), "glimmerand2003.Ini");
  EXPECT_EQ(SettingsFileName("/opt/g.d/Glimmerand.exe"), "Glimmerand.Ini");
  EXPECT_EQ(SettingsFileName("prog"), "prog.Ini");
}
