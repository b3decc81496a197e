// Shared entry point of the test executables: the program's own application
// object, offscreen, so that tests of widgets and pictures run without a display.
// Each test must leave the application as it found it, so that an executable
// passes run whole as well as one test at a time: a test that leaves a window,
// a responder, the cursor, the current directory or the environment changed
// fails.
#include "Dialogs.h"
#include "FormBase.h"
#include "Forms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace glimmerand;

// What a test may change and must give back.
struct TApplicationState {
  std::set<QWidget*> Windows;
  std::set<QWidget*> Shown;
  QWidget* Modal = nullptr;
  TMessageBoxResponder* Boxes = nullptr;
  TFileDialogResponder* FileDialogs = nullptr;
  TModalResponder* Modals = nullptr;
  TCursor Cursor = crDefault;
  std::string Directory;
  std::vector<std::string> Environment;

  static TApplicationState Now() {
    TApplicationState state;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      state.Windows.insert(window);
      if (window->isVisible()) state.Shown.insert(window);
    }
    state.Modal = QApplication::activeModalWidget();
    state.Boxes = SetMessageBoxResponder(nullptr);
    SetMessageBoxResponder(state.Boxes);
    state.FileDialogs = SetFileDialogResponder(nullptr);
    SetFileDialogResponder(state.FileDialogs);
    state.Modals = SetModalResponder(nullptr);
    SetModalResponder(state.Modals);
    state.Cursor = Screen().Cursor();
    state.Directory = QDir::currentPath().toStdString();
    for (char** variable = environ; *variable; ++variable)
      state.Environment.emplace_back(*variable);
    std::sort(state.Environment.begin(), state.Environment.end());
    return state;
  }
};

std::string WindowName(const QWidget* window) {
  return std::string(window->metaObject()->className()) + " \"" +
         window->objectName().toStdString() + "\"";
}

// What after differs in from before, one line each.
std::string Differences(const TApplicationState& before, const TApplicationState& after) {
  std::string text;
  for (QWidget* window : after.Windows)
    if (!before.Windows.count(window)) text += "\n  a window left: " + WindowName(window);
  for (QWidget* window : after.Shown)
    if (!before.Shown.count(window)) text += "\n  a window left shown: " + WindowName(window);
  if (after.Modal != before.Modal) text += "\n  another modal window";
  if (after.Boxes != before.Boxes) text += "\n  another message box responder";
  if (after.FileDialogs != before.FileDialogs) text += "\n  another file dialog responder";
  if (after.Modals != before.Modals) text += "\n  another modal responder";
  if (after.Cursor != before.Cursor) text += "\n  another cursor";
  if (after.Directory != before.Directory)
    text += "\n  the current directory " + after.Directory + " instead of " + before.Directory;
  std::vector<std::string> changed;
  std::set_symmetric_difference(before.Environment.begin(), before.Environment.end(),
                                after.Environment.begin(), after.Environment.end(),
                                std::back_inserter(changed));
  for (const std::string& variable : changed) {
    const bool left =
        std::binary_search(after.Environment.begin(), after.Environment.end(), variable);
    text += (left ? "\n  in the environment: " : "\n  gone from the environment: ") + variable;
  }
  return text;
}

class TLeftBehindCheck : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { Before = TApplicationState::Now(); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    const std::string differences = Differences(Before, TApplicationState::Now());
    if (!differences.empty())
      ADD_FAILURE() << "The test left the application changed:" << differences;
  }
  TApplicationState Before;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  glimmerand::TApplication app(argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TLeftBehindCheck);
  return RUN_ALL_TESTS();
}
