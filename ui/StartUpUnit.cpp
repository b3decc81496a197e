#include "StartUpUnit.h"

#include "Dialogs.h"
#include "Forms.h"
#include "NViewLib.h"
#include "mainform.h"
#include "statuswindowunit.h"

#if __has_include("selectdirectorywindow.h")
#include "selectdirectorywindow.h"
#define GLIMMERAND_HAS_DIRECTORY_WINDOW 1
#endif

namespace glimmerand {

bool ImageLibraryPresent() { return !NViewLibPath().empty(); }

void ShowImageLibraryMissing() {
  MessageBox(
      "The file NViewlib.Dll is missing. It should be in the same directory as Glimmerand. "
      "\r\rInstall Glimmerand again if you cannot find this file.",
      "File missing", MB_OK | MB_ICONEXCLAMATION);
}

void CreateProgramWindows(TApplication& application) {
  SetApplicationTitle("Glimmerand 2003");
  application.CreateForm<Tfm_MainForm>();
  application.CreateForm<Tfm_StatusWindow>();
#ifdef GLIMMERAND_HAS_DIRECTORY_WINDOW
  fm_SelectdirectoryWindow = application.CreateForm<Tfm_SelectdirectoryWindow>();
#endif
}

}  // namespace glimmerand
