// Text files written line by line, integers read from text, comparing texts
// as the user reads them, and the locale's clock texts.
#include "AnsiStrings.h"
#include "LocaleSettings.h"
#include "SysUtils.h"
#include "TestSupport.h"
#include "TextFiles.h"

#include <QDir>
#include <QLocale>

#include <gtest/gtest.h>

namespace glimmerand::test {
namespace {

TEST(TextFiles, LinesEndInCrLfAndAnExistingFileIsTruncated) {
  TempDir dir;
  const std::string path = dir.File("page.htm");
  // The old content is 32 bytes and the new one 16, so without truncation a tail of the old text
  // would remain.
  WriteWholeFile(path, "an older and much longer content");
  {
    TTextFileWriter f(path);
    f.WriteLine("<html>");
    f.WriteLine("caf\xE9");
    f.WriteLine("");
    f.Close();
  }
  // The byte 0xE9 arrives unchanged, not as UTF-8, and an empty line is just its line end.
  EXPECT_EQ(ReadWholeFile(path), "<html>\r\ncaf\xE9\r\n\r\n");
  // A writer destroyed without Close closes its file.
  { TTextFileWriter f(dir.File("other.htm")); }
  // Creating the writer is enough to create the file, even when no line follows.
  EXPECT_EQ(ReadWholeFile(dir.File("other.htm")), "");
}

TEST(TextFiles, AFileThatCannotBeCreatedRaisesAnInputOutputError) {
  TempDir dir;
  QDir().mkdir(QString::fromStdString(dir.File("folder")));
  // Three different causes give the same error type: the path is a directory, its parent directory
  // is missing, or the path is empty. Only the start of the message is compared, so the reason
  // after it may vary.
  for (const std::string& path :
       {dir.File("folder"), dir.File("missing/page.htm"), std::string()}) {
    EXPECT_TRUE(RaisesStartingWith<EInOutError>([&] { TTextFileWriter f(path); },
                                                "Cannot create file \"" + path + "\". "));
  }
}

TEST(TextFiles, AWriteTheDeviceRefusesRaisesAnInputOutputError) {
  if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
  // This device can be opened, but each write to it fails as on a full disk. The whole life of the
  // writer is inside the lambda, so the error may come from WriteLine or, if the line was
  // buffered, from Close.
  EXPECT_TRUE(RaisesContaining<EInOutError>(
      [] {
        TTextFileWriter f("/dev/full");
        f.WriteLine("<html>");
        f.Close();
      },
      "/dev/full"));
}

TEST(StrToInt, DecimalIntegersOrAConvertError) {
  // Blanks around the number and a plus sign are accepted. The smallest int is written as a
  // subtraction because 2147483648 does not fit an int before the minus sign is applied.
  const std::vector<std::pair<std::string, int>> good = {{"0", 0},
                                                         {"17", 17},
                                                         {"-3", -3},
                                                         {"+4", 4},
                                                         {" 12 ", 12},
                                                         {"2147483647", 2147483647},
                                                         {"-2147483648", -2147483647 - 1}};
  for (const auto& [text, value] : good) EXPECT_EQ(StrToInt(text), value) << text;
  // The two ten-digit values lie one past each end of the int range, and the twenty-digit one
  // exceeds 64 bits as well. The message quotes the text unchanged, blanks included.
  for (const std::string text :
       {"", " ", "-", "1a", "0x10", "2147483648", "-2147483649", "99999999999999999999"}) {
    EXPECT_TRUE(Raises<EConvertError>([&] { StrToInt(text); },
                                      "'" + text + "' is not a valid integer value"));
  }
}

TEST(AnsiText, SameTextIgnoresLetterCaseAlsoBeyondAscii) {
  EXPECT_TRUE(AnsiSameText("Beach", "bEACH"));
  EXPECT_TRUE(AnsiSameText("\xC9t\xE9", "\xE9T\xC9"));  // Été, éTÉ
  EXPECT_FALSE(AnsiSameText("Beach", "Beach "));
  EXPECT_FALSE(AnsiSameText("e", "\xE9"));
  // Keys are equal exactly where the texts count as the same in these cases: letter case is
  // folded, accents are kept.
  EXPECT_EQ(AnsiTextKey("Beach"), AnsiTextKey("BEACH"));
  EXPECT_EQ(AnsiTextKey("\xC9t\xE9"), AnsiTextKey("\xE9t\xE9"));
  EXPECT_NE(AnsiTextKey("e"), AnsiTextKey("\xE9"));
  EXPECT_EQ(AnsiCompareText("apple", "APPLE"), 0);
  // A comparison by bytes would give the opposite result, since 'B' (66) comes before 'a' (97).
  // The same holds for "Zebra" below.
  EXPECT_LT(AnsiCompareText("apple", "Banana"), 0);
  EXPECT_GT(AnsiCompareText("Zebra", "apple"), 0);
}

TEST(AnsiText, SortingIgnoresCaseAndKeepsTheOrderOfTheSameText) {
  std::vector<std::string> texts = {"beta", "Alpha", "gamma", "ALPHA", "Beta", "alpha"};
  AnsiSortText(texts);
  // The three spellings of alpha compare as equal and keep their input order, as do "beta" and
  // "Beta". An unstable sort could swap them.
  EXPECT_EQ(texts, (std::vector<std::string>{"Alpha", "ALPHA", "alpha", "beta", "Beta", "gamma"}));
  for (std::size_t i = 1; i < texts.size(); ++i)
    EXPECT_LE(AnsiCompareText(texts[i - 1], texts[i]), 0);
}

TEST(Locale, ClockTexts) {
  const char separator = TimeSeparator();
  // The separator depends on the machine's locale, so only its kind is checked: a visible ASCII
  // character that is neither letter nor digit.
  EXPECT_TRUE(separator > ' ' && separator < 0x7F &&
              !std::isalnum(static_cast<unsigned char>(separator)));
  EXPECT_FALSE(LongMonthName(3).empty());
  EXPECT_NE(LongMonthName(3), LongMonthName(4));
}

// The long month names are those that stand alone, not the forms used inside
// a date, where a language has both.
TEST(Locale, LongMonthNamesAreTheNamesThatStandAlone) {
  // A default-constructed QLocale holds the current default, which is put back at the end so that
  // later tests are not affected. The checks in between are EXPECTs, which let the test run on to
  // that line after a mismatch.
  const QLocale saved;
  // Finnish tells the two forms apart: March alone is "maaliskuu", but "maaliskuuta" within a
  // date.
  QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
  for (int month = 1; month <= 12; ++month)
    EXPECT_EQ(LongMonthName(month), FinnishMonthNames[static_cast<std::size_t>(month - 1)])
        << month;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // The name follows the default locale at the time of the call, so names kept from the Finnish
  // round would fail here.
  EXPECT_EQ(LongMonthName(3), "March");
  EXPECT_EQ(LongMonthName(12), "December");
  QLocale::setDefault(saved);
}

}  // namespace
}  // namespace glimmerand::test
