// The program's start: the test for the image library beside the executable,
// and the windows that live for the whole run.
#pragma once

namespace glimmerand {

class TApplication;

// True when the image library's file lies beside the executable (its name
// matched without regard to letter case).
bool ImageLibraryPresent();
// The box that tells the user that the image library is missing.
void ShowImageLibraryMissing();

// Sets the application title and makes the windows that live for the whole
// run, in this order: the main window (on screen once made; it reads the
// command line), the status window and the directory window (both hidden).
// The application owns them; the main window is its main form.
void CreateProgramWindows(TApplication& application);

}  // namespace glimmerand
