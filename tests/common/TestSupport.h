// Small helpers shared by the tests.
#pragma once

#include <QTemporaryDir>

#include <functional>
#include <string>

namespace glimmerand::test {

// "02 2C 01" -> the three bytes.
std::string Bytes(const std::string& hex);
// The bytes as "02 2C 01", for readable failure messages.
std::string Hex(const std::string& bytes);

// A fresh directory removed with the object; Path() is its absolute path.
class TempDir {
public:
  TempDir();
  std::string Path() const;
  std::string File(const std::string& name) const;  // Path() + "/" + name

private:
  QTemporaryDir Dir;
};

// A temporary directory that is the user's configuration directory (where the
// settings file lives) while the object lives; the previous one comes back
// afterwards.
class TempConfigDir : public TempDir {
public:
  TempConfigDir();
  ~TempConfigDir();
  TempConfigDir(const TempConfigDir&) = delete;
  TempConfigDir& operator=(const TempConfigDir&) = delete;

private:
  bool HadValue;
  std::string OldValue;
};

// While it lives, no file of this process may grow beyond bytes: a write
// past it fails (EFBIG) as on a full disk.  Active() tells whether the limit
// could be set.
class FileSizeLimit {
public:
  explicit FileSizeLimit(unsigned long long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool Active() const { return Set; }

private:
  unsigned long long SavedCurrent = 0;
  void (*SavedHandler)(int) = nullptr;
  bool Set = false;
};

// Runs action in a child process and gives the text it returns, or, when
// the child is still at work after the given seconds (it is then killed) or
// ends otherwise, a text in parentheses that says so.  For readers that might
// never end or might take all the memory: the test goes on either way.
std::string OutcomeInChild(unsigned seconds, const std::function<std::string()>& action);

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace glimmerand::test
