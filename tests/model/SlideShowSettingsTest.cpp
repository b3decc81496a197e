/*
 * Checks how the slide show settings behave in memory and in the "[Slide Show]" section of an ini
 * file. A test builds a settings object from a program path, changes it through its setters or by
 * putting raw text in the file, and then compares the object's answers or the exact bytes written.
 * Stored values reach the object through ReadSettings, and a value that is absent or unusable
 * leaves the current one alone. For that reason the tests set distinctive values before they read.
 */
#include "IniFiles.h"
#include "SlideShowSettingsUnit.h"
#include "SysUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace glimmerand;
using glimmerand::test::Raises;
using glimmerand::test::ReadWholeFile;
using glimmerand::test::TempConfigDir;
using glimmerand::test::WriteWholeFile;

namespace {

// GoogleTest builds a new fixture for each test, so settings written by one test do not reach the
// next. The missing-file test depends on starting without a file.
class SlideShowSettings : public ::testing::Test {
protected:
  TempConfigDir Config;
  const std::string Exe = "/opt/glimmerand/glimmerand2003";
  // The name must match what the settings object derives from Exe: the program's base name with
  // ".Ini", inside the configuration directory and not beside the program.
  std::string IniFile() const { return Config.File("glimmerand2003.Ini"); }
  void SetSection(const std::string& lines) const {
    WriteWholeFile(IniFile(), "[Slide Show]\r\n" + lines);
  }
  // space bar, left mouse button, time as "1"/"0".
  static std::string ChangeOnOf(TSlideShowSettings& s) {
    // The digits stand in the same order as in the stored "Change on" value, so a result can be
    // compared with file text directly: "011" means mouse button and time, without the space bar.
    return std::string(s.ChangesOnSpaceBar() ? "1" : "0") +
           (s.ChangesOnLeftMouseButton() ? "1" : "0") + (s.ChangesOnTime() ? "1" : "0");
  }
};

}  // namespace

TEST_F(SlideShowSettings, AFreshObjectHoldsTheDefaultsAndWritesThem) {
  TSlideShowSettings settings(Exe);
  EXPECT_TRUE(settings.ShowsPhotosInAlbum());
  EXPECT_FALSE(settings.ShowsThumbNails());
  EXPECT_EQ(ChangeOnOf(settings), "100");
  EXPECT_EQ(settings.GetTimeSeconds(), 3);
  settings.WriteSettings();
  EXPECT_EQ(ReadWholeFile(IniFile()),
            "[Slide Show]\r\nShow what=0\r\nChange on=100\r\nTime seconds=3\r\n");
}

TEST_F(SlideShowSettings, SettersQueriesAndPrimitives) {
  TSlideShowSettings s(Exe);
  s.ClearChangeOn();
  EXPECT_FALSE(s.AnyChangeOn());
  s.AddChangeOnTime();
  // The argument is a set of bits, and all of them must be on. 6 is 2 (left mouse button) + 4
  // (time), so time alone fails and both together pass; 7 also needs bit 1, the space bar.
  EXPECT_FALSE(s.HasChangeOn(6));
  s.AddChangeOnLeftMouseButton();
  EXPECT_TRUE(s.HasChangeOn(6));
  EXPECT_FALSE(s.HasChangeOn(7));
  EXPECT_EQ(ChangeOnOf(s), "011");
  s.AddChangeOn(1);
  EXPECT_TRUE(s.HasChangeOn(7));
  s.SetShowThumbNails();
  EXPECT_TRUE(s.ShowsThumbNails());
  EXPECT_FALSE(s.ShowsPhotosInAlbum());
  // 0 means photos and 1 means thumbnails. 2 is neither, so both queries turn false, yet the
  // number is kept and written as it is.
  s.SetShowWhat(2);
  EXPECT_FALSE(s.ShowsThumbNails());
  EXPECT_FALSE(s.ShowsPhotosInAlbum());
  EXPECT_TRUE(s.IsShowWhat(2));
  s.SetTimeSeconds(-7);
  EXPECT_EQ(s.GetTimeSeconds(), -7);
  s.WriteSettings();
  EXPECT_EQ(ReadWholeFile(IniFile()),
            "[Slide Show]\r\nShow what=2\r\nChange on=111\r\nTime seconds=-7\r\n");
}

TEST_F(SlideShowSettings, ChangeOnIsReadCharacterByCharacter) {
  struct Case {
    const char* stored;
    const char* before;
    const char* after;
  };
  // Only '1' switches a way on; another character, or a missing one after the first, switches it
  // off, so "1" read over "011" gives "100". An entirely empty value keeps what was there. Blanks
  // inside quotes survive: " 101 " has a blank, '1' and '0' as its first three characters, hence
  // "010".
  const Case cases[] = {
      {"011", "100", "011"},
      {"1", "011", "100"},
      {"000", "111", "000"},
      {"", "011", "011"},
      {"1111", "000", "111"},
      {"x1y", "100", "010"},
      {"01", "111", "010"},
      // A read drops the blanks around the value and one pair of quotes around it.
      {" 11", "000", "110"},
      {"'011'", "100", "011"},
      {"\" 101 \"", "000", "010"},
  };
  for (const auto& c : cases) {
    SetSection(std::string("Change on=") + c.stored + "\r\n");
    TSlideShowSettings s(Exe);
    s.ClearChangeOn();
    // Character k of the text belongs to bit 1 << k, so "011" adds 2 and 4.
    for (int k = 0; k < 3; ++k)
      if (c.before[k] == '1') s.AddChangeOn(static_cast<std::uint8_t>(1 << k));
    s.ReadSettings();
    EXPECT_EQ(ChangeOnOf(s), c.after) << "stored '" << c.stored << "'";
    EXPECT_EQ(s.AnyChangeOn(), std::string(c.after) != "000") << c.stored;
  }
}

TEST_F(SlideShowSettings, NumbersAreReadAsIntegersOrKeepTheCurrentValue) {
  struct Case {
    const char* stored;
    int timeSeconds;
  };
  // Hexadecimal with 0x is accepted. Text, an empty value and a number too large for an int leave
  // the 42 set beforehand.
  const Case cases[] = {{"0x0A", 10}, {"abc", 42}, {"0", 0},
                        {"-5", -5},   {"", 42},    {"99999999999", 42}};
  for (const auto& c : cases) {
    SetSection(std::string("Time seconds=") + c.stored + "\r\n");
    TSlideShowSettings s(Exe);
    s.SetTimeSeconds(42);
    s.ReadSettings();
    EXPECT_EQ(s.GetTimeSeconds(), c.timeSeconds) << c.stored;
  }

  // 257 is 256 + 1, so its low 8 bits give 1, the thumbnails. The 5 set first proves that the
  // value was really read.
  SetSection("show WHAT=257\r\n");  // names in any letter case; the low 8 bits
  TSlideShowSettings s(Exe);
  s.SetShowWhat(5);
  s.ReadSettings();
  EXPECT_TRUE(s.ShowsThumbNails());
  SetSection("Show what=2\r\n");
  s.ReadSettings();
  EXPECT_FALSE(s.ShowsThumbNails());
  EXPECT_FALSE(s.ShowsPhotosInAlbum());
  // The same object is read again, so the unusable "x" leaves the 2 from the previous read.
  SetSection("Show what=x\r\n");
  s.ReadSettings();
  EXPECT_TRUE(s.IsShowWhat(2));
}

TEST_F(SlideShowSettings, AMissingFileOrSectionChangesNothing) {
  TSlideShowSettings s(Exe);
  s.SetShowThumbNails();
  s.ClearChangeOn();
  s.AddChangeOnTime();
  s.SetTimeSeconds(9);
  s.ReadSettings();  // no file
  WriteWholeFile(IniFile(), "[Other]\r\nShow what=0\r\nChange on=100\r\nTime seconds=1\r\n");
  s.ReadSettings();  // no section
  EXPECT_TRUE(s.ShowsThumbNails());
  EXPECT_EQ(ChangeOnOf(s), "001");
  EXPECT_EQ(s.GetTimeSeconds(), 9);
}

TEST_F(SlideShowSettings, WritingKeepsTheRestOfTheFileAndReadsBack) {
  WriteWholeFile(IniFile(),
                 "[AlbumList]\r\nAmount=1\r\nAlbum1=/a.qal\r\n\r\n"
                 "[Slide Show]\r\nTime seconds=60\r\nExtra=x\r\n");
  TSlideShowSettings s(Exe);
  s.SetShowThumbNails();
  s.ClearChangeOn();
  s.AddChangeOnLeftMouseButton();
  s.SetTimeSeconds(5);
  s.WriteSettings();
  // A key that exists is rewritten where it stands, and the missing ones are added at the end of
  // the section, after the unrelated Extra.
  EXPECT_EQ(ReadWholeFile(IniFile()),
            "[AlbumList]\r\nAmount=1\r\nAlbum1=/a.qal\r\n\r\n"
            "[Slide Show]\r\nTime seconds=5\r\nExtra=x\r\nShow what=1\r\nChange on=010\r\n");
  TSlideShowSettings back(Exe);
  back.ReadSettings();
  EXPECT_TRUE(back.ShowsThumbNails());
  EXPECT_EQ(ChangeOnOf(back), "010");
  EXPECT_EQ(back.GetTimeSeconds(), 5);
}

TEST_F(SlideShowSettings, AFailedWriteRaisesTheSettingsFileError) {
  // The settings file's place is taken by a directory.
  ASSERT_TRUE(ForceDirectories(IniFile()));
  TSlideShowSettings s(Exe);
  s.SetTimeSeconds(8);
  EXPECT_TRUE(
      Raises<EIniFileException>([&] { s.WriteSettings(); }, "Unable to write to " + IniFile()));
  EXPECT_EQ(s.GetTimeSeconds(), 8);
  s.ReadSettings();  // reading such a file never fails
  EXPECT_EQ(s.GetTimeSeconds(), 8);
}

// A hand edit that puts blanks around the keys and values and quotes around
// the values changes nothing that is read back.
TEST_F(SlideShowSettings, SettingsReadBackTheSameAfterAHandEditWithBlanksAndQuotes) {
  TSlideShowSettings written(Exe);
  written.SetShowThumbNails();
  written.ClearChangeOn();
  written.AddChangeOnLeftMouseButton();
  written.AddChangeOnTime();
  written.SetTimeSeconds(17);
  written.WriteSettings();
  ASSERT_EQ(ReadWholeFile(IniFile()),
            "[Slide Show]\r\nShow what=1\r\nChange on=011\r\nTime seconds=17\r\n");
  // Blanks occur around keys, values, the section name and even inside the quotes of a number;
  // each variant must give the values written above.
  const char* const edits[] = {
      "[Slide Show]\r\n  Show what = 1 \r\n\tChange on =\t011\t\r\nTime seconds=  17\r\n",
      "[Slide Show]\r\nShow what=\"1\"\r\nChange on='011'\r\nTime seconds=\"17\"\r\n",
      "[ Slide Show ]\r\nShow what = '1' \r\nChange on = \"011\" \r\n Time seconds = ' 17 ' \r\n",
  };
  for (const char* edit : edits) {
    SCOPED_TRACE(edit);
    WriteWholeFile(IniFile(), edit);
    TSlideShowSettings read(Exe);
    read.ReadSettings();
    EXPECT_TRUE(read.ShowsThumbNails());
    EXPECT_EQ(ChangeOnOf(read), "011");
    EXPECT_EQ(read.GetTimeSeconds(), 17);
  }
}
