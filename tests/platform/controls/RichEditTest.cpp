/*
 * Checks the reading of RTF first on a bare QTextDocument and then through the TRichEdit control.
 * For the reader, Read() passes a byte string to ReadRichText() and Describe() flattens the
 * resulting document into one compact string, so a case is just an input and an expected text. The
 * control tests write their files into a temporary directory and look at errors, scrolling and
 * what stays after a failed load. The last tests load the program's own help file and check its
 * structure and its rendered colours.
 */
#include "Forms.h"
#include "RichEdit.h"
#include "SysUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

// A fragment's formatting as "b,i,u,c=rrggbb,s=points,f=family", leaving out
// what is as a document without formatting has it.
std::string Attributes(const QTextCharFormat& format) {
  // The order of these pushes is part of the expected strings: bold red text of 20 points gives
  // "b,c=ff0000,s=20". The help text test also relies on it when it compares the first 11
  // characters with "b,c=000080,".
  std::vector<std::string> parts;
  if (format.fontWeight() >= QFont::Bold) parts.push_back("b");
  if (format.fontItalic()) parts.push_back("i");
  if (format.fontUnderline()) parts.push_back("u");
  // Asking for the property keeps text without a colour apart from text set to black, which would
  // show as "c=000000". name() gives "#rrggbb", and mid(1) drops the '#'.
  if (format.hasProperty(QTextFormat::ForegroundBrush))
    parts.push_back("c=" + format.foreground().color().name().mid(1).toStdString());
  // A format without this property reports a size of 0, which would be listed as "s=0" if only the
  // value were compared. 12 points counts as unformatted, so \fs24 leaves no trace in the output.
  if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() != 12)
    parts.push_back("s=" + QString::number(format.fontPointSize()).toStdString());
  // Several families would be joined by '+', so a list of fallbacks cannot pass for the single
  // name a case expects.
  const QStringList families = format.fontFamilies().toStringList();
  if (!families.isEmpty()) parts.push_back("f=" + families.join(QLatin1Char('+')).toStdString());
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : ",") + part;
  return joined;
}

// Makes tabs and line separators visible. A \line stays inside its QTextBlock as a separator
// character, so it needs a mark that differs from the newline Describe() puts between paragraphs.
std::string Readable(const QString& text) {
  std::string out;
  for (QChar c : text) {
    if (c == QLatin1Char('\t')) out += "<tab>";
    else if (c == QChar::LineSeparator) out += "<line>";
    else out += QString(c).toStdString();
  }
  return out;
}

// The document as text: paragraphs on lines of their own, each led by its
// alignment when that is not left ("[c]", "[r]", "[j]"), and each run of
// formatted text as "{attributes|text}".
std::string Describe(const QTextDocument& document) {
  std::string out;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block != document.begin()) out += "\n";
    // The mask removes the vertical bits, so that the comparisons with single flags below hold.
    // Left alignment matches none of them and adds nothing.
    const Qt::Alignment alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (alignment == Qt::AlignHCenter) out += "[c]";
    if (alignment == Qt::AlignRight) out += "[r]";
    if (alignment == Qt::AlignJustify) out += "[j]";
    std::string attributes;
    QString text;
    // Writes out the text collected so far under the attributes it was collected with. The early
    // return keeps a block from starting with an empty run when its first fragment is already
    // formatted.
    auto addRun = [&] {
      if (text.isEmpty()) return;
      out += attributes.empty() ? Readable(text) : "{" + attributes + "|" + Readable(text) + "}";
      text.clear();
    };
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const std::string these = Attributes(fragment.charFormat());
      // The run has to be written before attributes is overwritten. In "{b|B}n" the fragment "n"
      // has no attributes, which differs from "b", so B goes out as bold and text starts again
      // with n. Neighbouring fragments with equal attributes merge into one run, even if Qt keeps
      // them apart for a property not listed here.
      if (these != attributes) addRun();
      attributes = these;
      text += fragment.text();
    }
    // The last run of a block has no later fragment to push it out.
    addRun();
  }
  return out;
}

// Uses a new document for each call, so no formatting or text carries over between cases.
std::string Read(const std::string& bytes) {
  QTextDocument document;
  ReadRichText(document, bytes);
  return Describe(document);
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Rtf is a std::string rather than a literal pointer because some inputs are built by repetition
// and one holds a NUL byte, which would end a C string early.
struct Case {
  const char* What;
  std::string Rtf;
  std::string Expected;
};

TEST(RichText, ReadsWhatTheDocumentHolds) {
  const Case cases[] = {
      {"plain text", R"({\rtf1\ansi Hello, world.})", "Hello, world."},
      {"bold, italic and underline end with 0 and \\ulnone",
       R"({\rtf1 \b B\b0 n \i I\i0 \ul U\ul0 \ul V\ulnone W \b1 x\b-1 y\b0 z})",
       "{b|B}n {i|I}{u|UV}W {b|xy}z"},
      {"\\plain ends every character property", R"({\rtf1\b\i\ul\fs40 x\plain y})",
       "{b,i,u,s=20|x}y"},
      {"colours from the table; 0 and unknown entries are the default colour",
       R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue128;}\cf1 R\cf2 N\cf0 D\cf9 X\cf Y})",
       "{c=ff0000|R}{c=000080|N}DXY"},
      {"an entry without components is the default colour",
       R"({\rtf1{\colortbl\red0\green128\blue0;;}\cf0 G\cf1 D})", "{c=008000|G}D"},
      {"sizes in half points", R"({\rtf1\fs40 L\fs17 s\fs t})", "{s=20|L}{s=8.5|s}t"},
      {"fonts by number, the default font from \\deff, entries with or without braces",
       R"({\rtf1\deff1{\fonttbl{\f0\froman Times New Roman;}{\f1\fswiss{\*\panose 0}Arial;}\f2 Mono ;}A\f0 T\f2 M\f7 U})",
       "{f=Arial|A}{f=Times New Roman|T}{f=Mono|M}U"},
      {"the last font entry may lack its ';'", R"({\rtf1{\fonttbl{\f3 Serif}}\f3 x})",
       "{f=Serif|x}"},
      {"alignment of each paragraph; \\pard goes back to left",
       R"({\rtf1\qc C\par\qr R\par\pard L\par\qj J\par\ql l})", "[c]C\n[r]R\nL\n[j]J\nl"},
      {"paragraph properties hold until \\pard", R"({\rtf1\qc one\par two})", "[c]one\n[c]two"},
      {"a paragraph takes the alignment in effect at its \\par", R"({\rtf1{\qc C}\par{\qr R}})",
       "C\n[r]R"},
      {"a \\par at the end makes no empty paragraph", R"({\rtf1 a\par})", "a"},
      {"empty paragraphs in between stay", R"({\rtf1 a\par\par\par b\par})", "a\n\n\nb"},
      {"tabs and line breaks", R"({\rtf1 a\tab b\line c	d})", "a<tab>b<line>c<tab>d"},
      {"a backslash before a line end is a paragraph", "{\\rtf1 a\\\nb\\\r\nc}", "a\nb\nc"},
      {"line ends in the text are nothing", "{\\rtf1 a\r\nb\nc\rd}", "abcd"},
      {"\\'hh is a byte of the code page", R"({\rtf1 caf\'e9 \'80 \'E9})",
       "caf\xC3\xA9 \xE2\x82\xAC \xC3\xA9"},
      {"a byte of 0x80 or above is one of the code page", "{\\rtf1 caf\xE9}", "caf\xC3\xA9"},
      {"\\uN with its fallback character passed over", R"({\rtf1 \u8364? x \u8364 ?!})",
       "\xE2\x82\xAC x \xE2\x82\xAC!"},
      {"negative \\uN counts from 65536", R"({\rtf1 \u-255?})", "\xEF\xBC\x81"},
      {"\\uc sets how many fallback characters follow", R"({\rtf1\uc2 \u8364 EU!\uc0 \u233\u233})",
       "\xE2\x82\xAC!\xC3\xA9\xC3\xA9"},
      {"\\uc belongs to its group", R"({\rtf1{\uc2 \u233 xy}\u233 z!})", "\xC3\xA9\xC3\xA9!"},
      {"a fallback \\'hh or control word counts as one character",
       R"({\rtf1\uc2 \u233\'e9\b x-\u233\'e9\'e9y})", "\xC3\xA9x-\xC3\xA9y"},
      {"a group ends the fallback", R"({\rtf1\uc3 \u233{}ab\u233}c})",
       "\xC3\xA9"
       "ab\xC3\xA9"},
      {"groups restore the state around them", R"({\rtf1 a{\b b{\i\fs30 c}d}e})",
       "a{b|b}{b,i,s=15|c}{b|d}e"},
      {"destinations without text are passed over",
       R"({\rtf1{\info{\title T}{\author A}}{\stylesheet{\s0 Normal;}}{\*\generator G;}{\*\unknown{X}Y})"
       R"({\header H}{\footer F}{\pict\pngblip 89504e47}{\*\fldinst HYPERLINK}{\fldrslt R}A})",
       "RA"},
      {"\\bin data is never read, not even a brace", R"({\rtf1{\pict\bin6 }{}{\b }A\bin3 }{xB})",
       "AB"},
      {"escaped backslash and braces", R"({\rtf1 \\ \{ \}})", "\\ { }"},
      {"a parameter ends at a letter or any other character", R"({\rtf1\fs30x\b0-y})",
       "{s=15|x-y}"},
      {"unknown control words and symbols are ignored",
       R"({\rtf1 a\foo123 b\bar c\~d\|e\abcdefghijabcdefghijabcdefghijabcdefghij f})", "abcdef"},
      {"control words are case-sensitive", R"({\rtf1 \B x\PAR y})", "xy"},
      {"text after the document's group is not read", R"({\rtf1 a} b{\rtf1 c})", "a"},
  };
  // The trace names the case and the message shows its input. EXPECT lets the remaining cases run
  // after one has failed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(Read(c.Rtf), c.Expected) << c.Rtf;
  }
}

TEST(RichText, TextThatIsNoRtfIsShownAsPlainText) {
  // Without "{\rtf" at the start, braces and backslashes are ordinary text. CR LF, a lone LF and a
  // lone CR each end one line, and the byte E9 is still read through the code page.
  EXPECT_EQ(Read("Line one\r\nLine {\\b two}\ncaf\xE9\rend"),
            "Line one\nLine {\\b two}\ncaf\xC3\xA9\nend");
  EXPECT_EQ(Read(" {\\rtf1 x}"), " {\\rtf1 x}") << "RTF starts at the first byte";
  EXPECT_EQ(Read(""), "");
}

TEST(RichText, HostileInputNeitherFailsNorHangs) {
  const Case cases[] = {
      {"groups never closed", R"({\rtf1 a{\b b{\i c)", "a{b|b}{b,i|c}"},
      {"too many closing braces", R"({\rtf1 a}}}} b)", "a"},
      {"only the header", R"({\rtf)", ""},
      {"a backslash at the end", "{\\rtf1 a\\", "a"},
      {"\\' at the end", "{\\rtf1 a\\'", "a"},
      {"\\' with one hex digit at the end", "{\\rtf1 a\\'4", "a4"},
      {"\\' with digits that are no hex digits", R"({\rtf1 \'4x\'zz})", "4xzz"},
      {"\\u at the end", R"({\rtf1 a\u)", "a"},
      {"\\u with a minus and no digits", R"({\rtf1 a\u-b})", "a-b"},
      {"\\u of no character shows its fallback", R"({\rtf1 \u99999999999999?\u0!\u-40000#})",
       "?!#"},
      {"huge sizes are clamped", R"({\rtf1\fs999999999999999999999 a\fs1 b\fs-5 c\fs0 d})",
       "{s=1638|a}{s=1|bcd}"},
      {"huge colour numbers",
       R"({\rtf1{\colortbl;\red999999999999\green-5\blue300;}\cf1 a\cf99999999999 b\cf-1 c})",
       "{c=ff00ff|a}bc"},
      {"huge font numbers",
       R"({\rtf1{\fonttbl{\f99999999999 Big;}}\f2147483647 a\f-99999999999 b})", "{f=Big|a}b"},
      {"a \\uc that passes over the rest of its group", R"({\rtf1{\uc99999999999 \u233 abc}d})",
       "\xC3\xA9"
       "d"},
      {"a \\bin longer than the input", R"({\rtf1 a\bin99999999999 xyz})", "a"},
      {"a \\bin of a negative size", R"({\rtf1 a\bin-5 b})", "ab"},
      {"10,000 digits",
       "{\\rtf1\\fs" + std::string(10000, '9') + " x\\b" + std::string(10000, '0') + " y}",
       "{s=1638|xy}"},
      {"control characters in the text",
       std::string("{\\rtf1 a") + std::string("\x01\x00\x1F", 3) + "b\\u7?c\\u-560?d}", "abc\nd"},
      {"a font table entry inside a skipped one", R"({\rtf1{\*\fonttbl{\f0 X;}}\f0 a})", "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(Read(c.Rtf), c.Expected) << c.Rtf;
  }
}

TEST(RichText, DeepGroupsBeyondTheLimitCountAsTheGroupAroundThem) {
  // 100,000 groups: those past the limit share the state of the deepest one
  // kept, which ends as that group ends.
  const int deep = 100000, outer = 500;
  // The italic is set in group 501, counting the document's own, and the bold 99,500 groups
  // further in. As the inner groups close, the bold must end with them, which leaves z only
  // italic, and y follows after the italic group has closed too. This expects RichTextMaxDepth to
  // be above 501; otherwise the bold would land in the italic group's state and reach z.
  const std::string rtf = "{\\rtf1 " + std::string(outer, '{') + "\\i " +
                          std::string(deep - outer, '{') + "\\b x" +
                          std::string(deep - outer, '}') + "z" + std::string(outer, '}') + "y}";
  EXPECT_EQ(Read(rtf), "{b,i|x}{i|z}y");

  // The document's own group counts as the first, so this many more braces open exactly
  // RichTextMaxDepth groups, and "{\b x}" is one too many. Its bold then lands in the deepest kept
  // state and covers y as well. The next check opens one brace fewer, so there the bold ends with
  // its own group.
  const int past = RichTextMaxDepth - 1;
  EXPECT_EQ(Read("{\\rtf1" + std::string(past, '{') + "{\\b x}y" + std::string(past, '}') + "z}"),
            "{b|xy}z")
      << "the bold of a group past the limit holds until the group at the limit ends";
  EXPECT_EQ(Read("{\\rtf1" + std::string(RichTextMaxDepth - 2, '{') + "{\\b x}y" +
                 std::string(RichTextMaxDepth - 2, '}') + "z}"),
            "{b|x}yz")
      << "groups up to the limit keep their own state";
  // The input ends with 100,001 groups open, and the text read until then is kept.
  EXPECT_EQ(Read("{\\rtf1 a" + std::string(deep, '{') + "b"), "ab") << "never closed";
}

TEST(RichText, TablesKeepAtMostTheirLimit) {
  // Both tables get 50 entries more than they may keep. The first colour has no ';' before it and
  // so is number 0, which makes RichTextMaxTableEntries - 1 the last number kept. The number after
  // it is treated as unknown and gives default formatting.
  std::string colours = "{\\colortbl";
  for (int i = 0; i < RichTextMaxTableEntries + 50; ++i) colours += "\\red1;";
  std::string fonts = "{\\fonttbl";
  for (int i = 0; i < RichTextMaxTableEntries + 50; ++i)
    fonts += "{\\f" + std::to_string(i) + " F" + std::to_string(i) + ";}";
  const std::string last = std::to_string(RichTextMaxTableEntries - 1);
  const std::string beyond = std::to_string(RichTextMaxTableEntries);
  EXPECT_EQ(Read("{\\rtf1" + colours + "}\\cf" + last + " a\\cf" + beyond + " b}"),
            "{c=010000|a}b");
  EXPECT_EQ(Read("{\\rtf1" + fonts + "{\\f0 Zero;}}\\f" + last + " a\\f" + beyond + " b\\f0 c}"),
            "{f=F" + last + "|a}b{f=Zero|c}")
      << "an entry of a number already listed still replaces it";

  // A font name that is too long is cut to the limit, and the entry stays usable.
  const std::string longName(RichTextMaxFontName + 100, 'n');
  EXPECT_EQ(Read("{\\rtf1{\\fonttbl{\\f0 " + longName + ";}}\\f0 x}"),
            "{f=" + std::string(RichTextMaxFontName, 'n') + "|x}");
}

TEST(RichText, ADocumentUsesAtMostSoManyFonts) {
  // Counts the fonts exactly up to the limit: the loop uses RichTextMaxFonts - 2 sizes of the
  // default font, and the bold runs in A and B are the last two.
  std::string rtf = "{\\rtf1{\\fonttbl{\\f0 A;}{\\f1 B;}}", expected;
  std::string size;
  // The sizes grow by half a point from 1: \fs2, \fs3, \fs4 and so on. Attributes() leaves out 12
  // points, so that step expects a bare x. size lives outside the loop because the bold runs after
  // it keep the last size.
  for (int i = 0; i < RichTextMaxFonts - 2; ++i) {
    rtf += "\\fs" + std::to_string(2 + i) + " x";
    size = QString::number((2 + i) / 2.0).toStdString();
    expected += size == "12" ? "x" : "{s=" + size + "|x}";
  }
  // c and d ask for new fonts of 2 and 3 points. Both get the same replacement, so they show as
  // the single run "{b,i|cd}". The 1 point font of e was the first one used and is therefore still
  // available.
  rtf += "\\f0\\b a\\f1 b\\i\\fs4 c\\f7\\fs6 d\\b0\\i0\\fs2 e}";
  // The last two fonts that fit, then the control's font and size in bold
  // and italic, then a font used before.
  expected += "{b,s=" + size + ",f=A|a}{b,s=" + size + ",f=B|b}{b,i|cd}{s=1|e}";
  EXPECT_EQ(Read(rtf), expected);
}

// ---- The control --------------------------------------------------------

class RichEdit : public ::testing::Test {
protected:
  TempDir Dir;
  TRichEdit Edit;

  // Returns the path it has written, so that a test can create a file inside the load call.
  std::string File(const std::string& name, const std::string& bytes) const {
    WriteWholeFile(Dir.File(name), bytes);
    return Dir.File(name);
  }
  // Puts the exception's type and message into one string, so a single comparison checks both.
  // Handlers are tried in order, so EFOpenError has to stand before the general Exception.
  std::string ErrorOf(const std::string& fileName) {
    try {
      Edit.LoadFromFile(fileName);
    } catch (const EFOpenError& e) {
      return std::string("EFOpenError: ") + e.what();
    } catch (const Exception& e) {
      return std::string("other: ") + e.what();
    }
    return "(no error)";
  }
};

TEST_F(RichEdit, IsReadOnlyWithBothScrollBarsAsTheTextNeedsThem) {
  EXPECT_TRUE(Edit.isReadOnly());
  EXPECT_EQ(Edit.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_EQ(Edit.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  // The control gets its size and is shown before loading, because wrapping and scroll ranges
  // depend on the width of the viewport. ProcessMessages() then lets pending layout work finish
  // before the ranges are read.
  Edit.resize(300, 200);
  Edit.show();
  Edit.LoadFromFile(File("short.rtf", "{\\rtf1 a few words that fit in the control}"));
  ProcessMessages();
  // A maximum of 0 means there is nothing to scroll, and with ScrollBarAsNeeded such a bar is not
  // shown.
  EXPECT_EQ(Edit.horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(Edit.verticalScrollBar()->maximum(), 0);
  // Lines break between words; a word wider than the control stays whole.
  Edit.LoadFromFile(
      File("wide.rtf", "{\\rtf1 " + Repeat("words ", 40) + std::string(200, 'w') + "}"));
  ProcessMessages();
  // The forty short words have to wrap over several lines at a width of 300, while the run of 200
  // letters cannot be broken and gives the horizontal bar its range.
  EXPECT_GT(Edit.document()->firstBlock().layout()->lineCount(), 4);
  EXPECT_GT(Edit.horizontalScrollBar()->maximum(), 0);
}

TEST_F(RichEdit, LoadsAFileAndShowsItsStart) {
  Edit.resize(300, 100);
  Edit.show();
  Edit.LoadFromFile(File("first.rtf", "{\\rtf1 first}"));
  // One paragraph "top" and 200 more, each started by a \par, make the 201 blocks expected below.
  // A leftover paragraph of the first file would raise that count.
  std::string many = "{\\rtf1 {\\b top}";
  for (int i = 0; i < 200; ++i) many += "\\par line";
  // The file is created under its UTF-8 name but loaded by the code page name with the single byte
  // E9, so the load succeeds only if LoadFromFile() converts the name.
  File("caf\xC3\xA9.rtf", many + "}");
  Edit.LoadFromFile(Dir.File("caf\xE9.rtf"));  // the ANSI name of the file
  EXPECT_EQ(Edit.document()->blockCount(), 201) << "the text replaces the one before";
  EXPECT_EQ(Edit.document()->firstBlock().text(), QStringLiteral("top"));
  EXPECT_FALSE(Edit.document()->isUndoAvailable());
  EXPECT_EQ(Edit.textCursor().position(), 0);
  EXPECT_GT(Edit.verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(Edit.verticalScrollBar()->value(), 0);

  // An empty file is no error. It clears the text that was shown before.
  Edit.LoadFromFile(File("empty.rtf", ""));
  EXPECT_TRUE(Edit.document()->isEmpty());
}

TEST_F(RichEdit, FilesThatCannotBeReadAreRefusedAtOnceAndTheTextStays) {
  // Loaded first, so that the last check can show that none of the failed loads touched the text.
  Edit.LoadFromFile(File("kept.rtf", "{\\rtf1 kept}"));
  const std::string fifo = Dir.File("pipe.rtf");
  // Opening a pipe for reading normally waits for a writer, and none ever comes here. A load that
  // opened it in the plain way would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string missing = Dir.File("missing.rtf");
  EXPECT_EQ(ErrorOf(missing),
            "EFOpenError: Cannot open file \"" + missing + "\". No such file or directory");
  EXPECT_EQ(ErrorOf(""), "EFOpenError: Cannot open file \"\". No such file or directory");
  EXPECT_EQ(ErrorOf(Dir.Path()),
            "EFOpenError: Cannot open file \"" + Dir.Path() + "\". Is a directory");
  EXPECT_EQ(ErrorOf(fifo), "EFOpenError: Cannot open file \"" + fifo + "\". Not a regular file")
      << "a named pipe without a writer";
  // This device never reaches an end when read, so it has to be refused by its type before any
  // reading.
  EXPECT_EQ(ErrorOf("/dev/zero"),
            "EFOpenError: Cannot open file \"/dev/zero\". Not a regular file");
  EXPECT_EQ(Edit.toPlainText(), QStringLiteral("kept"));
}

// A file named by its native name, which the code page cannot hold: read,
// and the error of one that cannot be read names it so.
TEST_F(RichEdit, AFileOfANativeNameTheCodePageCannotHold) {
  const std::string named =
      File("\u0441\u043f\u0440\u0430\u0432\u043a\u0430.rtf", "{\\rtf1 found}");
  Edit.LoadFromNativeFile(named);
  EXPECT_EQ(Edit.toPlainText(), QStringLiteral("found"));
  const std::string missing = Dir.File("\u0444\u0430\u0439\u043b.rtf");
  try {
    Edit.LoadFromNativeFile(missing);
    // ADD_FAILURE() records the failure without leaving the test, so the check of the kept text
    // below still runs.
    ADD_FAILURE() << "no error";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot open file \"" + missing + "\". No such file or directory");
    EXPECT_TRUE(e.IsNativeMessage());
  }
  EXPECT_EQ(Edit.toPlainText(), QStringLiteral("found"));
}

TEST_F(RichEdit, AFileIsReadUpToItsSizeAtTheOpen) {
  // The system's files report the size 0 whatever they give when read.
  Edit.LoadFromFile("/proc/self/status");
  EXPECT_TRUE(Edit.document()->isEmpty());
}

// ---- The program's help text -------------------------------------------

TEST(HelpText, LoadsWithAHeadingForEveryTab) {
  TRichEdit edit;
  edit.LoadFromFile(GLIMMERAND_HELP_RTF);
  const QTextDocument& document = *edit.document();
  std::vector<std::string> headings;
  int bodyParagraphs = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    // An empty paragraph has no fragment whose format could be examined.
    if (block.text().isEmpty()) continue;
    const QTextCharFormat format = block.begin().fragment().charFormat();
    EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{QStringLiteral("DejaVu Sans")});
    // A heading has to be both bold and larger than 10 points. A paragraph that merely begins with
    // a bold word at body size goes to the other branch.
    if (format.fontWeight() >= QFont::Bold && format.fontPointSize() > 10) {
      headings.push_back(block.text().toStdString());
      EXPECT_EQ(Attributes(format).substr(0, 11), "b,c=000080,");
      // length() of a block includes its paragraph separator. The first fragment is one shorter
      // than that only when it holds the whole heading, so a change of format within a heading
      // fails here.
      EXPECT_EQ(block.begin().fragment().length(), block.length() - 1)
          << "one run: " << headings.back();
    } else {
      EXPECT_EQ(format.fontPointSize(), 10) << block.text().toStdString();
      ++bodyParagraphs;
    }
  }
  // The comparison covers the order too: the program's title first, then the headings of the tabs.
  const std::vector<std::string> expected = {"Glimmerand 2003", "Albums", "Photos", "Objects",
                                             "Events",          "Search", "HTML",   "Help"};
  EXPECT_EQ(headings, expected);
  EXPECT_GE(bodyParagraphs, 15);

  const QString text = document.toPlainText();
  for (const char* name :
       {"Available albums", "Recently used albums", "Import albums", "Available photos",
        "Photos in album", "Thumbnails", "Slide show", "Step 1", "Step 2", "Step 3", "Step 4",
        "Create new", "Add photo to album", "Search for photos", "Merge", "Generate now!"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(name))) << name;
  EXPECT_FALSE(text.contains(QStringLiteral("windows"), Qt::CaseInsensitive));
  EXPECT_FALSE(text.contains(QLatin1Char('\\'))) << "no control word shows as text";
}

TEST(HelpText, RendersItsHeadingsInNavy) {
  TRichEdit edit;
  edit.resize(700, 500);
  edit.LoadFromFile(GLIMMERAND_HELP_RTF);
  // grab() renders the widget without showing it. In Format_RGB32 each pixel is opaque, so it can
  // be compared directly with qRgb().
  const QImage image = edit.grab().toImage().convertToFormat(QImage::Format_RGB32);
  int navy = 0, dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      // Only pixels fully covered by a stroke have the exact navy; smoothed edges are mixed with
      // the background. Navy's blue of 128 is above the limit of 60 in the next test, so headings
      // do not add to the dark count.
      if (pixel == qRgb(0, 0, 128)) ++navy;
      if (qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60) ++dark;
    }
  EXPECT_GT(navy, 50) << "the headings";
  EXPECT_GT(dark, 500) << "the body text";
}

}  // namespace
