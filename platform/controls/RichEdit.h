// The rich-text control: a read-only text control with both scroll bars that
// shows a text in the Rich Text Format, read by the program's own small
// reader.
//
// The reader takes groups, each with its own formatting state; the font and
// colour tables; bold (\b), italic (\i), underline (\ul, \ulnone), colour
// (\cf), size (\fs, in half points), font (\f, \deff) and \plain; the
// alignment (\ql, \qr, \qc, \qj) and \pard; paragraphs (\par), line breaks
// (\line) and tabs (\tab); \'hh, a byte in the program's ANSI code page (so
// is a byte of 0x80 or above written as it is); \uN, a UTF-16 unit with N
// counted from -32768, followed by \ucN characters (1 unless set) for readers
// that do not know \u, which are passed over; the escapes \\, \{ and \}.
// Destinations that hold no text to show (\*\..., \info, \stylesheet, \pict,
// headers, footers, ...) are passed over, and so are the bytes of \binN.
// Other control words are ignored.  \ansicpg is not read: every byte is taken
// in the program's code page.
//
// Hostile input cannot make it fail, hang or take memory out of proportion to
// the input: groups nested deeper than RichTextMaxDepth count as one with the
// group around them (their formatting stays in effect until that group
// ends), numbers are clamped, the font and colour tables keep at most
// RichTextMaxTableEntries entries and font names RichTextMaxFontName
// characters, a document uses at most RichTextMaxFonts fonts (family, size,
// weight and slant: beyond them text takes the control's font and size),
// and the reading is linear in the input's size.
#pragma once

#include <QTextEdit>

#include <string>
#include <string_view>

class QTextDocument;

namespace glimmerand {

inline constexpr int RichTextMaxDepth = 1000;
inline constexpr int RichTextMaxTableEntries = 4096;
inline constexpr int RichTextMaxFontName = 255;
inline constexpr int RichTextMaxFonts = 256;
// The sizes \fs is clamped to, in half points: 1 to 1638 points.
inline constexpr int RichTextMinHalfPoints = 2;
inline constexpr int RichTextMaxHalfPoints = 3276;

// Replaces what document holds by the text that bytes hold: RTF when they
// begin with "{\rtf", otherwise plain text in the ANSI code page, a line a
// paragraph.  Never fails on what the bytes hold.
void ReadRichText(QTextDocument& document, std::string_view bytes);

class TRichEdit : public QTextEdit {
  Q_OBJECT
public:
  explicit TRichEdit(QWidget* parent = nullptr);

  // Replaces the text by the file's (see ReadRichText) and shows its start.
  // The file (an ANSI name) is read as every reader reads (RegularFiles.h):
  // a regular file only, up to the size it has when it is opened.  Raises
  // EFOpenError "Cannot open file "%s". %s" when it cannot be read, also
  // when it is no regular file (a directory: "Is a directory"; a named pipe,
  // a device: "Not a regular file"); the text shown stays as it was.
  void LoadFromFile(const std::string& fileName);
  // The same for a file named by its native (UTF-8) name, which the code
  // page may not hold; the error's message names it so (NativeMessage).
  void LoadFromNativeFile(const std::string& nativeName);

private:
  void ShowRichText(const std::string& bytes);
};

}  // namespace glimmerand
