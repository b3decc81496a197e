/*
 * Drives the directory selection window through whole uses: set a directory, run the window
 * modally, read the directory back. While ShowModal runs, TModalRecorder plays the step handed to
 * Answer, so a step has to be registered before ChooseInto opens the window. Press builds such a
 * step, which may first work the window's controls and then clicks a button. One window serves
 * several uses in a row, and the directory it last showed carries over from one to the next.
 */
#include "Controls.h"
#include "Dialogs.h"
#include "FileCtrls.h"
#include "SysUtils.h"
#include "TestSupport.h"
#include "selectdirectorywindow.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <sys/stat.h>

using namespace glimmerand;
using glimmerand::test::TempDir;

namespace {

// One use as the HTML tab makes it: show the edit's directory, and on OK
// take the window's.
void ChooseInto(Tfm_SelectdirectoryWindow& window, std::string& edit) {
  // The directory is set before ShowModal so that the window opens on the edit's text. The edit is
  // written on mrOk alone, so any other result leaves it as it was.
  window.SetDirectory(edit);
  if (window.ShowModal() == mrOk) edit = window.GetDirectory();
}

// A step of the modal responder: works the window, then clicks one of its buttons.
TModalRecorder::TStep Press(TButton* (*button)(Tfm_SelectdirectoryWindow&),
                            std::function<void(Tfm_SelectdirectoryWindow&)> before = {}) {
  // The lambda copies both callables because it runs after Press has returned. The cast to a
  // reference throws std::bad_cast if some other form is being shown, so a step cannot silently
  // work the wrong window.
  return [button, before](TForm& form) {
    auto& window = dynamic_cast<Tfm_SelectdirectoryWindow&>(form);
    if (before) before(window);
    button(window)->Click();
    return window.ModalResult();
  };
}
// Passed to Press as functions, since the window to take the button from is known only when the
// step runs.
TButton* Ok(Tfm_SelectdirectoryWindow& w) { return w.bt_Ok; }
TButton* Cancel(Tfm_SelectdirectoryWindow& w) { return w.bt_Cancel; }

}  // namespace

TEST(SelectDirectoryWindow, HasItsComponentsAndIsTrimmedToTheCancelButton) {
  Tfm_SelectdirectoryWindow window;
  EXPECT_EQ(window.objectName(), QStringLiteral("fm_SelectdirectoryWindow"));
  EXPECT_EQ(window.Caption(), "Directory selection");
  EXPECT_FALSE(window.isVisible());
  struct Named {
    QWidget* control;
    const char* name;
  };
  const Named named[] = {{window.LabelHint, "LabelHint"},
                         {window.LabelDrive, "LabelDrive"},
                         {window.DriveComboBoxDrive, "DriveComboBoxDrive"},
                         {window.LabelDirectories, "LabelDirectories"},
                         {window.DirectoryListBox, "DirectoryListBox"},
                         {window.bt_Ok, "bt_Ok"},
                         {window.bt_Cancel, "bt_Cancel"}};
  for (const Named& n : named) {
    EXPECT_EQ(n.control->objectName(), QString::fromLatin1(n.name));
    EXPECT_EQ(n.control->parentWidget(), &window) << n.name;
  }
  EXPECT_EQ(window.LabelHint->Caption(),
            "Select a drive and a directory, click on ok to confirm your choice.");
  EXPECT_EQ(window.LabelDrive->Caption(), "Drive:");
  EXPECT_EQ(window.LabelDirectories->Caption(), "Directories:");
  EXPECT_EQ(window.bt_Ok->Caption(), "&Ok");
  EXPECT_EQ(window.bt_Cancel->Caption(), "&Cancel");
  EXPECT_EQ(window.bt_Ok->ModalResult, mrOk);
  EXPECT_EQ(window.bt_Cancel->ModalResult, mrCancel);
  EXPECT_EQ(window.DriveComboBoxDrive->DirList(), window.DirectoryListBox);

  // The client area ends 10 pixels to the right of and below the Cancel button, so moving that
  // button changes the window's size.
  EXPECT_EQ(window.ClientWidth(), window.bt_Cancel->x() + window.bt_Cancel->width() + 10);
  EXPECT_EQ(window.ClientHeight(), window.bt_Cancel->y() + window.bt_Cancel->height() + 10);
  // Every component lies inside the trimmed window.
  for (const Named& n : named) EXPECT_TRUE(window.rect().contains(n.control->geometry())) << n.name;
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // One pixel of difference is allowed because QRect::center() rounds to whole pixels, so an odd
  // and an even size cannot share an exact centre.
  EXPECT_LE(std::abs(window.geometry().center().x() - area.center().x()), 1);
  EXPECT_LE(std::abs(window.geometry().center().y() - area.center().y()), 1);
}

TEST(SelectDirectoryWindow, OkHandsBackTheDirectoryShownAndAnEmptyPathKeepsTheLastOne) {
  TempDir dir;
  ForceDirectories(dir.File("pages/photos"));
  Tfm_SelectdirectoryWindow window;
  TModalRecorder modal;
  // The first use with an empty edit: the start directory of the list.
  const std::string start = CurrentAnsiDirectory();
  std::string edit;
  modal.Answer(Press(Ok));
  ChooseInto(window, edit);
  EXPECT_EQ(edit, start);

  struct Case {
    std::string given;
    std::string shown;
  };
  const Case cases[] = {
      {dir.File("pages"), dir.File("pages")},
      {dir.File("pages/photos/"), dir.File("pages/photos")},  // no trailing '/'
      {"", dir.File("pages/photos")},                         // the last one shown
      {"/", "/"},                                             // the root keeps its '/'
  };
  // The order of the rows matters: the empty path in the third expects the directory that the
  // second left in the window.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    std::string field = c.given;
    modal.Answer(Press(Ok));
    ChooseInto(window, field);
    EXPECT_EQ(field, c.shown);
  }
  // Five uses: the one with the empty edit, then the four rows.
  EXPECT_EQ(modal.Shown, std::vector<std::string>(5, "fm_SelectdirectoryWindow"));
}

TEST(SelectDirectoryWindow, CancelAfterChangingTheDriveLeavesTheCallersText) {
  TempDir dir;
  Tfm_SelectdirectoryWindow window;
  TModalRecorder modal;
  std::string edit = dir.Path();
  // Both controls are moved to the root before Cancel is clicked, so the window's own directory
  // really differs from the caller's text.
  modal.Answer(Press(Cancel, [](Tfm_SelectdirectoryWindow& w) {
    w.DriveComboBoxDrive->SetDrive("/");
    w.DirectoryListBox->SetDirectory("/");
  }));
  ChooseInto(window, edit);
  EXPECT_EQ(edit, dir.Path());
  EXPECT_EQ(window.ModalResult(), mrCancel);
  EXPECT_EQ(window.GetDirectory(), "/");  // shown at the next use unless the caller sets another
}

TEST(SelectDirectoryWindow, ADirectoryRemovedSinceOpensAtItsNearestExistingParent) {
  TempDir dir;
  ForceDirectories(dir.File("web/pages"));
  Tfm_SelectdirectoryWindow window;
  TModalRecorder modal;
  // The path is taken while the directory exists; rmdir then removes just the empty leaf, which
  // leaves "web" as the nearest parent.
  std::string edit = dir.File("web/pages");
  ::rmdir(dir.File("web/pages").c_str());
  // The window opens, and the user can go on to choose another directory.
  modal.Answer(Press(Ok, [&](Tfm_SelectdirectoryWindow& w) {
    // Checked inside the step, while the window is open and before Ok hands the directory back.
    EXPECT_EQ(w.GetDirectory(), dir.File("web"));
    EXPECT_GE(w.DirectoryListBox->Count(), 1);
  }));
  ChooseInto(window, edit);
  EXPECT_EQ(edit, dir.File("web"));
}
