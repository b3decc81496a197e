// The program: checks that the image library lies beside the executable,
// makes the windows that live for the whole run and runs the message loop
// until the main window closes.
#include "Forms.h"
#include "StartUpUnit.h"

#include <exception>

int main(int argc, char** argv) {
  using namespace glimmerand;
  // The box of a missing library needs the window system; nothing else of
  // the program starts on that path, and no settings are read.
  TApplication application(argc, argv);
  if (!ImageLibraryPresent()) {
    ShowImageLibraryMissing();
    return 0;
  }
  try {
    CreateProgramWindows(application);
  } catch (const std::exception& error) {
    // The windows could not be made: say why, and end.
    ShowException(error);
    return 1;
  }
  application.Run();
  return 0;
}
