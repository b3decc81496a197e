// The fixture of the end-to-end cases: an X server of its own per case, the
// real program started on it with its settings in a directory of its own;
// a failing case leaves a screenshot and the program's output in the
// e2e-output directory and prints their paths.
#pragma once

#include "TestSupport.h"
#include "XSession.h"

#include <gtest/gtest.h>

#include <QDir>

#include <iostream>
#include <memory>
#include <string>

namespace glimmerand::e2e {

// The sanitizer build starts slower than a user's; these bound every wait.
inline constexpr int kWindowTimeout = 30000;
inline constexpr int kExitTimeout = 30000;

inline const std::string kMainWindowNoAlbum = "^Glimmerand 2003 - no album opened$";

// The last lines of text.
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
    Server = std::make_unique<XServer>();
  }

  void TearDown() override {
    if (HasFailure()) {
      const std::string shot = OutputFile(".png");
      if (Server && Server->Screenshot(shot)) std::cout << "Screenshot: " << shot << "\n";
      std::cout << "Program output: " << OutputFile(".log") << "\n"
                << Tail(glimmerand::test::ReadWholeFile(OutputFile(".log")), 30) << "\n";
    }
    Running.reset();
    Server.reset();
  }

  std::string OutputFile(const std::string& extension) const {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(GLIMMERAND_E2E_OUTPUT) + "/" + test->test_suite_name() + "." + test->name() +
           extension;
  }

  Program& Start(const QStringList& arguments, const std::string& executable = GLIMMERAND_PROGRAM) {
    Running = std::make_unique<Program>(*Server, executable, arguments, Config, OutputFile(".log"));
    return *Running;
  }

  std::string SettingsFile() const { return Config + "/glimmerand2003.Ini"; }

  glimmerand::test::TempDir Work;
  std::string Config;
  std::unique_ptr<XServer> Server;
  std::unique_ptr<Program> Running;
};

}  // namespace glimmerand::e2e
