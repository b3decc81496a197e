/*
 * Tests the list box, the check list box and the combo box with simulated mouse and keyboard
 * input, mainly for one rule: what the program changes runs no handler, what the user changes
 * does. Host holds the window, and tests that send input make their controls as its children and
 * show it before the first click or key. DragFixture extends it with a list to drag from and an
 * edit to drop on. Strings are bytes in the program's code page, which is why accented letters
 * appear as single escapes.
 */
#include "AnsiStrings.h"
#include "Controls.h"
#include "ListControls.h"
#include "SysUtils.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

using namespace glimmerand;

namespace {

using Lines = std::vector<std::string>;

// A window that holds the controls of one test; Show() after the controls
// are made, so that they are shown with it.
struct Host {
  QWidget Window;
  Host() { Window.resize(400, 300); }
  // Waits until the window is really on screen, because clicks are aimed at line positions that
  // need a finished layout. Activating it lets its controls take the keyboard focus.
  void Show() {
    Window.show();
    Window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
  }
};

// The point is in viewport coordinates, the ones QTest needs when the event goes to the viewport.
QPoint LineCentre(TListBox& list, int row) { return list.visualItemRect(list.item(row)).center(); }

void ClickLine(TListBox& list, int row, Qt::KeyboardModifiers keys = {}) {
  // An item view receives its mouse events through its viewport, so the click is sent there and
  // not to the list itself.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, keys, LineCentre(list, row));
}

// The parent owns the returned list, so tests do not delete it.
TListBox* FilledList(QWidget* parent, const Lines& lines) {
  auto* list = Make<TListBox>(parent, "lb_Test", 10, 10, 200, 200);
  for (const std::string& line : lines) list->Add(line);
  return list;
}

}  // namespace

TEST(ListBox, ItemsKeepTheirAnsiBytesAndIndexOfIgnoresCaseTakingTheFirstMatch) {
  TListBox list;
  EXPECT_EQ(list.Add("b\xE9ton"), 0);  // é in the code page
  EXPECT_EQ(list.Add("Apple"), 1);
  EXPECT_EQ(list.Add("apple"), 2);
  list.Insert(0, "first");
  EXPECT_EQ(list.Items(), (Lines{"first", "b\xE9ton", "Apple", "apple"}));
  // The list hands out the byte E9, while the Qt item below it holds the Unicode letter, written
  // here as its UTF-8 bytes C3 A9.
  EXPECT_EQ(list.item(1)->text(), QString::fromUtf8("b\xC3\xA9ton"));

  struct Case {
    const char* text;
    int index;
  };
  const Case cases[] = {{"APPLE", 2}, {"apple", 2}, {"B\xC9TON", 1},
                        {"first", 0}, {"appl", -1}, {"", -1}};
  for (const Case& c : cases) EXPECT_EQ(list.IndexOf(c.text), c.index) << c.text;

  list.SetItem(0, "changed");
  list.Delete(1);
  EXPECT_EQ(list.Items(), (Lines{"changed", "Apple", "apple"}));
  // With three lines left, 3 is the first index past the end.
  EXPECT_THROW(list.Item(3), EListError);
  EXPECT_THROW(list.Delete(-1), EListError);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(ListBox, SortedInsertionFollowsTheUserFacingOrderAndPutsANewLineAfterItsEquals) {
  TListBox list;
  list.SetSorted(true);
  // Holds the same words in different cases, to show the order among equals, and an accented word
  // whose place depends on the locale; that place is therefore checked only against AnsiSortText.
  const Lines added = {"banana", "Apple", "cherry", "apple", "APPLE", "Banana", "\xC9lan", "eagle"};
  std::vector<int> indexes;
  for (const std::string& line : added) indexes.push_back(list.Add(line));
  // Lines that differ only in case stay in the order they came.
  const Lines items = list.Items();
  const Lines apples(items.begin(), items.begin() + 3);
  EXPECT_EQ(apples, (Lines{"Apple", "apple", "APPLE"}));
  const Lines bananas(items.begin() + 3, items.begin() + 5);
  EXPECT_EQ(bananas, (Lines{"banana", "Banana"}));
  // The whole list is in the order of the comparison of the user's locale.
  Lines expected = added;
  AnsiSortText(expected);
  // The lists must agree on equal lines too, so this also relies on AnsiSortText keeping lines
  // that differ only in case in the order they came.
  EXPECT_EQ(items, expected);
  for (std::size_t i = 1; i < items.size(); ++i)
    EXPECT_LE(AnsiCompareText(items[i - 1], items[i]), 0);
  // Add tells where each line went at the time.
  EXPECT_EQ(indexes[0], 0);  // banana into the empty list
  EXPECT_EQ(indexes[1], 0);  // Apple before it
  EXPECT_EQ(indexes[3], 1);  // apple after Apple
  EXPECT_EQ(indexes[4], 2);  // APPLE after both

  // A changed line moves to its place; sorting an unsorted list sorts it.
  list.SetItem(0, "zz");
  Lines resorted = list.Items();
  // The new text took the place of the first line but must not stay there.
  EXPECT_NE(resorted.front(), "zz");
  AnsiSortText(resorted);
  EXPECT_EQ(list.Items(), resorted);
  TListBox later;
  for (const char* line : {"b", "C", "a", "B"}) later.Add(line);
  later.SetSorted(true);
  // b was added before B and stays before it, so sorting afterwards keeps the order of equals as
  // sorted adding does.
  EXPECT_EQ(later.Items(), (Lines{"a", "b", "B", "C"}));
}

TEST(ListBox, TheProgramsSelectionRunsNoHandlerAndTheUsersDoes) {
  Host host;
  TListBox* list = FilledList(&host.Window, {"one", "two", "three"});
  host.Show();
  int clicks = 0;
  list->OnClick = [&] { ++clicks; };

  list->SetItemIndex(1);
  EXPECT_EQ(list->ItemIndex(), 1);
  list->SetSelected(2, true);
  list->SetItemIndex(-1);
  EXPECT_EQ(list->ItemIndex(), -1);
  list->Add("four");
  list->Delete(0);
  // Covers every change made so far: selecting, deselecting, adding and deleting.
  EXPECT_EQ(clicks, 0);

  // After adding "four" and deleting "one", row 2 is the new line "four".
  ClickLine(*list, 2);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(clicks, 1);
  ClickLine(*list, 2);  // the line selected already: a click all the same
  EXPECT_EQ(clicks, 2);
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_EQ(list->ItemIndex(), 1);
  // A key that moves the selection counts as a click.
  EXPECT_EQ(clicks, 3);
  QTest::keyClick(list, Qt::Key_Home);
  QTest::keyClick(list, Qt::Key_Home);  // nothing moves the second time
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_EQ(clicks, 4);

  // Below the last line, and with the right button, nothing is selected.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, 190));
  QTest::mouseClick(list->viewport(), Qt::RightButton, {}, LineCentre(*list, 2));
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_EQ(clicks, 4);

  // Deleting the selected line leaves none selected.
  list->Delete(0);
  // Qt makes a neighbouring line current when the current one is removed; the list must not report
  // that line as selected.
  EXPECT_EQ(list->ItemIndex(), -1);
}

TEST(ListBox, WithoutASelectionTheFirstArrowKeySelectsTheFirstLine) {
  Host host;
  TListBox* list = FilledList(&host.Window, {"one", "two", "three"});
  host.Show();
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);
  // The key lands on the first line; it does not start from there and go on to the second.
  EXPECT_EQ(list->ItemIndex(), 0);
}

TEST(ListBox, MultipleSelectionTogglesOneLinePerClickAndTheProgramsMarksRunNothing) {
  Host host;
  TListBox* list = FilledList(&host.Window, {"a", "b", "c", "d"});
  host.Show();
  list->SetMultiSelect(true);
  int clicks = 0;
  list->OnClick = [&] { ++clicks; };

  list->SetSelected(3, true);
  EXPECT_EQ(clicks, 0);
  ClickLine(*list, 0);
  ClickLine(*list, 2);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(list->ItemIndex(), 2);  // the line just clicked
  EXPECT_EQ(list->SelCount(), 3);
  ClickLine(*list, 0);  // toggles it off, others stay
  EXPECT_FALSE(list->Selected(0));
  EXPECT_TRUE(list->Selected(2));
  EXPECT_TRUE(list->Selected(3));
  // With multiple selection ItemIndex tells the line last clicked, even when that click has just
  // switched it off.
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_EQ(clicks, 3);
  // Holding the button while moving selects no more lines.
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, LineCentre(*list, 1));
  QTest::mouseMove(list->viewport(), LineCentre(*list, 3));
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, LineCentre(*list, 3));
  EXPECT_EQ(list->SelCount(), 3);
  EXPECT_TRUE(list->Selected(3));
}

TEST(ListBox, TopIndexDoubleClickAndSwallowedKeys) {
  Host host;
  Lines many;
  for (int i = 0; i < 60; ++i) many.push_back("line " + IntToStr(i));
  TListBox* list = FilledList(&host.Window, many);
  host.Show();
  list->SetTopIndex(20);
  EXPECT_EQ(list->TopIndex(), 20);
  list->SetTopIndex(0);
  EXPECT_EQ(list->TopIndex(), 0);

  int doubleClicks = 0;
  list->OnDblClick = [&] { ++doubleClicks; };
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, LineCentre(*list, 1));
  EXPECT_EQ(doubleClicks, 1);
  // The double click also selects its line, which gives the key tests below their starting point.
  EXPECT_EQ(list->ItemIndex(), 1);

  int seen = 0;
  list->OnKeyDown = [&](int& key, TShiftState) {
    seen = key;
    // The key comes by reference, and setting it to 0 keeps the list from acting on it. Other keys
    // pass through, so Up still moves the selection.
    if (key == VK_DOWN) key = 0;
  };
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(seen, VK_DOWN);
  EXPECT_EQ(list->ItemIndex(), 1);  // swallowed
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_EQ(list->ItemIndex(), 0);
}

namespace {

// A list to drag from and a read-only edit to drop on, as on the vocabulary tabs.
struct DragFixture : Host {
  TListBox* List;
  TEdit* Box;
  std::vector<std::string> Dropped;
  int Asked = 0;
  QWidget* AskedSource = nullptr;

  // The window is shown at the end, when the controls and their handlers are in place. The
  // handlers capture this fixture, so it must outlive the drags.
  DragFixture() {
    List = Make<TListBox>(&Window, "lb_AvailableObjects", 10, 10, 150, 200);
    for (const char* name : {"Beach", "Sea", "Tree"}) List->Add(name);
    List->DragMode = dmAutomatic;
    Box = Make<TEdit>(&Window, "eb_MergeObject1", 200, 10, 150, 21);
    // Read-only holds for typing only: the drop handler can still set the text.
    Box->SetReadOnly(true);
    SetOnDragOver(Box, [this](QWidget* source, int, int, bool& accept) {
      ++Asked;
      AskedSource = source;
      auto* list = qobject_cast<TListBox*>(source);
      // Accepts only a list box with a selected line; qobject_cast gives null for a source of
      // another type.
      accept = list && list->ItemIndex() >= 0;
    });
    SetOnDragDrop(Box, [this](QWidget* source, int, int) {
      auto* list = qobject_cast<TListBox*>(source);
      // Uses the list and its index unchecked, since a drop comes only after the drag-over handler
      // has accepted, and that handler tests both.
      Dropped.push_back(list->Item(list->ItemIndex()));
      Box->SetText(Dropped.back());
    });
    Show();
  }

  QPoint BoxInList() const {
    // The mouse events of a drag keep going to the list where the button was pressed, so the
    // middle of the box is converted, by way of screen coordinates, to the list's viewport.
    return List->viewport()->mapFromGlobal(Box->mapToGlobal(Box->rect().center()));
  }

  // Presses on a line, moves to the target and, unless release is false, lets go there. Without
  // the release the drag is still under way on return, so that a test can cancel it.
  void Drag(int row, QPoint to, bool release = true) {
    const QPoint from = LineCentre(*List, row);
    QTest::mousePress(List->viewport(), Qt::LeftButton, {}, from);
    // Two pixels are below Qt's usual drag distance of 10 and the next move's 12 are above it, so
    // the drag begins with a movement and not with the press.
    QTest::mouseMove(List->viewport(), from + QPoint(0, 2));
    QTest::mouseMove(List->viewport(), from + QPoint(12, 2));
    QTest::mouseMove(List->viewport(), to);
    if (release) QTest::mouseRelease(List->viewport(), Qt::LeftButton, {}, to);
  }
};

}  // namespace

TEST(ListBoxDrag, ADraggedLineDropsOnATargetThatAcceptsIt) {
  DragFixture f;
  f.Drag(1, f.BoxInList());
  EXPECT_EQ(f.Dropped, (Lines{"Sea"}));
  EXPECT_EQ(f.Box->Text(), "Sea");
  EXPECT_EQ(f.AskedSource, f.List);
  // A lower bound, because the target may be asked again at each move over it.
  EXPECT_GE(f.Asked, 1);
  EXPECT_FALSE(f.List->Dragging());
  EXPECT_EQ(f.List->ItemIndex(), 1);  // the press selected the line; the drag kept it
}

TEST(ListBoxDrag, NoDropWithoutADragOrWhereTheTargetRefusesOrWhenCancelled) {
  {
    SCOPED_TRACE("released beside the target");
    DragFixture f;
    // This point is in the list itself, away from the box.
    f.Drag(0, QPoint(5, 5));
    EXPECT_TRUE(f.Dropped.empty());
  }
  {
    SCOPED_TRACE("the target refuses");
    DragFixture f;
    // Replaces the fixture's handler, which would have accepted this line.
    SetOnDragOver(f.Box, [](QWidget*, int, int, bool& accept) { accept = false; });
    f.Drag(0, f.BoxInList());
    EXPECT_TRUE(f.Dropped.empty());
  }
  {
    SCOPED_TRACE("Escape cancels");
    DragFixture f;
    f.Drag(2, f.BoxInList(), false);
    EXPECT_TRUE(f.List->Dragging());
    QTest::keyClick(f.List, Qt::Key_Escape);
    EXPECT_FALSE(f.List->Dragging());
    // The button is let go over a target that would accept, so only the cancelling keeps the drop
    // from happening.
    QTest::mouseRelease(f.List->viewport(), Qt::LeftButton, {}, f.BoxInList());
    EXPECT_TRUE(f.Dropped.empty());
  }
  {
    SCOPED_TRACE("a list without automatic drag mode");
    DragFixture f;
    f.List->DragMode = dmManual;
    f.Drag(0, f.BoxInList());
    EXPECT_TRUE(f.Dropped.empty());
    // The drag never began, so the target was not even asked.
    EXPECT_EQ(f.Asked, 0);
  }
  {
    SCOPED_TRACE("a target without a drag-over handler accepts nothing");
    DragFixture f;
    SetOnDragOver(f.Box, nullptr);
    f.Drag(0, f.BoxInList());
    EXPECT_TRUE(f.Dropped.empty());
  }
}

namespace {
// Derived from the list because initViewItemOption is protected in Qt's item views.
struct CheckList : TCheckListBox {
  using TCheckListBox::TCheckListBox;
  // Asks the current style where it draws the check box of a line, so that the click hits it
  // whichever style the tests run under.
  QPoint CheckBoxCentre(int row) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualItemRect(item(row));
    // The option describes the view and not one line, so it has to be told that there is a check
    // box; otherwise the style need not reserve a place for it.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this).center();
  }
};
}  // namespace

TEST(CheckListBox, TheUsersTogglesRunOnClickCheckAndTheProgramsMarksDoNot) {
  Host host;
  auto* list = Make<CheckList>(&host.Window, "lb_PhotoObjects", 10, 10, 200, 150);
  host.Show();
  for (const char* name : {"Sea", "Beach", "Tree"}) list->Add(name);
  int toggles = 0;
  list->OnClickCheck = [&] { ++toggles; };

  list->SetChecked(0, true);
  list->SetChecked(2, true);
  list->SetChecked(2, false);
  list->SetItem(0, "Ocean");
  EXPECT_EQ(toggles, 0);
  EXPECT_TRUE(list->Checked(0));
  EXPECT_FALSE(list->Checked(2));

  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CheckBoxCentre(1));
  EXPECT_TRUE(list->Checked(1));
  EXPECT_EQ(toggles, 1);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CheckBoxCentre(1));
  EXPECT_FALSE(list->Checked(1));
  EXPECT_EQ(toggles, 2);
  list->SetItemIndex(2);
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_TRUE(list->Checked(2));
  EXPECT_EQ(toggles, 3);
  // Clicking the text selects the line and leaves its mark.
  ClickLine(*list, 0);
  EXPECT_TRUE(list->Checked(0));
  EXPECT_EQ(toggles, 3);
  EXPECT_EQ(list->IndexOf("OCEAN"), 0);
}

TEST(ComboBox, TheProgramsChoiceRunsNoHandlerAndTheUsersChangeDoes) {
  Host host;
  auto* combo = Make<TComboBox>(&host.Window, "cb_Width", 10, 10, 120, 21);
  host.Show();
  combo->SetStyle(csDropDownList);
  int changes = 0;
  combo->OnChange = [&] { ++changes; };
  for (const char* value : {"10", "20", "30"}) combo->Add(value);
  // Qt makes the first line put into an empty combo box current, so the box has to undo or prevent
  // that.
  EXPECT_EQ(combo->ItemIndex(), -1);  // the first line is not chosen by itself
  combo->SetItemIndex(1);
  // In this style SetText selects the line with that text, and a text that is not in the list,
  // like "99" below, leaves none selected.
  combo->SetText("30");
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(combo->Text(), "30");
  combo->SetText("99");
  EXPECT_EQ(combo->ItemIndex(), -1);
  combo->SetItemIndex(0);
  EXPECT_EQ(changes, 0);

  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(changes, 1);
  QTest::keyClick(combo, Qt::Key_End);
  QTest::keyClick(combo, Qt::Key_Down);  // nothing beyond the last line
  EXPECT_EQ(combo->Text(), "30");
  EXPECT_EQ(changes, 2);

  combo->Delete(2);  // the chosen line
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(changes, 2);
}

TEST(ComboBox, AnEditableBoxReportsTypingButNotTheProgramsText) {
  Host host;
  auto* combo = Make<TComboBox>(&host.Window, "cb_Free", 10, 10, 120, 21);
  host.Show();
  ASSERT_EQ(combo->Style(), csDropDown);
  int changes = 0;
  combo->OnChange = [&] { ++changes; };
  combo->SetText("ab");
  combo->Add("x");
  // Adding the first line to the list must not overwrite the text already in the edit part.
  EXPECT_EQ(combo->Text(), "ab");
  EXPECT_EQ(changes, 0);
  combo->setFocus();
  QTest::keyClicks(combo, QStringLiteral("c"));
  EXPECT_EQ(combo->Text(), "abc");
  EXPECT_EQ(changes, 1);
}

TEST(ComboBox, KeyHandlersCanSwallowEveryKey) {
  Host host;
  for (TComboBoxStyle style : {csDropDownList, csDropDown}) {
    SCOPED_TRACE(style);
    // Each style gets its own box, deleted at the end of the round because the host window
    // outlives the loop and would keep it in the same place.
    auto* combo = Make<TComboBox>(&host.Window, "ComboBoxObjects", 10, 10, 120, 21);
    host.Show();
    combo->SetStyle(style);
    for (const char* name : {"Sea", "Tree"}) combo->Add(name);
    combo->SetItemIndex(0);
    int pressed = 0, down = 0;
    combo->OnKeyPress = [&](char& key) {
      ++pressed;
      // Setting the character to 0 discards it. Otherwise T would choose "Tree" in the one style
      // and be typed into the text in the other.
      key = 0;
    };
    combo->OnKeyDown = [&](int& key, TShiftState) {
      ++down;
      if (key == VK_DOWN) key = 0;
    };
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClicks(combo, QStringLiteral("T"));
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(combo->Text(), "Sea");
    // Both keys reach OnKeyDown, but Down has no character and T passes on to OnKeyPress, hence 2
    // and 1.
    EXPECT_EQ(down, 2);
    EXPECT_EQ(pressed, 1);
    delete combo;
  }
}

TEST(ComboBox, TheOpenedListsKeysGoToTheKeyHandlers) {
  Host host;
  auto* combo = Make<TComboBox>(&host.Window, "Combo", 10, 10, 120, 21);
  combo->SetStyle(csDropDownList);
  host.Show();
  for (const char* name : {"Sea", "Tree"}) combo->Add(name);
  combo->SetItemIndex(0);
  std::vector<int> downs;
  combo->OnKeyDown = [&](int& key, TShiftState) {
    downs.push_back(key);
    key = 0;
  };
  combo->showPopup();
  ASSERT_TRUE(combo->view()->isVisible());
  // While the list is open the keys go to its view and not to the box, so they are sent there.
  QTest::keyClick(combo->view(), Qt::Key_Down);
  QTest::keyClick(combo->view(), Qt::Key_Return);
  EXPECT_EQ(downs, (std::vector<int>{VK_DOWN, VK_RETURN}));
  // Both keys were swallowed, so Return neither chose a line nor closed the list, and the next two
  // keys still find it open.
  EXPECT_EQ(combo->ItemIndex(), 0);
  combo->OnKeyDown = nullptr;  // without a handler the list takes them
  QTest::keyClick(combo->view(), Qt::Key_Down);
  QTest::keyClick(combo->view(), Qt::Key_Return);
  // Down moved to "Tree" and Return chose it.
  EXPECT_EQ(combo->ItemIndex(), 1);
}

TEST(ComboBox, SortedLinesAndLookupsAsTheListBoxHasThem) {
  TComboBox combo;
  combo.SetStyle(csDropDownList);
  combo.SetSorted(true);
  combo.Add("");
  for (const char* name : {"Party", "birthday", "Birthday", "holiday"}) combo.Add(name);
  // The empty line sorts first, and "birthday" stays before "Birthday" because it was added first.
  // An empty text can be looked up when such a line exists.
  EXPECT_EQ(combo.Items(), (Lines{"", "birthday", "Birthday", "holiday", "Party"}));
  EXPECT_EQ(combo.IndexOf("BIRTHDAY"), 1);
  EXPECT_EQ(combo.IndexOf(""), 0);
  combo.SetItemIndex(4);
  // "Party", the chosen line, gets a text that sorts right after the empty line, so it moves from
  // 4 to 1.
  combo.SetItem(4, "anniversary");
  EXPECT_EQ(combo.Item(1), "anniversary");
  EXPECT_EQ(combo.ItemIndex(), 1);  // the chosen line moved with its text
}
