/*
 * Tests for the image library, words the message for its absence, and makes the long-lived
 * windows, keeping a shared pointer to the directory window that is cleared when that window is
 * destroyed.
 */
#include "StartUpUnit.h"

#include "Dialogs.h"
#include "Forms.h"
#include "NViewLib.h"
#include "mainform.h"
#include "selectdirectorywindow.h"
#include "statuswindowunit.h"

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
  fm_SelectdirectoryWindow = application.CreateForm<Tfm_SelectdirectoryWindow>();
  // The reference goes with the window, when the application destroys it.
  QObject::connect(fm_SelectdirectoryWindow, &QObject::destroyed,
                   [window = fm_SelectdirectoryWindow] {
                     // The lambda holds the pointer as it was when connected; the comparison keeps
                     // the reference if another window has taken its place.
                     if (fm_SelectdirectoryWindow == window) fm_SelectdirectoryWindow = nullptr;
                   });
}

}  // namespace glimmerand
