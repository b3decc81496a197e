/*
 * Converts text between a single-byte code page and Unicode through two lookup tables that iconv
 * fills on first use. The conversions to Unicode index one table by byte; those from Unicode
 * decode their input to code points and pass them to ToAnsiChar, which searches the other table
 * and notes a loss. Text of ASCII alone passes between ANSI and UTF-8 without the tables, so it
 * needs no iconv.
 */
#include "AnsiCodePage.h"

#include <QList>

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>

#ifndef GLIMMERAND_ANSI_CODEPAGE
#define GLIMMERAND_ANSI_CODEPAGE "WINDOWS-1252"
#endif

namespace glimmerand {
namespace {

constexpr char32_t kReplacement = U'?';

// The code page as two tables, built once with iconv: byte to code point and
// code point to byte.  Bytes that the code page leaves undefined map to the
// code point of the same number, as the Windows conversion functions do, so
// that every byte survives a round trip through Unicode.
struct CodePage {
  std::array<char32_t, 256> toUnicode{};
  std::unordered_map<char32_t, unsigned char> fromUnicode;

  CodePage() {
    // The byte order is named so that iconv writes no byte order mark and the four bytes can be
    // put together in a fixed order below.
    iconv_t cd = iconv_open("UTF-32LE", GLIMMERAND_ANSI_CODEPAGE);
    if (cd == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("code page not available: ") + GLIMMERAND_ANSI_CODEPAGE);
    for (int b = 0; b < 256; ++b) {
      char in = static_cast<char>(b);
      unsigned char out[8] = {};
      char* inp = &in;
      char* outp = reinterpret_cast<char*>(out);
      size_t inLeft = 1, outLeft = sizeof out;
      // Returns the converter to its initial state, so that a byte that failed to convert cannot
      // affect the next one.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      char32_t cp = static_cast<char32_t>(b);
      // With 8 bytes of room, 4 left over means that exactly one code point came out; any other
      // result keeps the byte's own number.
      if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<size_t>(-1) && outLeft == 4)
        cp = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
      toUnicode[b] = cp;
    }
    iconv_close(cd);
    // Counting down lets the lowest byte win when several bytes share a code point, since later
    // assignments overwrite earlier ones.
    for (int b = 255; b >= 0; --b) fromUnicode[toUnicode[b]] = static_cast<unsigned char>(b);
  }
};

// The first call builds the tables, and threads that arrive meanwhile wait for it. If the
// constructor throws, the caller gets the exception and the next call tries again.
const CodePage& Table() {
  static const CodePage table;
  return table;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Clears lossless on a loss but never sets it, so a caller starts it at true and passes the same
// flag for a whole text.
char ToAnsiChar(char32_t cp, bool& lossless) {
  if (cp < 0x80) return static_cast<char>(cp);
  const auto& map = Table().fromUnicode;
  auto it = map.find(cp);
  if (it != map.end()) return static_cast<char>(it->second);
  lossless = false;
  return static_cast<char>(kReplacement);
}

}  // namespace

const char* AnsiCodePageName() { return GLIMMERAND_ANSI_CODEPAGE; }

bool IsSevenBit(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

std::string AnsiToUtf8(std::string_view ansi) {
  if (IsSevenBit(ansi)) return std::string(ansi);
  const auto& table = Table().toUnicode;
  std::string out;
  out.reserve(ansi.size() * 2);
  for (unsigned char c : ansi) AppendUtf8(out, table[c]);
  return out;
}

bool Utf8ToAnsi(std::string_view utf8, std::string& ansi, bool* lossless) {
  ansi.clear();
  bool exact = true;
  // Collected apart from ansi, so that a failure halfway leaves ansi empty; lossless is not
  // written then either.
  std::string out;
  out.reserve(utf8.size());
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* end = p + utf8.size();
  while (p < end) {
    unsigned char c = *p;
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++p;
      continue;
    }
    int extra;
    char32_t cp, min;
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
      min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
      min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
      min = 0x10000;
    } else return false;
    // The lead byte and its extra bytes must all be present before they are read: a three-byte
    // lead with 2 bytes left fails, as 2 <= 2.
    if (end - p <= extra) return false;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are malformed.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out += ToAnsiChar(cp, exact);
    p += extra + 1;
  }
  ansi = std::move(out);
  if (lossless) *lossless = exact;
  return true;
}

// The caller must supply 2 * units readable bytes.
std::string Utf16LeToAnsi(const unsigned char* bytes, std::size_t units) {
  std::string out;
  out.reserve(units);
  bool exact = true;
  for (std::size_t i = 0; i < units; ++i) {
    char32_t u = static_cast<char32_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
      char32_t lo = static_cast<char32_t>(bytes[2 * i + 2] | bytes[2 * i + 3] << 8);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The extra step over the low half
        // makes the pair one character, so it costs one '?' and not two.
        out += ToAnsiChar(0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00), exact);
        ++i;
        continue;
      }
    }
    if (u >= 0xD800 && u <= 0xDFFF) {
      out += static_cast<char>(kReplacement);
      continue;
    }
    out += ToAnsiChar(u, exact);
  }
  return out;
}

QString AnsiToQString(std::string_view ansi) {
  const auto& table = Table().toUnicode;
  QString out;
  out.reserve(static_cast<qsizetype>(ansi.size()));
  for (unsigned char c : ansi) out += QChar(static_cast<char16_t>(table[c]));
  return out;
}

std::string QStringToAnsi(const QString& text, bool* lossless) {
  bool exact = true;
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  // toUcs4 joins surrogate pairs, so here too a pair counts as one character.
  for (char32_t cp : text.toUcs4()) out += ToAnsiChar(cp, exact);
  if (lossless) *lossless = exact;
  return out;
}

}  // namespace glimmerand
