/*
 * Forms error texts, converts numbers and file names, and answers questions about paths. Helpers
 * that touch the file system take ANSI names and pass them through NativeFileName just before the
 * system call, except those with Native in their name, which work on UTF-8 directly. The Extract,
 * Change and delimiter functions work on the text alone. ForceDirectories and ExpandFileName are
 * built from these smaller helpers and rely on how they treat the root and empty names.
 */
#include "SysUtils.h"

#include "AnsiCodePage.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace glimmerand {

namespace msg {
std::string ListIndexOutOfBounds(int index) {
  return "List index out of bounds (" + IntToStr(index) + ")";
}
std::string CannotOpenFile(const std::string& fileName, const std::string& reason) {
  return "Cannot open file \"" + fileName + "\". " + reason;
}
std::string CannotCreateFile(const std::string& fileName, const std::string& reason) {
  return "Cannot create file \"" + fileName + "\". " + reason;
}
std::string JpegError(int code) { return "JPEG error #" + IntToStr(code); }
std::string UnableToWrite(const std::string& fileName) { return "Unable to write to " + fileName; }
std::string CannotWriteFile(const std::string& fileName, const std::string& reason) {
  return "Cannot write file \"" + fileName + "\". " + reason;
}
std::string NotAnInteger(const std::string& text) {
  return "'" + text + "' is not a valid integer value";
}
}  // namespace msg

std::string SysErrorMessage(int error) {
  char buffer[256];
  // GNU strerror_r returns the text, which may or may not be in buffer.
  const char* text = strerror_r(error, buffer, sizeof buffer);
  std::string ansi;
  // Text that the code page cannot take is passed on unconverted rather than lost.
  if (!Utf8ToAnsi(text, ansi)) ansi = text;
  return ansi;
}

std::string SharingViolationMessage() {
  return "The process cannot access the file because it is being used by another process";
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

int StrToInt(const std::string& text) {
  std::size_t i = 0, n = text.size();
  while (i < n && text[i] == ' ') ++i;
  while (n > i && text[n - 1] == ' ') --n;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Reached by blank text and by a sign alone; "- 5" fails in the loop instead, since a blank is
  // no digit.
  if (i == n) throw EConvertError(msg::NotAnInteger(text));
  std::int64_t value = 0;
  for (; i < n; ++i) {
    if (text[i] < '0' || text[i] > '9') throw EConvertError(msg::NotAnInteger(text));
    value = value * 10 + (text[i] - '0');
    // Checked after each digit, so value cannot overflow 64 bits however long the text is. The
    // bound is one above the largest int to let "-2147483648" through; the same digits without the
    // minus fail at the check after the loop.
    if (value > std::int64_t{2147483648}) throw EConvertError(msg::NotAnInteger(text));
  }
  if (negative) value = -value;
  if (value > 2147483647) throw EConvertError(msg::NotAnInteger(text));
  return static_cast<int>(value);
}

std::string NativeFileName(const std::string& ansiName) { return AnsiToUtf8(ansiName); }

bool AnsiFileName(const std::string& nativeName, std::string& ansiName) {
  bool lossless = false;
  // A conversion that had to replace characters would name another file, so it counts as a failure
  // and leaves no name behind.
  if (!Utf8ToAnsi(nativeName, ansiName, &lossless) || !lossless) {
    ansiName.clear();
    return false;
  }
  return true;
}

namespace {
bool StatPath(const std::string& ansiName, struct stat& st) {
  if (ansiName.empty()) return false;
  return ::stat(NativeFileName(ansiName).c_str(), &st) == 0;
}
}  // namespace

std::string Trim(const std::string& text) {
  // Where char is signed, bytes above 127 are negative; without the cast, accented letters would
  // be trimmed as blanks.
  const auto kept = [](char c) { return static_cast<unsigned char>(c) > ' '; };
  const auto first = std::find_if(text.begin(), text.end(), kept);
  // base() gives the place just after the last kept character: for " ab " first is at 1 and last
  // at 3. When all is blank, first is the end and last the beginning, so the result is empty.
  const auto last = std::find_if(text.rbegin(), text.rend(), kept).base();
  return first < last ? std::string(first, last) : std::string();
}

bool FileExists(const std::string& fileName) {
  return !fileName.empty() && NativeFileExists(NativeFileName(fileName));
}

// stat follows links, so a link counts as what it points to and a dangling one as missing. Pipes
// and devices count as files here.
bool NativeFileExists(const std::string& nativeName) {
  struct stat st;
  return !nativeName.empty() && ::stat(nativeName.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string ExeDirectoryNative() {
  std::vector<char> buffer(4096);
  // readlink writes no terminating zero, so the length comes from n.
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return std::string();
  const std::string path(buffer.data(), static_cast<std::size_t>(n));
  const auto slash = path.find_last_of(PathDelim);
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool DirectoryExists(const std::string& dirName) {
  struct stat st;
  return StatPath(dirName, st) && S_ISDIR(st.st_mode);
}

// unlink removes a link itself, not the file it points to, and refuses directories.
bool DeleteFile(const std::string& fileName) {
  return !fileName.empty() && ::unlink(NativeFileName(fileName).c_str()) == 0;
}

// Climbs to the nearest existing directory and creates on the way back: with only "a" there,
// "a/b/c" makes "a/b", then "a/b/c". The climb ends at a relative name's first component, whose
// parent is empty, or at the root, which is its own parent.
bool ForceDirectories(const std::string& dirName) {
  std::string dir = ExcludeTrailingPathDelimiter(dirName);
  if (dir.empty()) return false;
  if (DirectoryExists(dir)) return true;
  std::string parent = ExtractFileDir(dir);
  if (!parent.empty() && parent != dir && !ForceDirectories(parent)) return false;
  // The second test accepts a directory that someone else created in the meantime.
  return ::mkdir(NativeFileName(dir).c_str(), 0777) == 0 || DirectoryExists(dir);
}

std::string ExtractFileName(const std::string& path) {
  auto pos = path.find_last_of(PathDelim);
  return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string ExtractFilePath(const std::string& path) {
  auto pos = path.find_last_of(PathDelim);
  return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

std::string ExtractFileDir(const std::string& path) {
  auto pos = path.find_last_of(PathDelim);
  if (pos == std::string::npos) return std::string();
  if (pos == 0) return path.substr(0, 1);  // the root keeps its delimiter
  return path.substr(0, pos);
}

std::string ExtractFileExt(const std::string& path) {
  // Searching for both characters keeps a dot in a directory name from counting: "a.d/b" stops at
  // the delimiter and has no extension. "b.tar.gz" gives ".gz", and ".profile" is all extension.
  auto pos = path.find_last_of(std::string(1, PathDelim) + ".");
  if (pos == std::string::npos || path[pos] != '.') return std::string();
  return path.substr(pos);
}

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
  auto pos = path.find_last_of(std::string(1, PathDelim) + ".");
  if (pos == std::string::npos || path[pos] != '.') return path + ext;
  return path.substr(0, pos) + ext;
}

// Resolves ".." on the text, without looking at links: "/a/link/.." becomes "/a" wherever the link
// leads.
std::string ExpandFileName(const std::string& path) {
  std::string full = path;
  if (full.empty() || full[0] != PathDelim) {
    std::vector<char> cwd(4096);
    std::string base;
    if (::getcwd(cwd.data(), cwd.size())) {
      if (!AnsiFileName(cwd.data(), base)) base = cwd.data();
    }
    // If getcwd failed, base is empty and becomes "/", so the path is taken from the root.
    full = IncludeTrailingPathDelimiter(base) + path;
  }
  std::vector<std::string> parts;
  std::size_t start = 1;
  while (start <= full.size()) {
    std::size_t end = full.find(PathDelim, start);
    if (end == std::string::npos) end = full.size();
    std::string part = full.substr(start, end - start);
    if (part == "..") {
      // At the root there is nothing to drop, so "/../a" becomes "/a".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string result;
  for (const auto& part : parts) result += PathDelim + part;
  // A delimiter at the end survives: "/a/./b/../c/" becomes "/a/c/". The root already has its own
  // and gets no second one.
  if (result.empty()) result = std::string(1, PathDelim);
  else if (full.back() == PathDelim) result += PathDelim;
  return result;
}

std::string IncludeTrailingPathDelimiter(const std::string& path) {
  if (!path.empty() && path.back() == PathDelim) return path;
  return path + PathDelim;
}

std::string ExcludeTrailingPathDelimiter(const std::string& path) {
  // The size test keeps the root as "/"; only one delimiter goes, so "a//" becomes "a/".
  if (path.size() > 1 && path.back() == PathDelim) return path.substr(0, path.size() - 1);
  return path;
}

// Changes A to Z only, whatever the locale; bytes above 127 stay as they are in any code page.
std::string AsciiLowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string AsciiUpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace glimmerand
