// Small helpers shared by the tests.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <exception>
#include <functional>
#include <string>
#include <vector>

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

// The Finnish names of the months 1 to 12 as they stand alone, in the ANSI
// code page; inside a date they take another form ("joulukuuta").
inline const std::vector<std::string> FinnishMonthNames = {
    "tammikuu",    "helmikuu", "maaliskuu", "huhtikuu", "toukokuu",  "kes\xE4kuu",
    "hein\xE4kuu", "elokuu",   "syyskuu",   "lokakuu",  "marraskuu", "joulukuu"};

// Runs action in a child process and gives the text it returns, or, when
// the child is still at work after the given seconds (it is then killed) or
// ends otherwise, a text in parentheses that says so.  For readers that might
// never end or might take all the memory: the test goes on either way.
std::string OutcomeInChild(unsigned seconds, const std::function<std::string()>& action);

// What action returns in a child process (OutcomeInChild) whose files may not
// grow beyond bytes, under the signal handling that the process has: unlike
// FileSizeLimit, it leaves the signal of a write past the limit as it is, so
// that the child shows what such a write does to the program.
std::string OutcomeUnderFileSizeLimit(unsigned long long bytes,
                                      const std::function<std::string()>& action);

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

// A symbolic link placed at a name where the program is to write a file of
// its own: to a file elsewhere, which must keep its bytes, or dangling, to a
// name where no file may appear.
class LinkInTheWay {
public:
  // Places the link at name (native path) to target, which is written
  // ("precious " and the name) unless the link is to dangle.
  LinkInTheWay(std::string name, std::string target, bool dangling);
  // "" when the name holds a file of its own and the target is as it was;
  // otherwise what is wrong.
  std::string Problem() const;
  const std::string& Name() const { return Link; }

private:
  std::string Link;
  std::string Target;
  bool Dangling;
};

// Whether action raises an error of class E whose message passes check;
// what it raised otherwise, for the failure message.  Use one of the three
// below.
template <typename E, typename Action>
::testing::AssertionResult RaisesWhere(Action&& action, const std::string& expected,
                                       const std::function<bool(const std::string&)>& check) {
  try {
    action();
  } catch (const E& error) {
    if (check(error.what())) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "raised \"" << error.what() << "\"; expected " << expected;
  } catch (const std::exception& error) {
    return ::testing::AssertionFailure()
           << "raised an error of another class: \"" << error.what() << "\"; expected " << expected;
  }
  return ::testing::AssertionFailure() << "raised nothing; expected " << expected;
}

// EXPECT_TRUE(Raises<EReadError>([&] { ... }, "Stream read error"))
template <typename E, typename Action>
::testing::AssertionResult Raises(Action&& action, const std::string& message) {
  return RaisesWhere<E>(std::forward<Action>(action), "\"" + message + "\"",
                        [&](const std::string& text) { return text == message; });
}

template <typename E, typename Action>
::testing::AssertionResult RaisesStartingWith(Action&& action, const std::string& prefix) {
  return RaisesWhere<E>(std::forward<Action>(action), "a message starting \"" + prefix + "\"",
                        [&](const std::string& text) { return text.rfind(prefix, 0) == 0; });
}

template <typename E, typename Action>
::testing::AssertionResult RaisesContaining(Action&& action, const std::string& part) {
  return RaisesWhere<E>(
      std::forward<Action>(action), "a message holding \"" + part + "\"",
      [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

}  // namespace glimmerand::test
