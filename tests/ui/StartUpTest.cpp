/*
 * Checks start-up in two halves: finding the image library in a directory and reporting its
 * absence, then building the program's windows. The library tests pass temporary directories to
 * NViewLibPathIn and compare the path it returns, an empty string meaning not found. The last test
 * runs CreateProgramWindows on the test program's own application object while an event filter
 * notes what was visible at that moment. It then closes the main window from inside App().Run(),
 * so that the run returns and the freeing of the windows can be checked.
 */
#include "Dialogs.h"
#include "Forms.h"
#include "NViewLib.h"
#include "StartUpUnit.h"
#include "TestSupport.h"
#include "mainform.h"
#include "selectdirectorywindow.h"
#include "statuswindowunit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <sys/stat.h>

#include <map>
#include <string>

using namespace glimmerand;
using namespace glimmerand::test;

TEST(StartUp, TheImageLibraryBesideTheTestIsFound) { EXPECT_TRUE(ImageLibraryPresent()); }

TEST(StartUp, TheImageLibraryIsMatchedWithoutRegardToLetterCase) {
  struct Case {
    const char* Present;  // the entry in the directory, nullptr for none
    bool IsDirectory;
    bool Found;
  };
  const Case cases[] = {
      {nullptr, false, false},
      {"NViewLib.Dll", false, true},
      {"nviewlib.dll", false, true},
      {"NVIEWLIB.DLL", false, true},
      {"NViewLib.Dll.bak", false, false},
      {"NViewLib", false, false},
      {"NViewLib.Dll", true, false},  // a directory of that name is no library
      {"nviewlib.dll", true, false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    // An unrelated file is present in each round, so the nullptr row tests a directory with no
    // matching entry, not an empty one.
    WriteWholeFile(dir.File("other.so"), "x");
    if (c.Present) {
      if (c.IsDirectory) ASSERT_EQ(::mkdir(dir.File(c.Present).c_str(), 0700), 0);
      else WriteWholeFile(dir.File(c.Present), "library");
    }
    const std::string found = NViewLibPathIn(dir.Path());
    const std::string label = c.Present ? c.Present : "(none)";
    if (c.Found) EXPECT_EQ(found, dir.File(c.Present)) << label;
    else EXPECT_EQ(found, "") << label << (c.IsDirectory ? " (directory)" : "");
  }
}

TEST(StartUp, TheExactNameWinsOverAnotherSpelling) {
  TempDir dir;
  WriteWholeFile(dir.File("nviewlib.dll"), "other");
  WriteWholeFile(dir.File("NViewLib.Dll"), "library");
  // The directory is given with a trailing slash here and without one in the test above; the
  // result must equal the path that dir.File builds either way.
  EXPECT_EQ(NViewLibPathIn(dir.Path() + "/"), dir.File("NViewLib.Dll"));
}

TEST(StartUp, TheMissingLibraryBox) {
  TMessageBoxRecorder boxes;
  ShowImageLibraryMissing();
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  const TMessageBox& box = boxes.Boxes[0];
  EXPECT_EQ(box.Text,
            "The file NViewlib.Dll is missing. It should be in the same directory as Glimmerand. "
            "\r\rInstall Glimmerand again if you cannot find this file.");
  EXPECT_EQ(box.Caption, "File missing");
  EXPECT_EQ(box.Icon, TMsgIcon::Warning);
  EXPECT_EQ(box.Buttons, TMsgButtons{TMsgButton::OK});
}

namespace {

// The cast is unchecked, so the test program must have created a TApplication as its Qt
// application object.
TApplication& App() { return *static_cast<TApplication*>(QCoreApplication::instance()); }

// Notes, at the first event that each of the two hidden windows receives
// (which is during its construction), whether the main form was on screen.
class FirstEvents : public QObject {
public:
  std::map<std::string, bool> MainVisible;

  // Returning false lets the event go on to its receiver, so watching changes nothing. The count()
  // test keeps the first observation; later events of the same window cannot overwrite it.
  bool eventFilter(QObject* watched, QEvent*) override {
    const std::string name = watched->objectName().toStdString();
    if ((name == "fm_StatusWindow" || name == "fm_SelectdirectoryWindow") &&
        !MainVisible.count(name))
      MainVisible[name] = App().MainForm() && App().MainForm()->isVisible();
    return false;
  }
};

}  // namespace

TEST(StartUp, TheMainWindowIsOnScreenBeforeTheTwoHiddenWindowsExist) {
  TempConfigDir config;
  TMessageBoxRecorder boxes;
  TModalRecorder modals;
  FirstEvents watcher;
  // Installed on the application, the filter also sees events of windows that do not exist yet,
  // which could not be watched one by one.
  App().installEventFilter(&watcher);
  CreateProgramWindows(App());
  App().removeEventFilter(&watcher);

  EXPECT_EQ(ApplicationTitle(), "Glimmerand 2003");
  auto* main = dynamic_cast<Tfm_MainForm*>(App().MainForm());
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->isVisible());
  EXPECT_EQ(watcher.MainVisible, (std::map<std::string, bool>{{"fm_StatusWindow", true},
                                                              {"fm_SelectdirectoryWindow", true}}));
  ASSERT_NE(fm_SelectdirectoryWindow, nullptr);
  // A QPointer turns null when its widget is destroyed, so the checks after Run() never touch a
  // freed window.
  QPointer<QWidget> directory = fm_SelectdirectoryWindow;
  QPointer<QWidget> status;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (dynamic_cast<Tfm_StatusWindow*>(window)) status = window;
  ASSERT_FALSE(status.isNull());
  ProcessMessages();
  EXPECT_FALSE(status->isVisible());
  EXPECT_FALSE(directory->isVisible());

  // Closing the main window ends the run; the application frees all three.
  QPointer<QWidget> mainAlive = main;
  // The zero timer fires once the event loop runs, so the close happens inside Run() and not
  // before it.
  QTimer::singleShot(0, main, [main] { main->close(); });
  App().Run();
  EXPECT_TRUE(mainAlive.isNull());
  EXPECT_TRUE(status.isNull());
  EXPECT_TRUE(directory.isNull());
  EXPECT_EQ(fm_SelectdirectoryWindow, nullptr);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(boxes.Boxes.empty()) << boxes.Boxes.front().Text;
  EXPECT_TRUE(modals.Shown.empty());
}
