// The end-to-end cases' fixture: an X server and the real program per case,
// with the settings in a directory of the case's own; a failing case leaves a
// screenshot and the program's output in the e2e-output directory and prints
// their paths.
#pragma once

#include "TestSupport.h"
#include "XSession.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <iostream>
#include <memory>
#include <set>
#include <string>

namespace glimmerand::e2e {

using glimmerand::test::ReadWholeFile;
using glimmerand::test::TempDir;

// The sanitizer build starts slower than a user's; these bound every wait.
inline constexpr int kWindowTimeout = 30000;
inline constexpr int kExitTimeout = 30000;

inline const std::string kMainWindowNoAlbum = "^Glimmerand 2003 - no album opened$";

// The names of the sections of a settings file, as written.
inline std::set<std::string> Sections(const std::string& path) {
  std::set<std::string> sections;
  for (const QString& line : QString::fromStdString(ReadWholeFile(path)).split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')))
      sections.insert(trimmed.mid(1, trimmed.size() - 2).toStdString());
  }
  return sections;
}

inline std::string Tail(const std::string& text, std::size_t lines) {
  std::size_t at = text.size();
  while (lines-- > 0 && at > 0) {
    at = text.rfind('\n', at - 1);
    if (at == std::string::npos) return text;
  }
  return text.substr(at);
}

class EndToEnd : public ::testing::Test {
protected:
  void SetUp() override {
    Config = Work.File("config");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Config)));
    QDir().mkpath(QStringLiteral(GLIMMERAND_E2E_OUTPUT));
    Server = std::make_unique<XServer>(WithWindowManager(), WithAccessibilityBus());
  }

  // The cases about closing, activation, stacking and the focus coming back
  // run a window manager on their display; those that read the controls as
  // a screen reader does, an accessibility bus.
  virtual bool WithWindowManager() const { return false; }
  virtual bool WithAccessibilityBus() const { return false; }

  void TearDown() override {
    if (HasFailure()) {
      const std::string shot = OutputFile(".png");
      if (Server && Server->Screenshot(shot)) std::cout << "Screenshot: " << shot << "\n";
      std::cout << "Program output: " << OutputFile(".log") << "\n"
                << Tail(ReadWholeFile(OutputFile(".log")), 30) << "\n";
    }
    Running.reset();
    Server.reset();
  }

  std::string OutputFile(const std::string& extension) const {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(GLIMMERAND_E2E_OUTPUT) + "/" + test->test_suite_name() + "." + test->name() +
           extension;
  }

  // The program, in workingDirectory (the test's own when empty); one that
  // still runs is ended first.
  Program& Start(const QStringList& arguments, const std::string& executable = GLIMMERAND_PROGRAM,
                 const std::string& workingDirectory = {}) {
    Running.reset();
    Running = std::make_unique<Program>(*Server, executable, arguments, Config, OutputFile(".log"),
                                        workingDirectory);
    return *Running;
  }

  std::string SettingsFile() const { return Config + "/glimmerand2003.Ini"; }

  TempDir Work;
  std::string Config;
  std::unique_ptr<XServer> Server;
  std::unique_ptr<Program> Running;
};

}  // namespace glimmerand::e2e
