// The program's text type: single-byte strings in one ANSI code page
// (Windows-1252 unless the build chooses another).  Conversion to and from
// Unicode happens here only: for file names, for the user interface and for
// the UTF-8 and UTF-16 forms of the album file.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace glimmerand {

// The iconv name of the code page in use.
const char* AnsiCodePageName();

// True when every byte is below 0x80, so that the text is its own UTF-8 form.
bool IsSevenBit(std::string_view text);

// ANSI text to UTF-8.  Every byte of a single-byte code page has a character,
// so this never fails.
std::string AnsiToUtf8(std::string_view ansi);

// UTF-8 to ANSI.  Returns false, leaving `ansi` empty, when `utf8` is not
// well-formed UTF-8.  A character the code page lacks becomes '?', and
// `lossless` (when given) tells whether that happened.
bool Utf8ToAnsi(std::string_view utf8, std::string& ansi, bool* lossless = nullptr);

// `units` UTF-16 code units, little-endian, to ANSI; unpaired surrogates and
// characters the code page lacks become '?'.
std::string Utf16LeToAnsi(const unsigned char* bytes, std::size_t units);

QString AnsiToQString(std::string_view ansi);
// Characters the code page lacks become '?'; `lossless` tells whether that happened.
std::string QStringToAnsi(const QString& text, bool* lossless = nullptr);

}  // namespace glimmerand
