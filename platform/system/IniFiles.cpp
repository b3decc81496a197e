#include "IniFiles.h"

#include "AnsiCodePage.h"
#include "AnsiStrings.h"
#include "RegularFiles.h"
#include "SysUtils.h"

#include <QString>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace glimmerand {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string TrimBlanks(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

bool SameName(const std::string& a, const std::string& b) { return AnsiSameText(a, b); }

// The configuration directory, native.
std::string ConfigDirectory() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return xdg;  // a relative value is to be ignored
  const char* home = std::getenv("HOME");
  std::string base = home && home[0] ? home : "";
  if (base.empty()) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) base = pw->pw_dir;
  }
  if (base.empty()) base = "/tmp";
  return IncludeTrailingPathDelimiter(base) + ".config";
}

// mkdir -p for a native path; new directories are private to the user.
void MakeDirectories(const std::string& dir) {
  if (dir.empty() || dir == "/") return;
  struct stat st;
  if (::stat(dir.c_str(), &st) == 0) return;
  MakeDirectories(ExtractFileDir(dir));
  ::mkdir(dir.c_str(), 0700);
}

std::string DisplayName(const std::string& nativePath) {
  std::string ansi;
  if (!Utf8ToAnsi(nativePath, ansi)) ansi = nativePath;
  return ansi;
}

// The file's lines without their line ends (CR LF, LF or CR); nullopt when
// the file exists but cannot be read, also when it is no regular file (a
// named pipe, a link to a device), which a write must not replace either.  A
// missing file has no lines.
std::optional<std::vector<std::string>> ReadLines(const std::string& nativePath) {
  std::vector<std::string> lines;
  std::string content;
  if (const int error = ReadRegularFile(nativePath, content)) {
    if (error == ENOENT || error == ENOTDIR) return lines;
    return std::nullopt;
  }
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(content.substr(start));
      break;
    }
    lines.push_back(content.substr(start, end - start));
    start =
        end +
        ((content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n') ? 2 : 1);
  }
  return lines;
}

// "[name]" (blanks around allowed; a header without its ']' runs to the end).
bool SectionHeader(const std::string& line, std::string& name) {
  std::size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  if (i == line.size() || line[i] != '[') return false;
  std::size_t close = line.find(']', i + 1);
  name = TrimBlanks(
      line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1));
  return true;
}

// A value as a read gives it: without the blanks around it, and without one
// pair of matching quotes ('...' or "...") around the whole of it.
std::string ReadValue(const std::string& text) {
  std::string value = TrimBlanks(text);
  if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
    value = value.substr(1, value.size() - 2);
  return value;
}

// "key=value"; comment lines (';') and lines without '=' or without a key are
// not keys.  The value is the text after the '=' as a read gives it.
bool KeyLine(const std::string& line, std::string& key, std::string* value = nullptr) {
  std::size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = TrimBlanks(line.substr(0, eq));
  if (key.empty() || key[0] == ';' || key[0] == '[') return false;
  if (value) *value = ReadValue(line.substr(eq + 1));
  return true;
}

// Index range [begin, end) of the body of the first section of that name;
// begin is the header's index + 1.  False when there is no such section.
bool FindSection(const std::vector<std::string>& lines, const std::string& section,
                 std::size_t& begin, std::size_t& end) {
  const std::string wanted = TrimBlanks(section);
  std::string name;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!SectionHeader(lines[i], name) || !SameName(name, wanted)) continue;
    begin = i + 1;
    end = begin;
    while (end < lines.size() && !SectionHeader(lines[end], name)) ++end;
    return true;
  }
  return false;
}

bool FindKey(const std::vector<std::string>& lines, std::size_t begin, std::size_t end,
             const std::string& ident, std::size_t& index, std::string* value) {
  const std::string wanted = TrimBlanks(ident);
  std::string key;
  for (std::size_t i = begin; i < end; ++i) {
    if (KeyLine(lines[i], key, value) && SameName(key, wanted)) {
      index = i;
      return true;
    }
  }
  return false;
}

bool HasLineBreakOrNul(const std::string& text) {
  return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

}  // namespace

TIniFile::TIniFile(std::string fileName) : Name(std::move(fileName)) {
  std::string native = NativeFileName(Name);
  if (native.find(PathDelim) == std::string::npos)
    native = IncludeTrailingPathDelimiter(ConfigDirectory()) + native;
  NativePath = native;
}

std::string TIniFile::Path() const { return DisplayName(NativePath); }

std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& defaultValue) const {
  auto lines = ReadLines(NativePath);
  std::size_t begin, end, index;
  std::string value;
  if (!lines || !FindSection(*lines, section, begin, end) ||
      !FindKey(*lines, begin, end, ident, index, &value))
    return defaultValue;
  return value;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& ident,
                          int defaultValue) const {
  int value;
  return TryIniStrToInt(ReadString(section, ident, std::string()), value) ? value : defaultValue;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& ident,
                        bool defaultValue) const {
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

namespace {

// Replaces the file by the lines, each ended by CR LF, through a new file
// that is renamed over the old one.  False on any failure; the old file is
// then untouched.
bool ReplaceFile(const std::string& nativePath, const std::vector<std::string>& lines) {
  // Write through a link to the file it names, so that the link stays.
  std::string target = nativePath;
  if (char* real = ::realpath(nativePath.c_str(), nullptr)) {
    target = real;
    std::free(real);
  }
  std::string temp = ExtractFilePath(target) + "." + ExtractFileName(target) + ".XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  std::string content;
  for (const auto& line : lines) {
    content += line;
    content += "\r\n";
  }
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < content.size()) {
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  // Keep the old file's permissions; a new file gets the usual ones.
  struct stat st;
  mode_t mode;
  if (::stat(target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (ok && ::fchmod(fd, mode) != 0) ok = false;
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace

void TIniFile::WriteString(const std::string& section, const std::string& ident,
                           const std::string& value) {
  auto fail = [this] { throw EIniFileException(msg::UnableToWrite(Path())); };
  const std::string key = TrimBlanks(ident), sectionName = TrimBlanks(section);
  if (HasLineBreakOrNul(section) || HasLineBreakOrNul(ident) || HasLineBreakOrNul(value) ||
      section.find(']') != std::string::npos || ident.find('=') != std::string::npos ||
      key.empty() || key[0] == ';' || key[0] == '[')
    fail();
  if (Name.find(PathDelim) == std::string::npos) MakeDirectories(ExtractFileDir(NativePath));
  auto lines = ReadLines(NativePath);
  if (!lines) fail();  // rewriting a file we cannot read would lose it
  const std::string line = key + "=" + value;
  std::size_t begin, end, index;
  if (FindSection(*lines, sectionName, begin, end)) {
    if (FindKey(*lines, begin, end, key, index, nullptr)) {
      (*lines)[index] = line;
    } else {
      // After the section's last line that is not blank.
      std::size_t at = end;
      while (at > begin && TrimBlanks((*lines)[at - 1]).empty()) --at;
      lines->insert(lines->begin() + static_cast<std::ptrdiff_t>(at), line);
    }
  } else {
    if (!lines->empty() && !TrimBlanks(lines->back()).empty()) lines->push_back(std::string());
    lines->push_back("[" + sectionName + "]");
    lines->push_back(line);
  }
  if (!ReplaceFile(NativePath, *lines)) fail();
}

void TIniFile::WriteInteger(const std::string& section, const std::string& ident, int value) {
  WriteString(section, ident, IntToStr(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}

std::string SettingsFileName(const std::string& exeName) {
  return ChangeFileExt(ExtractFileName(exeName), ".Ini");
}

bool TryIniStrToInt(const std::string& text, int& value) {
  std::size_t i = 0, n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  while (n > i && IsBlank(text[n - 1])) --n;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool hex = false;
  if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (i == n) return false;
  std::uint64_t magnitude = 0;
  const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
  for (; i < n; ++i) {
    char c = text[i];
    unsigned digit;
    if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
    else if (hex && c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
    else if (hex && c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
    else return false;
    magnitude = magnitude * (hex ? 16 : 10) + digit;
    if (magnitude > limit) return false;
  }
  // Hexadecimal fills all 32 bits: 0xFFFFFFFF is -1.
  std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  value = static_cast<int>(bits);
  return true;
}

}  // namespace glimmerand
