// Small helpers shared by the tests.
#pragma once

#include <QTemporaryDir>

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

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace glimmerand::test
