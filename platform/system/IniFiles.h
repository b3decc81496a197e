// The settings file: a text file of "[Section]" lines and "key=value" lines.
//
// The rules are those of the classic private-profile files:
// - section and key names are compared without regard to letter case;
// - a value is the text after the first '=' of the line, without escapes; a
//   read drops the blanks (spaces and tabs) around it and one pair of
//   matching quotes ('...' or "...") around the whole of it, so that a hand
//   edit of "Album1 = "/home/u/My Album.qal"" reads as the path; a write
//   stores the value as it is given;
// - the first section of a name, and in it the first key of a name, counts;
// - a write creates or replaces one key and keeps every other line of the
//   file as it stands; lines end in CR LF; texts are in the ANSI code page.
//
// The file is read afresh for every read and rewritten for every write:
// opening a TIniFile reads nothing.  A rewrite goes to a new file beside the
// old one, which then replaces it, so a failed write (a full disk, a
// directory that cannot be written) leaves the old file whole and raises
// EIniFileException "Unable to write to <path>".
//
// A file name without a directory names a file in the user's configuration
// directory ($XDG_CONFIG_HOME, else ~/.config).
#pragma once

#include <string>
#include <vector>

namespace glimmerand {

class TIniFile {
public:
  explicit TIniFile(std::string fileName);

  // The name as given to the constructor.
  const std::string& FileName() const { return Name; }
  // The file that is read and written: a bare name resolved in the
  // configuration directory, any other name as it stands.  ANSI.
  std::string Path() const;

  std::string ReadString(const std::string& section, const std::string& ident,
                         const std::string& defaultValue) const;
  // Decimal, or hexadecimal after "0x"; a missing key or a text that is not
  // a 32-bit number gives the default.
  int ReadInteger(const std::string& section, const std::string& ident, int defaultValue) const;
  // An integer other than 0 is true.
  bool ReadBool(const std::string& section, const std::string& ident, bool defaultValue) const;

  // A value can hold neither CR, LF nor NUL, and a name no '=' or ']'
  // either: such a write would change the file's other keys, so it is
  // refused with the write error.
  void WriteString(const std::string& section, const std::string& ident, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& ident, int value);
  void WriteBool(const std::string& section, const std::string& ident, bool value);  // "1" or "0"

private:
  std::string Name;
  std::string NativePath;  // resolved once, at construction
};

// The settings file's name for an executable: its file name without the
// directory, with the extension replaced by ".Ini".
std::string SettingsFileName(const std::string& exeName);

// Text to integer as the settings file reads it: optional blanks, an optional
// sign, then decimal digits or hexadecimal ones after "0x"; false when the
// text is not such a number or does not fit 32 bits (hexadecimal takes all 32
// bits, so 0xFFFFFFFF is -1).
bool TryIniStrToInt(const std::string& text, int& value);

}  // namespace glimmerand
