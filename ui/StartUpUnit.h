// The program's start: the test for the image library beside the executable,
// and the windows that live for the whole run.
#pragma once

namespace glimmerand {

// True when the image library's file lies beside the executable (its name
// matched without regard to letter case).
bool ImageLibraryPresent();
// The box that tells the user that the image library is missing.
void ShowImageLibraryMissing();

}  // namespace glimmerand
