/*
 * Drives TSaveDialog::Execute() without a window or a user. The two recorders stand in for the
 * file dialog and the message box: they hand out the scripted answers in order and keep what they
 * were asked. A test therefore queues its answers before Execute() and examines the recorded
 * requests afterwards.
 */
#include "Dialogs.h"
#include "SysUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace glimmerand;
using glimmerand::test::TempDir;

namespace {

// The save dialog of a new album file, answered by a script.
struct SaveFixture {
  TempDir Dir;
  TFileDialogRecorder Dialogs;
  TMessageBoxRecorder Boxes;
  TSaveDialog Dialog;
  SaveFixture() {
    Dialog.DefaultExt = "qal";
    Dialog.Options = ofOverwritePrompt | ofPathMustExist;
  }
  std::string Path(const std::string& name) const { return Dir.Path() + "/" + name; }
};

}  // namespace

TEST(SaveDialog, CancelLeavesTheNameAndEachShowingIsRecorded) {
  SaveFixture f;
  f.Dialog.FileName = "old.qal";
  f.Dialog.Title = "New album";
  f.Dialogs.Cancel();
  EXPECT_FALSE(f.Dialog.Execute());
  EXPECT_EQ(f.Dialog.FileName, "old.qal");
  ASSERT_EQ(f.Dialogs.Dialogs.size(), 1u);
  const TFileDialogRequest& shown = f.Dialogs.Dialogs[0];
  EXPECT_EQ(shown.Title, "New album");
  EXPECT_EQ(shown.FileName, "old.qal");
  EXPECT_EQ(shown.DefaultExt, "qal");
  EXPECT_EQ(shown.Options, ofOverwritePrompt | ofPathMustExist);
  EXPECT_EQ(shown.Filter, "");
  // With the script used up the dialog is cancelled; the title defaults.
  TSaveDialog plain;
  // This dialog is not part of the fixture, yet the fixture's recorder answers it and records it
  // too.
  EXPECT_FALSE(plain.Execute());
  EXPECT_EQ(f.Dialogs.Dialogs.back().Title, "Save As");
  EXPECT_TRUE(f.Boxes.Boxes.empty());
}

TEST(SaveDialog, TheNameGetsTheDefaultExtensionAndBecomesAFullPath) {
  struct Case {
    const char* answer;
    const char* chosen;
  };
  // The extension is added only to a name without one, so "trip.2003" stays as it is and
  // "trip.QAL" keeps its case. In "sub.dir/../trip" the dot belongs to a directory and does not
  // count, and the path is shortened to "trip.qal".
  const Case cases[] = {{"trip", "trip.qal"},
                        {"trip.2003", "trip.2003"},
                        {"trip.QAL", "trip.QAL"},
                        {"sub.dir/../trip", "trip.qal"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    SaveFixture f;
    // The directory has to exist, because the fixture sets ofPathMustExist.
    ForceDirectories(f.Path("sub.dir"));
    f.Dialogs.Answer(f.Path(c.answer));
    ASSERT_TRUE(f.Dialog.Execute());
    EXPECT_EQ(f.Dialog.FileName, f.Path(c.chosen));
    EXPECT_TRUE(f.Boxes.Boxes.empty());
  }
  TFileDialogRecorder dialogs;
  TSaveDialog relative;
  dialogs.Answer("relative.qal");
  ASSERT_TRUE(relative.Execute());
  EXPECT_EQ(relative.FileName, ExpandFileName("relative.qal"));
}

TEST(SaveDialog, AnExistingFileIsAskedAboutAndNoShowsTheDialogAgain) {
  SaveFixture f;
  // The answers below say "trip", but the file is "trip.qal": the question appears only if the
  // extension is added before looking for the file.
  test::WriteWholeFile(f.Path("trip.qal"), "");
  f.Dialogs.Answer(f.Path("trip"));
  f.Boxes.Answer(mrNo);
  f.Dialogs.Answer(f.Path("trip"));
  f.Boxes.Answer(mrYes);
  ASSERT_TRUE(f.Dialog.Execute());
  EXPECT_EQ(f.Dialog.FileName, f.Path("trip.qal"));
  ASSERT_EQ(f.Boxes.Boxes.size(), 2u);
  const TMessageBox& question = f.Boxes.Boxes[0];
  EXPECT_EQ(question.Text, f.Path("trip.qal") + " already exists.\rDo you want to replace it?");
  EXPECT_EQ(question.Buttons, (TMsgButtons{TMsgButton::Yes, TMsgButton::No}));
  EXPECT_EQ(question.DefaultButton, TMsgButton::No);
  EXPECT_EQ(question.Icon, TMsgIcon::Warning);
  // The dialog comes again with the name the user had chosen.
  ASSERT_EQ(f.Dialogs.Dialogs.size(), 2u);
  EXPECT_EQ(f.Dialogs.Dialogs[1].FileName, f.Path("trip.qal"));

  // Without the option nothing is asked.
  TSaveDialog quiet;
  f.Dialogs.Answer(f.Path("trip.qal"));
  ASSERT_TRUE(quiet.Execute());
  // Still the two boxes from before, so the second dialog replaced the file name without a
  // question.
  EXPECT_EQ(f.Boxes.Boxes.size(), 2u);
}

TEST(SaveDialog, ADirectoryThatDoesNotExistIsRefusedWhenThePathMustExist) {
  SaveFixture f;
  f.Dialogs.Answer(f.Path("gone/trip"));
  EXPECT_FALSE(f.Dialog.Execute());  // refused, then cancelled
  ASSERT_EQ(f.Boxes.Boxes.size(), 1u);
  EXPECT_NE(f.Boxes.Boxes[0].Text.find(f.Path("gone/trip.qal")), std::string::npos);
  // The refusal shows the dialog a second time, and the used-up script cancels that one.
  EXPECT_EQ(f.Dialogs.Dialogs.size(), 2u);

  TSaveDialog anywhere;
  f.Dialogs.Answer(f.Path("gone/trip"));
  ASSERT_TRUE(anywhere.Execute());
  // Without DefaultExt the name stays without an extension.
  EXPECT_EQ(anywhere.FileName, f.Path("gone/trip"));
}
