// The windows' fields as a screen reader names them: each edit, memo, list,
// drop-down list, directory list and file list after the label the window
// places in front of it or just above it, and with no name when it has no
// such label.
#include "Controls.h"
#include "ListControls.h"
#include "MainFormTestSupport.h"
#include "PageControl.h"
#include "PhotoListWindowUnit.h"
#include "ThumbNailWindowUnit.h"
#include "selectdirectorywindow.h"

#include <gtest/gtest.h>

#include <QAccessible>

#include <set>
#include <string>
#include <vector>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

// A field, by its component name, and the name it has on the bus.
struct TNamedField {
  const char* Field;
  // The label's text exactly as shown, colon included. An empty string says that the field must
  // have no name; it is not a wildcard.
  const char* Name;
};

// The casts also accept derived classes, so directory, drive and file lists count as fields
// through the control they derive from.
bool IsField(QWidget* widget) {
  return dynamic_cast<TEdit*>(widget) || dynamic_cast<TMemo*>(widget) ||
         dynamic_cast<TListBox*>(widget) || dynamic_cast<TComboBox*>(widget);
}

// Every field in `part` has the name of the table, and the table lists
// every field of the part.
void ExpectNames(QWidget* part, const std::vector<TNamedField>& table) {
  // A failed ASSERT leaves only this function, so a caller that loops over several parts goes on
  // with the next one.
  ASSERT_NE(part, nullptr);
  std::set<std::string> listed;
  for (const TNamedField& row : table) {
    SCOPED_TRACE(row.Field);
    listed.insert(row.Field);
    // The search goes through all levels below the part, so a field inside a nested panel is found
    // by its name too.
    auto* field = part->findChild<QWidget*>(QString::fromLatin1(row.Field));
    if (!field) {
      ADD_FAILURE() << "no such component";
      // A missing component is reported and the remaining rows are still checked.
      continue;
    }
    EXPECT_TRUE(IsField(field));
    // Qt owns the interface and keeps it in its cache, so it must not be deleted here.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), row.Name);
  }
  // The opposite direction: a field that is in the window but not in the table fails as well.
  // Whoever adds an edit or a list to a window must add a row, and so decide whether it has a
  // label.
  for (QWidget* widget : part->findChildren<QWidget*>()) {
    if (!IsField(widget)) continue;
    EXPECT_EQ(listed.count(widget->objectName().toStdString()), 1u)
        << widget->objectName().toStdString() << " is not in the table";
  }
}

// The fields expected within one tab sheet. Each sheet is searched separately, so a field moved to
// another tab fails twice: as missing in the old one and as unlisted in the new one.
struct TTabNames {
  const char* Tab;
  std::vector<TNamedField> Fields;
};

using AccessibleNames = MainFormTest;

}  // namespace

TEST_F(AccessibleNames, TheMainWindowsTabsNameTheirFieldsByTheirLabels) {
  Tfm_MainForm& form = NewForm();
  // The names are the captions of the labels, so changing a caption, or moving a label away from
  // its field, means changing a row here. A whole sentence can be a name, as for
  // lb_RecentlyUsedAlbums. Fields with an empty name, such as dl_Albums next to the labelled
  // dc_Albums, must not pick up a neighbour's label.
  const TTabNames tabs[] = {
      {"ts_Albums",
       {{"eb_AlbumName", "Album name:   (select drive and directory in tab 'available albums')"},
        {"mm_AlbumDescription", "Album description:"},
        {"dc_Albums", "Directories:"},
        {"dl_Albums", ""},
        {"fl_Albums", "Existing albums:"},
        {"lb_RecentlyUsedAlbums", "Select an album and select one of the buttons."},
        {"dc_ImportAlbums", "Available albums:"},
        {"dl_ImportAlbums", ""},
        {"fl_ImportAlbums", ""},
        {"lb_SelectedImportAlbums", "Selected albums:"}}},
      {"ts_Photos",
       {{"eb_PhotoStatus", "Status:"},
        {"eb_PhotoName", "Name:"},
        {"mm_PhotoDescription", "Description:"},
        {"cb_Event", "Event:"},
        {"eb_Year", "Year:"},
        {"lb_PhotoObjects", "Objects on photo:"},
        {"dc_Photos", "Directories:"},
        {"dl_Photos", ""},
        {"filter_Photos", ""},
        {"fl_Photo", "Existing photos:"},
        {"lb_PhotosInAlbum", "Select a photo and its information will be displayed directly:"},
        {"cb_Width", "Width:"},
        {"cb_Height", "Height:"},
        {"cb_Seconds", ""}}},
      {"ts_Objects",
       {{"eb_ObjectName", "Object name:"},
        {"lb_AvailableObjects", ""},
        {"eb_MergeObject1", ""},
        {"eb_MergeObject2", ""},
        {"eb_MergeObjectResult", ""}}},
      {"ts_Events",
       {{"eb_EventName", "Event name:"},
        {"lb_AvailableEvents", ""},
        {"eb_MergeEvent1", ""},
        {"eb_MergeEvent2", ""},
        {"eb_MergeEventResult", ""}}},
      {"ts_Search",
       {{"lb_ObjectsToSearchFor", "Select the objects to search for:"},
        {"lb_EventsToSearchFor", "Events to search for:"},
        {"eb_YearSearch", ""},
        {"eb_DescriptionKeyWords", ""}}},
      {"ts_HTML",
       {{"cb_HTMLExistingAlbums", "Directories:"},
        {"dl_HTMLExistingAlbums", ""},
        {"fl_HTMLExistingAlbums", "Existing albums:"},
        {"lb_HTMLSelectedAlbums", "Selected albums:"},
        {"eb_HTMLDirectory", ""},
        {"MemoHintHTMLStep2", ""},
        {"eb_DirectoryStartPage", ""},
        {"eb_NameStartPage", "Filename of start page:"},
        {"eb_CurrentIndexGroup", "Current index group:"},
        {"eb_CurrentIndexItem", "Current index item:"},
        {"eb_EditToDo", "To do:"},
        {"eb_CurrentPhoto", "Current photo:"},
        {"eb_Converting", "Converting to jpg:"},
        {"ListBoxPhotosNotFound", "Photos not found during html generation:"}}},
      {"ts_Help", {{"ComboBoxFreeWareComponents", "Built with:"}}},
  };
  // The loop does not switch tabs, so the names have to be in place whether or not a tab is the
  // current one.
  for (const TTabNames& tab : tabs) {
    SCOPED_TRACE(tab.Tab);
    // A sheet that does not exist arrives as null and is reported by the first check in
    // ExpectNames, under the tab name set by the trace.
    ExpectNames(form.findChild<TTabSheet*>(QString::fromLatin1(tab.Tab)), tab.Fields);
  }
}

TEST(AccessibleNamesOfWindows, TheThumbnailWindowsInfoPanel) {
  // Declared before the window so that it is destroyed after it and is there for the window's
  // whole life.
  TempConfigDir config;
  Tfm_ThumbNailWindow window(nullptr, nullptr);
  // The window itself is the part, so these four must be all its fields, at whatever depth they
  // lie.
  ExpectNames(&window, {{"ComboBoxObjects", "Objects:"},
                        {"EditEvent", "Event:"},
                        {"EditYear", "Year:"},
                        {"MemoDescription", "Description:"}});
}

TEST(AccessibleNamesOfWindows, ThePhotoListWindowsListHasNoLabel) {
  TempConfigDir config;
  Tfm_PhotoListWindow window(nullptr, nullptr);
  // The single row checks two things: the list exists without a name, and the window has no other
  // field.
  ExpectNames(&window, {{"lb_Photos", ""}});
}

TEST(AccessibleNamesOfWindows, TheDirectoryWindow) {
  Tfm_SelectdirectoryWindow window;
  // Here the drive list has a label of its own and takes its name, unlike the drive lists in the
  // main window's tabs, which are expected to have none.
  ExpectNames(&window, {{"DriveComboBoxDrive", "Drive:"}, {"DirectoryListBox", "Directories:"}});
}
