#include "StartUpUnit.h"

#include "Dialogs.h"
#include "NViewLib.h"

namespace glimmerand {

bool ImageLibraryPresent() { return !NViewLibPath().empty(); }

void ShowImageLibraryMissing() {
  MessageBox(
      "The file NViewlib.Dll is missing. It should be in the same directory as Glimmerand. "
      "\r\rInstall Glimmerand again if you cannot find this file.",
      "File missing", MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace glimmerand
