// The controls as a screen reader sees them: the page control's tab rows as a
// page-tab list, fields named by their labels, drop-down lists.
#include "Accessibility.h"
#include "Controls.h"
#include "ListControls.h"
#include "PageControl.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include <string>
#include <vector>

using namespace glimmerand;

namespace {

// Qt keeps one interface per object in a cache that owns it. Asking twice gives the same pointer,
// which is why the tests may compare interfaces by address and never delete them.
QAccessibleInterface* Interface(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// The tab list's tabs as (name, selected).
std::vector<std::pair<std::string, bool>> Tabs(QAccessibleInterface* list) {
  std::vector<std::pair<std::string, bool>> tabs;
  for (int i = 0; i < list->childCount(); ++i) {
    QAccessibleInterface* tab = list->child(i);
    // Each tab must also lead back to the list by parent and index, since a screen reader walks
    // the tree in both directions.
    EXPECT_EQ(tab->role(), QAccessible::PageTab);
    EXPECT_EQ(tab->parent(), list);
    EXPECT_EQ(list->indexOfChild(tab), i);
    tabs.emplace_back(tab->text(QAccessible::Name).toStdString(), tab->state().selected);
  }
  return tabs;
}

}  // namespace

TEST(AccessiblePageControl, ItsTabRowsAreAPageTabListOfTheVisibleTabsThatTheUserCanSelect) {
  QWidget window;
  window.resize(420, 300);
  auto* control = Make<TPageControl>(&window, "pc_Test", 10, 10, 400, 250);
  std::vector<TTabSheet*> pages;
  for (const char* caption : {"&Albums (*.qal)", "Photos", "Objects && events", "&Help"})
    pages.push_back(Make<TTabSheet>(control, "ts_Page", 0, 0, 0, 0, caption));
  // From here on, positions in the tab list and in pages differ: list child 2 is pages[3], "Help".
  pages[1]->SetTabVisible(false);  // as the Photos tab without an album
  int changing = 0, changed = 0;
  bool allow = true;
  // The count goes up before the answer is given, so refused changes are counted too. The answer
  // is read from allow at the time of the call, which lets the test switch to refusing later.
  control->OnChanging = [&](bool& allowChange) {
    ++changing;
    allowChange = allow;
  };
  control->OnChange = [&] { ++changed; };
  window.show();
  // The tab rectangles are compared in screen coordinates further down, so the window has to be on
  // the screen first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  QAccessibleInterface* pane = Interface(control);
  ASSERT_NE(pane, nullptr);
  ASSERT_EQ(pane->childCount(), 1 + 4);  // the tab list, then every page
  QAccessibleInterface* list = pane->child(0);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::PageTabList);
  EXPECT_EQ(list->parent(), pane);
  EXPECT_EQ(pane->indexOfChild(list), 0);
  // The page without a visible tab is still a child of the pane; it is missing from the tab list
  // alone.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pane->child(i + 1), Interface(pages[i])) << i;

  // Named as shown, the hidden page absent, the active tab selected.
  using T = std::vector<std::pair<std::string, bool>>;
  // Captions lose their shortcut marks: "&Albums" is told as "Albums", and the doubled "&&" as a
  // single "&".
  EXPECT_EQ(Tabs(list),
            (T{{"Albums (*.qal)", true}, {"Objects & events", false}, {"Help", false}}));
  QAccessibleInterface* help = list->child(2);
  // TabRect counts the visible tabs, as the list does, so index 2 is "Help" here. It is relative
  // to the control, while the interface reports screen coordinates, hence the mapping.
  EXPECT_EQ(help->rect(),
            QRect(control->mapToGlobal(control->TabRect(2).topLeft()), control->TabRect(2).size()));
  EXPECT_EQ(list->childAt(help->rect().center().x(), help->rect().center().y()), help);

  // Its press action changes the page as the user's click does.
  QAccessibleActionInterface* actions = help->actionInterface();
  ASSERT_NE(actions, nullptr);
  EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(control->ActivePage(), pages[3]);
  EXPECT_EQ(changing, 1);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(Tabs(list),
            (T{{"Albums (*.qal)", false}, {"Objects & events", false}, {"Help", true}}));
  // Selecting it by the focus does the same; the selected tab asks nothing.
  list->child(1)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
  EXPECT_EQ(control->ActivePage(), pages[2]);
  EXPECT_EQ(changed, 2);
  // Child 1 is already the selected tab. The two changes so far account for changing being 2, and
  // this press must not add a third question.
  list->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(changing, 2);
  // OnChanging may refuse, as it may refuse a click.
  allow = false;
  // The refused press leaves both the active page and the count of OnChange calls as they were.
  list->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(control->ActivePage(), pages[2]);
  EXPECT_EQ(changed, 2);

  // The list follows the tabs shown.
  pages[1]->SetTabVisible(true);
  // The same list pointer is used as before the change, so the list has to look up its tabs anew
  // rather than keep those it first found. "Objects & events" stays selected although its position
  // moves from 1 to 2.
  EXPECT_EQ(Tabs(list), (T{{"Albums (*.qal)", false},
                           {"Photos", false},
                           {"Objects & events", true},
                           {"Help", false}}));
  pages[3]->SetCaption("Help && about");
  // With all four tabs visible, list positions and pages agree again, so child 3 is pages[3].
  EXPECT_EQ(list->child(3)->text(QAccessible::Name).toStdString(), "Help & about");
  pages[0]->SetTabVisible(false);
  pages[3]->SetTabVisible(false);
  // Hiding tabs on both sides of the active one must leave it selected, now at position 1.
  EXPECT_EQ(Tabs(list), (T{{"Photos", false}, {"Objects & events", true}}));
}

TEST(AccessibleFields, AFieldTakesTheTextOfItsLabelAndOneWithoutALabelNoName) {
  QWidget window;
  auto* group = Make<TGroupBox>(&window, "gb_PhotoInfo", 0, 0, 400, 200, "Photo information");
  auto* yearLabel = Make<TLabel>(group, "st_Year", 10, 20, 0, 13, "&Year:");
  auto* year = Make<TEdit>(group, "eb_Year", 60, 20, 80, 21);
  auto* eventLabel = Make<TLabel>(group, "st_Event", 10, 50, 0, 13, "Event:");
  auto* event = Make<TComboBox>(group, "cb_Event", 60, 50, 200, 21);
  event->SetStyle(csDropDownList);
  for (const char* name : {"", "Holiday", "Wedding"}) event->Add(name);
  // Item 0 is the empty text, so index 1 selects "Holiday", the value expected below.
  event->SetItemIndex(1);
  auto* descriptionLabel = Make<TLabel>(group, "st_Description", 10, 80, 0, 13, "Description:");
  auto* description = Make<TMemo>(group, "mm_Description", 10, 96, 300, 40);
  // This field stands in a group box that has a caption, and it must not borrow "Photo
  // information" as its name.
  auto* unlabelled = Make<TEdit>(group, "eb_Unlabelled", 10, 150, 100, 21);
  auto* objectsLabel = Make<TLabel>(&window, "st_Objects", 10, 210, 0, 13, "Objects && more:");
  auto* objects = Make<TListBox>(&window, "lb_Objects", 10, 226, 200, 60);
  NameFieldsByTheirLabels({{yearLabel, year},
                           {eventLabel, event},
                           {descriptionLabel, description},
                           {objectsLabel, objects}});
  // A field without a label is declared as such, and the expected result is an empty name, not a
  // guess from its surroundings.
  KeepFieldsUnnamed({unlabelled});

  struct Expected {
    QWidget* Field;
    const char* Name;
  };
  // Just the shortcut marks are taken out of the label's text; the colon stays part of the name.
  for (const Expected& e :
       {Expected{year, "Year:"}, Expected{event, "Event:"}, Expected{description, "Description:"},
        Expected{objects, "Objects & more:"}, Expected{unlabelled, ""}}) {
    SCOPED_TRACE(e.Field->objectName().toStdString());
    EXPECT_EQ(Interface(e.Field)->text(QAccessible::Name).toStdString(), e.Name);
  }
  // The drop-down list tells its text as its value, and opens by its action.
  EXPECT_EQ(Interface(event)->text(QAccessible::Value).toStdString(), "Holiday");
  EXPECT_EQ(Interface(event)->role(), QAccessible::ComboBox);
  // The box's first child has to be the very interface of its list view, so that both ways to the
  // list meet in one object.
  EXPECT_EQ(Interface(event)->child(0), Interface(event->view()));
  // A label's new caption names its field anew.
  yearLabel->SetCaption("Y&ear of the photo:");
  // The fields are not paired with their labels a second time: the name must come from the label's
  // present caption, not from a copy taken at pairing. The shortcut mark inside the word goes as
  // well.
  EXPECT_EQ(Interface(year)->text(QAccessible::Name).toStdString(), "Year of the photo:");
}

TEST(AccessibleFields, ADropDownListOpensByItsAction) {
  QWidget window;
  window.resize(300, 100);
  auto* box = Make<TComboBox>(&window, "cb_Event", 10, 10, 200, 21);
  for (const char* name : {"Holiday", "Wedding"}) box->Add(name);
  window.show();
  // The list is a popup placed by its box, so the window is shown before the action is tried.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QAccessibleActionInterface* actions = Interface(box)->actionInterface();
  ASSERT_NE(actions, nullptr);
  actions->doAction(QAccessibleActionInterface::showMenuAction());
  EXPECT_TRUE(box->view()->isVisible());
  // The open list must be told by the box's state too, not just be visible on the screen.
  EXPECT_TRUE(Interface(box)->state().expanded);
  // The same action closes an open list, so it works as a toggle.
  actions->doAction(QAccessibleActionInterface::showMenuAction());
  EXPECT_FALSE(box->view()->isVisible());
}
