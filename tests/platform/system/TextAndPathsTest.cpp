/*
 * Checks three groups of helpers: conversions between single-byte ANSI text, UTF-8 and QString,
 * path functions working on plain strings, and a list of raw pointers. The conversion tests go
 * both ways, so text that changes on the way there or back shows up, and they separate malformed
 * input from valid characters that have no ANSI byte. The path tests compare fixed inputs with
 * fixed results. The list tests look at index limits and at who owns the elements.
 */
#include "AnsiCodePage.h"
#include "PointerList.h"
#include "SysUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace glimmerand;

TEST(AnsiCodePage, EveryByteRoundTripsThroughUtf8AndQString) {
  std::string all;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop. Appending byte by byte also keeps the zero byte at the front.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string back;
  bool lossless = false;
  ASSERT_TRUE(Utf8ToAnsi(AnsiToUtf8(all), back, &lossless));
  EXPECT_TRUE(lossless);
  EXPECT_EQ(back, all);
  EXPECT_EQ(QStringToAnsi(AnsiToQString(all)), all);
  // Fixed code points catch two conversions that are wrong in the same way and would still
  // round-trip: 0x80 must become the euro sign, not U+0080.
  EXPECT_EQ(AnsiToQString("\x80\xE9"), QString::fromUtf8("\u20AC\u00E9"));
}

TEST(AnsiCodePage, MalformedUtf8IsRejectedAndMissingCharactersReplaced) {
  // In order: a lone continuation byte, a lead byte at the end, a lead byte before a plain
  // character, two overlong forms, a surrogate, a value above U+10FFFF, a five-byte form, and a
  // sequence cut short after valid text.
  const char* malformed[] = {
      "\x80",         "\xC3",         "\xC3\x28",         "\xC0\x80",
      "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80",
      "ab\xE2\x82"};
  for (const char* text : malformed) {
    // The old content shows that a failure empties the output, and the "ab" case that no valid
    // beginning is kept.
    std::string out = "x";
    EXPECT_FALSE(Utf8ToAnsi(text, out)) << test::Hex(text);
    EXPECT_EQ(out, "");
  }
  std::string out;
  bool lossless = true;
  ASSERT_TRUE(Utf8ToAnsi("a\xE6\x97\xA5\xF0\x9F\x98\x80z", out, &lossless));
  EXPECT_EQ(out, "a??z");
  EXPECT_FALSE(lossless);
}

TEST(AnsiCodePage, NativeNamesTheCodePageLacksAreRefused) {
  std::string ansi;
  EXPECT_TRUE(AnsiFileName("/photos/caf\xC3\xA9.jpg", ansi));
  EXPECT_EQ(ansi, "/photos/caf\xE9.jpg");
  EXPECT_EQ(NativeFileName(ansi), "/photos/caf\xC3\xA9.jpg");
  EXPECT_FALSE(AnsiFileName("/photos/\xE6\x97\xA5.jpg", ansi))
      << "'?' in its place would name another file";
  EXPECT_FALSE(AnsiFileName("/photos/\xFF.jpg", ansi)) << "not UTF-8 at all";
}

TEST(Paths, PureFunctions) {
  EXPECT_EQ(ExtractFileName("/a/b/c.jpg"), "c.jpg");
  EXPECT_EQ(ExtractFileName("c.jpg"), "c.jpg");
  EXPECT_EQ(ExtractFilePath("/a/b/c.jpg"), "/a/b/");
  EXPECT_EQ(ExtractFileDir("/a/b/c.jpg"), "/a/b");
  // The root keeps its slash, whereas "/a/b/" loses the one at its end.
  EXPECT_EQ(ExtractFileDir("/c.jpg"), "/");
  // The extension runs from the last dot of the last path component, dot included, so the dot in
  // "/a.b/c" does not count.
  const std::pair<const char*, const char*> ext[] = {{"/a/b.JPEG", ".JPEG"},
                                                     {"/a.b/c", ""},
                                                     {"/a/photo.jpg.bak", ".bak"},
                                                     {"noext", ""},
                                                     {"/a/.hidden", ".hidden"}};
  for (const auto& [path, e] : ext) EXPECT_EQ(ExtractFileExt(path), e) << path;
  EXPECT_EQ(ChangeFileExt("/a/Trip.qal", ""), "/a/Trip");
  EXPECT_EQ(ChangeFileExt("/a.b/Trip", ".jpg"), "/a.b/Trip.jpg");
  // The "." goes, ".." cancels "b" and the double slash becomes one. At the root ".." has nothing
  // to remove.
  EXPECT_EQ(ExpandFileName("/a/./b/../c//d.qal"), "/a/c/d.qal");
  EXPECT_EQ(ExpandFileName("/.."), "/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/a/"), "/a");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/"), "/");
  // Only A to Z change; 0xC9, a capital letter in the code page, stays as it is.
  EXPECT_EQ(AsciiLowerCase("AbC\xC9"), "abc\xC9");
}

namespace {
struct Counted {
  static inline int alive = 0;
  Counted() { ++alive; }
  ~Counted() { --alive; }
};
}  // namespace

TEST(PointerList, IndexErrorsNameTheIndexAndNothingIsFreed) {
  TPointerList<Counted> list;
  Counted a, b;
  // The list becomes a, then b a, then b a b: inserting at the index equal to the count appends,
  // and the same pointer may occur twice.
  list.Add(&a);
  list.Insert(0, &b);
  list.Insert(2, &b);
  EXPECT_EQ(list.Count(), 3);
  // With three elements Get and Delete accept 0 to 2, but Insert also accepts 3, so its first bad
  // index is 4.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { list.Get(-1); }, "List index out of bounds (-1)"},
      {[&] { list.Get(3); }, "List index out of bounds (3)"},
      {[&] { list.Insert(4, &a); }, "List index out of bounds (4)"},
      {[&] { list.Insert(-1, &a); }, "List index out of bounds (-1)"},
      {[&] { list.Delete(3); }, "List index out of bounds (3)"},
  };
  for (const auto& [action, message] : cases)
    EXPECT_TRUE(test::Raises<EListError>(action, message));
  EXPECT_EQ(list.Count(), 3) << "a failed operation changes nothing";
  list.Delete(0);
  list.Clear();
  // Both objects live on the stack, so a list that deleted its elements would lower this count and
  // destroy them a second time at the end of the test.
  EXPECT_EQ(Counted::alive, 2);
}
