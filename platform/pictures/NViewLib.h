// The program's side of the image library "NViewLib.Dll" (NViewLibApi.h): the
// module is loaded once, at the first call, from the directory of the running
// executable.
#pragma once

#include "NViewLibApi.h"

#include <string>

namespace glimmerand {

inline constexpr const char* NViewLibFileName = "NViewLib.Dll";

// The full native path of the module beside the executable (the name matched without
// regard to letter case), or "" when there is none.
std::string NViewLibPath();
// The same in the native directory dir: the file (not a directory) of that
// name, matched without regard to letter case; "" when there is none.
std::string NViewLibPathIn(std::string dir);

// Decodes the picture file fileName (ANSI).  0 when nothing was decoded, also
// when the module is missing or cannot be loaded.
NViewBitmapHandle NViewLibLoad(const std::string& fileName, int flags);
// Releases a handle; 0 is ignored.
void NViewLibFree(NViewBitmapHandle bitmap);
// The size of the picture in fileName (ANSI) from its header, without
// decoding it (NViewLibPictureSizeProc); false when the header does not tell
// it, also when the module is missing or does not tell sizes.
bool NViewLibPictureSize(const std::string& fileName, int& width, int& height);
// The most decodes beside others (NVIEWLIB_BESIDE_OTHERS) that the module ran
// at the same time so far; -1 when the module is missing or does not tell.
int NViewLibMostBeside();

}  // namespace glimmerand
