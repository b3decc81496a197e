// The popup menu's commands: queued after the event that chose them, and the
// check mark left to the program.
#include "Menus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

using namespace glimmerand;

TEST(PopupMenuCommand, RunsAfterTheEventThatChoseIt) {
  QWidget owner;
  TPopupMenu menu(&owner);
  TMenuItem* item = menu.Add("Item", "&Item");
  int runs = 0;
  // The lambda counts its runs, so the checks below can tell a queued command (still 0) from one
  // that ran (1).
  item->OnClick = [&] { ++runs; };
  item->Click();
  EXPECT_EQ(runs, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 1);
  // Triggering the QAction goes through the same queue as Click(): the count stays at 1 until the
  // next processEvents() makes it 2.
  menu.Menu()->actions().at(0)->trigger();  // the user's choice
  EXPECT_EQ(runs, 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 2);
}

TEST(PopupMenuCommand, ChoosingACheckedItemLeavesItsCheckMarkToTheHandler) {
  QWidget owner;
  TPopupMenu menu(&owner);
  TMenuItem* plain = menu.Add("Plain", "Plain");
  TMenuItem* toggle = menu.Add("Toggle", "Toggle");
  toggle->SetChecked(true);
  bool seen = false;
  toggle->OnClick = [&] {
    // A checkable QAction flips its own mark when triggered. Recording the mark before changing it
    // shows that the handler still finds it set and makes the only change.
    seen = toggle->Checked();
    toggle->SetChecked(!toggle->Checked());
  };
  QAction* action = menu.Menu()->actions().at(1);
  action->trigger();
  EXPECT_TRUE(toggle->Checked());  // until the command runs
  QCoreApplication::processEvents();
  EXPECT_TRUE(seen);
  EXPECT_FALSE(toggle->Checked());
  action->trigger();
  QCoreApplication::processEvents();
  EXPECT_TRUE(toggle->Checked());
  EXPECT_FALSE(plain->Checked());
  menu.Menu()->actions().at(0)->trigger();
  QCoreApplication::processEvents();
  EXPECT_FALSE(plain->Checked());
}
