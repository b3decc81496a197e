// Shared entry point of the test executables: the program's own application
// object, offscreen, so that tests of widgets and pictures run without a display.
#include "Forms.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  glimmerand::TApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
