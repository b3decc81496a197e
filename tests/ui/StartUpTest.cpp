#include "Dialogs.h"
#include "NViewLib.h"
#include "StartUpUnit.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace glimmerand;
using namespace glimmerand::test;

TEST(StartUp, TheImageLibraryBesideTheTestIsFound) {
  EXPECT_TRUE(ImageLibraryPresent());
}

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
    WriteWholeFile(dir.File("other.so"), "x");
    if (c.Present) {
      if (c.IsDirectory)
        ASSERT_EQ(::mkdir(dir.File(c.Present).c_str(), 0700), 0);
      else
        WriteWholeFile(dir.File(c.Present), "library");
    }
    const std::string found = NViewLibPathIn(dir.Path());
    const std::string label = c.Present ? c.Present : "(none)";
    if (c.Found)
      EXPECT_EQ(found, dir.File(c.Present)) << label;
    else
      EXPECT_EQ(found, "") << label << (c.IsDirectory ? " (directory)" : "");
  }
}

TEST(StartUp, TheExactNameWinsOverAnotherSpelling) {
  TempDir dir;
  WriteWholeFile(dir.File("nviewlib.dll"), "other");
  WriteWholeFile(dir.File("NViewLib.Dll"), "library");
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
