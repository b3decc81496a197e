/*
 * Turns RTF bytes into the blocks and formats of a QTextDocument and shows the result in a
 * read-only QTextEdit. ReadRichText chooses between RTF and plain text; for RTF a TRtfReader walks
 * the bytes once with a stack of group states, whose top decides whether a character goes to the
 * text, a font name, the colour table or nowhere. Text gathers in a run until its properties
 * change or the paragraph ends, and is then inserted in one piece. Fonts and colours are looked up
 * at that insertion, so a table counts only for text inserted after it was read. Both load methods
 * read the whole file before they touch the shown text.
 */
#include "RichEdit.h"

#include "AnsiCodePage.h"
#include "RegularFiles.h"
#include "SysUtils.h"

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace glimmerand {

namespace {

// ---- The RTF reader -----------------------------------------------------

enum class TDestination : std::uint8_t { Text, FontTable, ColourTable, Skipped };

// The defaults are what \plain goes back to: 24 half points are 12 points. The comparison decides
// whether a character can join the waiting run, so a property left out of it would be lost within
// a run.
struct TCharProps {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  int Colour = 0;  // index in the colour table
  int HalfPoints = 24;
  int Font = -1;  // font number; -1 for the default font
  bool operator==(const TCharProps&) const = default;
};

// Copied when a group opens and dropped when it closes, so whatever a group changes, its
// destination included, ends with it.
struct TGroupState {
  TCharProps Char;
  Qt::Alignment Alignment = Qt::AlignLeft;
  int UnicodeSkip = 1;  // \ucN
  TDestination Destination = TDestination::Text;
};

enum class TWord : std::uint8_t {
  Skip,  // a destination whose text is not shown
  FontTable,
  ColourTable,
  DefaultFont,
  Plain,
  Bold,
  Italic,
  Underline,
  UnderlineNone,
  Colour,
  FontSize,
  Font,
  AlignLeft,
  AlignRight,
  AlignCentre,
  AlignJustify,
  ParagraphDefaults,
  Paragraph,
  Line,
  Tab,
  Unicode,
  UnicodeSkip,
  Binary,
  Red,
  Green,
  Blue,
};

// The keys are views of string literals, so the table owns no text. Lookup is case-sensitive, and
// a name that is not found is ignored by ControlWord.
const std::unordered_map<std::string_view, TWord>& Words() {
  static const std::unordered_map<std::string_view, TWord> words = {
      {"fonttbl", TWord::FontTable},
      {"colortbl", TWord::ColourTable},
      {"deff", TWord::DefaultFont},
      {"plain", TWord::Plain},
      {"b", TWord::Bold},
      {"i", TWord::Italic},
      {"ul", TWord::Underline},
      {"ulnone", TWord::UnderlineNone},
      {"cf", TWord::Colour},
      {"fs", TWord::FontSize},
      {"f", TWord::Font},
      {"ql", TWord::AlignLeft},
      {"qr", TWord::AlignRight},
      {"qc", TWord::AlignCentre},
      {"qj", TWord::AlignJustify},
      {"pard", TWord::ParagraphDefaults},
      {"par", TWord::Paragraph},
      {"line", TWord::Line},
      {"tab", TWord::Tab},
      {"u", TWord::Unicode},
      {"uc", TWord::UnicodeSkip},
      {"bin", TWord::Binary},
      {"red", TWord::Red},
      {"green", TWord::Green},
      {"blue", TWord::Blue},
      {"stylesheet", TWord::Skip},
      {"info", TWord::Skip},
      {"pict", TWord::Skip},
      {"object", TWord::Skip},
      {"header", TWord::Skip},
      {"headerl", TWord::Skip},
      {"headerr", TWord::Skip},
      {"headerf", TWord::Skip},
      {"footer", TWord::Skip},
      {"footerl", TWord::Skip},
      {"footerr", TWord::Skip},
      {"footerf", TWord::Skip},
      {"footnote", TWord::Skip},
      {"fldinst", TWord::Skip},
      {"filetbl", TWord::Skip},
      {"listtable", TWord::Skip},
      {"listoverridetable", TWord::Skip},
      {"revtbl", TWord::Skip},
      {"xe", TWord::Skip},
      {"tc", TWord::Skip},
      {"txe", TWord::Skip},
      {"rxe", TWord::Skip},
      {"private", TWord::Skip},
  };
  return words;
}

// The characters of the 256 bytes in the ANSI code page.
const QString& AnsiCharacters() {
  // Decoded once and then indexed by byte value, which relies on the conversion giving exactly one
  // QChar for each of the 256 bytes.
  static const QString characters = [] {
    std::string bytes(256, '\0');
    for (int b = 0; b < 256; ++b) bytes[static_cast<std::size_t>(b)] = static_cast<char>(b);
    return AnsiToQString(bytes);
  }();
  return characters;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Serves for one reading. It keeps only a view of the bytes and a cursor into the document, so
// both must outlive it.
class TRtfReader {
public:
  TRtfReader(QTextDocument& document, std::string_view bytes)
      : Bytes(bytes), Cursor(&document), Groups(1) {}

  void Read();

private:
  TGroupState& State() { return Groups.back(); }

  void OpenGroup();
  void CloseGroup();
  void ControlSequence();
  void ControlWord(std::string_view name, bool hasParameter, int parameter);
  bool SkipsFallback();
  void Character(char32_t c);
  void Content(QChar c);
  void Unicode(int parameter);
  void EndParagraph();
  void Align(Qt::Alignment alignment);
  void Flush();
  void StoreFont();
  void StoreColour();
  QTextCharFormat CharFormat(const TCharProps& props);

  std::string_view Bytes;
  std::size_t Pos = 0;
  bool Done = false;
  QTextCursor Cursor;

  std::vector<TGroupState> Groups;  // Groups[0] is the state outside every group
  std::size_t FlatGroups = 0;       // open groups past RichTextMaxDepth
  int FallbackLeft = 0;             // characters after \uN still to pass over

  QString Run;  // text not yet inserted, all in RunProps
  TCharProps RunProps;
  bool NeedBlock = false;  // a \par ended the paragraph; content starts a new one
  Qt::Alignment ContentAlignment = Qt::AlignLeft;

  int DefaultFont = -1;
  std::unordered_map<int, QString> Fonts;
  int FontNumber = -1;  // the font table entry being read
  QString FontName;
  std::vector<std::optional<QColor>> Colours;  // none: the default colour
  std::unordered_set<std::uint64_t> UsedFonts;
  int Red = 0, Green = 0, Blue = 0;
  // Tells an entry without components, which means the default colour, from a black one: both
  // leave Red, Green and Blue at 0.
  bool ColourGiven = false;
};

void TRtfReader::Read() {
  while (Pos < Bytes.size() && !Done) {
    const char c = Bytes[Pos];
    switch (c) {
      case '{':
        ++Pos;
        OpenGroup();
        break;
      case '}':
        ++Pos;
        CloseGroup();
        break;
      case '\\': ControlSequence(); break;
      // Raw line breaks in the source are layout of the file, not text, and do not count as
      // fallback characters either.
      case '\r':
      case '\n': ++Pos; break;
      default:
        ++Pos;
        if (!SkipsFallback()) Character(AnsiCharacters()[static_cast<unsigned char>(c)].unicode());
    }
  }
  // The last paragraph may lack a \par, so its run is still waiting here and its alignment unset.
  // After a closing \par there is no open paragraph left to align.
  Flush();
  if (!NeedBlock) Align(ContentAlignment);
}

void TRtfReader::OpenGroup() {
  FallbackLeft = 0;
  // Groups also holds the outer state, so 1000 real groups fit. Deeper ones are only counted, to
  // match each closing brace with its own opening one.
  if (Groups.size() > static_cast<std::size_t>(RichTextMaxDepth)) {
    ++FlatGroups;
    return;
  }
  Groups.push_back(Groups.back());
}

void TRtfReader::CloseGroup() {
  FallbackLeft = 0;
  if (FlatGroups > 0) {
    --FlatGroups;
    return;
  }
  // The last entry of the table may end at the brace without a semicolon. This must come before
  // the pop, while the state still says font table.
  if (State().Destination == TDestination::FontTable) StoreFont();
  // The outer state is never popped, so State() has an element to return even after a surplus
  // closing brace.
  if (Groups.size() > 1) Groups.pop_back();
  if (Groups.size() == 1) Done = true;  // the document's group has ended
}

// Reads a control word with its optional number and delimiter, a \'hh byte, or a single-character
// symbol. Pos is moved past the sequence before it is acted on, since \bin moves Pos on from
// there.
void TRtfReader::ControlSequence() {
  ++Pos;  // the backslash
  if (Pos >= Bytes.size()) return;
  const char first = Bytes[Pos];
  if (IsLetter(first)) {
    const std::size_t start = Pos;
    while (Pos < Bytes.size() && IsLetter(Bytes[Pos])) ++Pos;
    // No control word is longer than 32 letters; a longer one matches none.
    const std::string_view name = Bytes.substr(start, std::min<std::size_t>(Pos - start, 33));
    bool negative = false, hasParameter = false;
    // A minus belongs to the number only when a digit follows; in "\b-x" it stays in the input and
    // is read as text.
    if (Pos + 1 < Bytes.size() && Bytes[Pos] == '-' && IsDigit(Bytes[Pos + 1])) {
      negative = true;
      ++Pos;
    }
    std::int64_t value = 0;
    while (Pos < Bytes.size() && IsDigit(Bytes[Pos])) {
      hasParameter = true;
      // The value stops at INT32_MAX instead of overflowing, however many digits come, and its
      // negation still fits an int.
      value = std::min<std::int64_t>(value * 10 + (Bytes[Pos] - '0'), INT32_MAX);
      ++Pos;
    }
    // One space ends the control word and is not text. A second one is: "\b  x" shows a space
    // before the x.
    if (Pos < Bytes.size() && Bytes[Pos] == ' ') ++Pos;
    ControlWord(name, hasParameter, static_cast<int>(negative ? -value : value));
    return;
  }
  ++Pos;
  if (first == '\'') {
    int high = Pos < Bytes.size() ? HexValue(Bytes[Pos]) : -1;
    int low = Pos + 1 < Bytes.size() ? HexValue(Bytes[Pos + 1]) : -1;
    if (high < 0 || low < 0) return;  // what follows is read as it stands
    Pos += 2;
    // For example \'e9 gives 14 * 16 + 9 = 233, the index of the character. The four source
    // characters count as one when a fallback is passed over.
    if (!SkipsFallback()) Character(AnsiCharacters()[high * 16 + low].unicode());
    return;
  }
  if (SkipsFallback()) return;
  switch (first) {
    case '\\':
    case '{':
    case '}': Character(static_cast<char32_t>(first)); break;
    // Skips the rest of the group even if the destination named next is one that Words knows,
    // because in a skipped group control words have no effect.
    case '*': State().Destination = TDestination::Skipped; break;
    case '\r':
    case '\n':
      if (State().Destination == TDestination::Text) EndParagraph();
      break;
    default: break;
  }
}

// Applies a control word by the destination of the current group. \bin comes before every other
// test, since its data must be jumped over even in a skipped group or within a fallback; read as
// RTF, its bytes could open or close groups. A word passed over as fallback has no effect, and an
// unknown word uses up a fallback character too.
void TRtfReader::ControlWord(std::string_view name, bool hasParameter, int parameter) {
  const auto found = Words().find(name);
  if (found != Words().end() && found->second == TWord::Binary) {
    // Bytes of data, never text.
    Pos +=
        std::min<std::size_t>(static_cast<std::size_t>(std::max(parameter, 0)), Bytes.size() - Pos);
    // The word and its data together count as one fallback character.
    SkipsFallback();
    return;
  }
  if (SkipsFallback() || found == Words().end()) return;
  TGroupState& state = State();
  const TWord word = found->second;
  // A switch such as \b or \b1 turns the property on, and \b0 turns it off.
  const bool on = !hasParameter || parameter != 0;
  switch (state.Destination) {
    case TDestination::Skipped: return;
    case TDestination::FontTable:
      if (word == TWord::Font) {
        // The next \f also ends the entry before it, so a missing semicolon does not merge two
        // names.
        StoreFont();
        FontNumber = hasParameter ? parameter : -1;
      }
      return;
    case TDestination::ColourTable:
      if (word == TWord::Red || word == TWord::Green || word == TWord::Blue) {
        int& component = word == TWord::Red ? Red : word == TWord::Green ? Green : Blue;
        component = std::clamp(parameter, 0, 255);
        ColourGiven = true;
      }
      return;
    case TDestination::Text: break;
  }
  switch (word) {
    case TWord::Skip: state.Destination = TDestination::Skipped; break;
    case TWord::FontTable: state.Destination = TDestination::FontTable; break;
    case TWord::ColourTable: state.Destination = TDestination::ColourTable; break;
    case TWord::DefaultFont: DefaultFont = hasParameter ? parameter : -1; break;
    case TWord::Plain: state.Char = TCharProps{}; break;
    case TWord::Bold: state.Char.Bold = on; break;
    case TWord::Italic: state.Char.Italic = on; break;
    case TWord::Underline: state.Char.Underline = on; break;
    case TWord::UnderlineNone: state.Char.Underline = false; break;
    case TWord::Colour: state.Char.Colour = hasParameter ? parameter : 0; break;
    case TWord::FontSize:
      state.Char.HalfPoints =
          hasParameter ? std::clamp(parameter, RichTextMinHalfPoints, RichTextMaxHalfPoints) : 24;
      break;
    case TWord::Font: state.Char.Font = hasParameter ? parameter : -1; break;
    case TWord::AlignLeft: state.Alignment = Qt::AlignLeft; break;
    case TWord::AlignRight: state.Alignment = Qt::AlignRight; break;
    case TWord::AlignCentre: state.Alignment = Qt::AlignHCenter; break;
    case TWord::AlignJustify: state.Alignment = Qt::AlignJustify; break;
    case TWord::ParagraphDefaults: state.Alignment = Qt::AlignLeft; break;
    case TWord::Paragraph: EndParagraph(); break;
    // A line separator breaks the line inside the block, so the text after it keeps the
    // paragraph's alignment.
    case TWord::Line: Content(QChar::LineSeparator); break;
    case TWord::Tab: Content(QLatin1Char('\t')); break;
    case TWord::Unicode: Unicode(parameter); break;
    case TWord::UnicodeSkip: state.UnicodeSkip = hasParameter ? std::max(parameter, 0) : 1; break;
    case TWord::Binary:
    case TWord::Red:
    case TWord::Green:
    case TWord::Blue: break;
  }
}

bool TRtfReader::SkipsFallback() {
  if (FallbackLeft == 0) return false;
  --FallbackLeft;
  return true;
}

void TRtfReader::Unicode(int parameter) {
  // Writers give the units from 32768 up as negative numbers.
  const int unit = parameter < 0 ? parameter + 65536 : parameter;
  if (parameter < -32768 || unit <= 0 || unit > 0xFFFF)
    return;  // no character: the fallback is shown
  Character(static_cast<char32_t>(unit));
  FallbackLeft = State().UnicodeSkip;
}

void TRtfReader::Character(char32_t c) {
  switch (State().Destination) {
    case TDestination::Text:
      if (c >= 0x20 || c == U'\t') Content(QChar(static_cast<char16_t>(c)));
      break;
    case TDestination::FontTable:
      if (c == U';') StoreFont();
      else if (c >= 0x20 && FontName.size() < RichTextMaxFontName)
        FontName += QChar(static_cast<char16_t>(c));
      break;
    case TDestination::ColourTable:
      if (c == U';') StoreColour();
      break;
    case TDestination::Skipped: break;
  }
}

// Adds one character to the text. The block after a \par is made only here, when content arrives,
// so a \par at the very end leaves no empty paragraph behind. Run is empty at that point, as
// EndParagraph has flushed it.
void TRtfReader::Content(QChar c) {
  if (NeedBlock) {
    Cursor.insertBlock(QTextBlockFormat(), CharFormat(State().Char));
    NeedBlock = false;
  }
  if (!Run.isEmpty() && !(RunProps == State().Char)) Flush();
  RunProps = State().Char;
  Run += c;
  // Kept for the last paragraph: by the end of the reading its group is closed and State() no
  // longer has its alignment.
  ContentAlignment = State().Alignment;
}

// Ends the current paragraph with the alignment in effect at the \par, not at its first character.
// In "a\par\par b" the first \par finishes "a", the second finds NeedBlock set and inserts the
// empty paragraph, and "b" then opens a third.
void TRtfReader::EndParagraph() {
  Flush();
  if (NeedBlock)
    Cursor.insertBlock(QTextBlockFormat(), CharFormat(State().Char));  // an empty paragraph
  Align(State().Alignment);
  NeedBlock = true;
}

void TRtfReader::Align(Qt::Alignment alignment) {
  QTextBlockFormat format;
  format.setAlignment(alignment);
  Cursor.setBlockFormat(format);
}

// Formats with RunProps, not State(), because the group that the text came from may have closed or
// changed its properties since.
void TRtfReader::Flush() {
  if (Run.isEmpty()) return;
  Cursor.insertText(Run, CharFormat(RunProps));
  Run.clear();
}

// May run twice for one entry, at the semicolon and again at the next \f or the closing brace; the
// second call finds FontNumber at -1 and stores nothing. A full table takes no new numbers but
// still lets a known one be renamed.
void TRtfReader::StoreFont() {
  const QString name = FontName.trimmed();
  if (FontNumber >= 0 && !name.isEmpty() &&
      (Fonts.size() < static_cast<std::size_t>(RichTextMaxTableEntries) ||
       Fonts.contains(FontNumber)))
    Fonts[FontNumber] = name;
  FontNumber = -1;
  FontName.clear();
}

// An entry's place in the vector is its \cf number, so empty entries are stored too.
// "\colortbl;\red255\green0\blue0;" gives none at 0 and red at 1. Entries past the limit are
// dropped, which leaves the earlier numbers as they were.
void TRtfReader::StoreColour() {
  if (Colours.size() < static_cast<std::size_t>(RichTextMaxTableEntries)) {
    if (ColourGiven) Colours.emplace_back(QColor(Red, Green, Blue));
    else Colours.emplace_back();
  }
  Red = Green = Blue = 0;
  ColourGiven = false;
}

QTextCharFormat TRtfReader::CharFormat(const TCharProps& props) {
  QTextCharFormat format;
  format.setFontWeight(props.Bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(props.Italic);
  format.setFontUnderline(props.Underline);
  // The layout finds and loads a font of the system's for every font (family,
  // size, weight, slant) that the text uses, which takes a millisecond or
  // more each; past RichTextMaxFonts of them the text takes the control's
  // font and size.
  const auto font = Fonts.find(props.Font >= 0 ? props.Font : DefaultFont);
  const auto number = static_cast<std::uint32_t>(font != Fonts.end() ? font->first : -1);
  // Packs the font number, size, weight and slant into one key: font 2 at 24 half points in bold
  // is 2 << 32 plus 96 + 2. Text without a table font has the number 0xFFFFFFFF; the unsigned
  // 32-bit type keeps its -1 out of the other bits.
  const std::uint64_t key = std::uint64_t{number} << 32 |
                            static_cast<std::uint64_t>(props.HalfPoints) << 2 |
                            std::uint64_t{props.Bold} << 1 | std::uint64_t{props.Italic};
  if (UsedFonts.contains(key) || UsedFonts.size() < static_cast<std::size_t>(RichTextMaxFonts)) {
    UsedFonts.insert(key);
    format.setFontPointSize(props.HalfPoints / 2.0);
    if (font != Fonts.end()) format.setFontFamilies(QStringList{font->second});
  }
  // A number outside the table, or an entry without components, sets no foreground, and the text
  // takes the default colour.
  if (props.Colour >= 0 && static_cast<std::size_t>(props.Colour) < Colours.size() &&
      Colours[static_cast<std::size_t>(props.Colour)])
    format.setForeground(*Colours[static_cast<std::size_t>(props.Colour)]);
  return format;
}

}  // namespace

void ReadRichText(QTextDocument& document, std::string_view bytes) {
  if (bytes.substr(0, 5) != "{\\rtf") {
    document.setPlainText(AnsiToQString(bytes));
    return;
  }
  const bool undo = document.isUndoRedoEnabled();
  // Turning undo off also empties the undo history, so the earlier text cannot be brought back
  // once it is replaced.
  document.setUndoRedoEnabled(false);
  // One edit from the clearing on, so that the layout takes the text as new
  // and lays it out once: filled in an edit of its own after the clearing, a
  // text of half a million paragraphs took the layout minutes.
  QTextCursor edit(&document);
  edit.beginEditBlock();
  document.clear();
  TRtfReader(document, bytes).Read();
  edit.endEditBlock();
  document.setUndoRedoEnabled(undo);
}

TRichEdit::TRichEdit(QWidget* parent) : QTextEdit(parent) {
  setReadOnly(true);
  setUndoRedoEnabled(false);
  // Lines break between words only: a word wider than the control stays
  // whole and the horizontal bar shows it.  (Breaking such a word anywhere
  // takes the layout time of the square of the word's length.)
  setLineWrapMode(QTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WordWrap);
  // Each bar shows while the text needs it.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

namespace {

// Why the file could not be read (ReadRegularFile's error), in ANSI.
std::string ReadFailure(int error) {
  return error == EINVAL ? std::string("Not a regular file") : SysErrorMessage(error);
}

}  // namespace

// An empty name is reported as a missing file without any attempt to read. The text is replaced
// only after the read has succeeded, so the exception leaves it untouched.
void TRichEdit::LoadFromFile(const std::string& fileName) {
  std::string bytes;
  if (const int error =
          fileName.empty() ? ENOENT : ReadRegularFile(NativeFileName(fileName), bytes))
    throw EFOpenError(msg::CannotOpenFile(fileName, ReadFailure(error)));
  ShowRichText(bytes);
}

void TRichEdit::LoadFromNativeFile(const std::string& nativeName) {
  std::string bytes;
  // The native name is UTF-8 while the reason is ANSI; the reason is converted so that the message
  // is in one encoding.
  if (const int error = nativeName.empty() ? ENOENT : ReadRegularFile(nativeName, bytes))
    throw EFOpenError(msg::CannotOpenFile(nativeName, AnsiToUtf8(ReadFailure(error))),
                      NativeMessage);
  ShowRichText(bytes);
}

void TRichEdit::ShowRichText(const std::string& bytes) {
  ReadRichText(*document(), bytes);
  // Puts the cursor at the start, which also scrolls the view there after a longer text was shown
  // further down.
  moveCursor(QTextCursor::Start);
}

}  // namespace glimmerand
