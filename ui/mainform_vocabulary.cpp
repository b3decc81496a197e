// The main window's Objects and Events tabs: the open album's object and
// event vocabularies.
#include "mainform.h"

#include "Accessibility.h"
#include "AlbumUnit.h"
#include "Dialogs.h"
#include "ListControls.h"
#include "MergeObjectUnit.h"
#include "PageControl.h"
#include "PhotoWindowUnit.h"
#include "StringListProxyUnit.h"

#include <cstdint>

namespace glimmerand {

namespace {

// The components of one vocabulary tab.
struct TVocabularyTab {
  // These are references to the form's own pointer members, so MakeVocabularyTab fills in those
  // members directly. Plain pointers would receive the new controls and leave the form's members
  // unset.
  TPanel*& General;
  TLabel*& NameLabel;
  TEdit*& NameEdit;
  TButton*& Add;
  TButton*& Replace;
  TButton*& Delete;
  TGroupBox*& Group;
  TListBox*& List;
  TPanel*& Merge;
  TButton*& MergeButton;
  TEdit*& Merge1;
  TEdit*& Merge2;
  TEdit*& Result;
};

// Filled by position, with a component's name followed by its caption where it has one. Two
// swapped strings would still compile, so the order here and in both calls must be changed
// together.
struct TVocabularyNames {
  const char *General, *NameLabel, *NameCaption, *NameEdit, *Add, *AddCaption, *Replace,
      *ReplaceCaption, *Delete, *DeleteCaption, *Group, *GroupCaption, *List, *Merge, *MergeButton,
      *Merge1, *Merge2, *Result;
  // The list starts at 7, 20 inside its group box, so its size must leave room for that. For
  // objects, 7 + 520 = 527 of 533 across and 20 + 260 = 280 of 287 down.
  int GroupWidth, GroupHeight, ListWidth, ListHeight;
};

void MakeVocabularyTab(TTabSheet* page, const TVocabularyTab& tab, const TVocabularyNames& names) {
  constexpr int width = Tfm_MainForm::DesignPageWidth, height = Tfm_MainForm::DesignPageHeight;
  // The merge strip takes the bottom 33 pixels and the general panel the rest. After alignment the
  // strip keeps its height at the lower edge and the panel takes up any change in page size.
  tab.Merge = Make<TPanel>(page, names.Merge, 0, height - 33, width, 33);
  tab.Merge->SetBevelOuter(bvNone);
  SetAlign(tab.Merge, alBottom);
  tab.General = Make<TPanel>(page, names.General, 0, 0, width, height - 33);
  tab.General->SetBevelOuter(bvNone);
  SetContainerColor(tab.General, clSkyBlue);
  SetAlign(tab.General, alClient);

  tab.NameLabel = Make<TLabel>(tab.General, names.NameLabel, 7, 15, 0, 13, names.NameCaption);
  tab.NameEdit = Make<TEdit>(tab.General, names.NameEdit, 7, 33, 533, 21);
  tab.NameEdit->SetMaxLength(100);
  tab.Add = Make<TButton>(tab.General, names.Add, 7, 60, 105, 25, names.AddCaption);
  tab.Replace = Make<TButton>(tab.General, names.Replace, 118, 60, 105, 25, names.ReplaceCaption);
  tab.Delete = Make<TButton>(tab.General, names.Delete, 229, 60, 105, 25, names.DeleteCaption);
  tab.Group = Make<TGroupBox>(tab.General, names.Group, 7, 91, names.GroupWidth, names.GroupHeight,
                              names.GroupCaption);
  tab.List = Make<TListBox>(tab.Group, names.List, 7, 20, names.ListWidth, names.ListHeight);
  tab.List->SetSorted(true);
  // A drag starts from the list by itself, without a handler here; the merge boxes are where it
  // ends.
  tab.List->DragMode = dmAutomatic;

  tab.MergeButton = Make<TButton>(tab.Merge, names.MergeButton, 7, 5, 75, 23, "&Merge");
  tab.Merge1 = Make<TEdit>(tab.Merge, names.Merge1, 90, 6, 150, 21);
  tab.Merge2 = Make<TEdit>(tab.Merge, names.Merge2, 248, 6, 150, 21);
  tab.Result = Make<TEdit>(tab.Merge, names.Result, 406, 6, 150, 21);
  for (TEdit* box : {tab.Merge1, tab.Merge2}) {
    // The merge boxes take no typing, so a name gets into them only from the program, as when a
    // list line is dropped. The result box is locked in the same way.
    box->SetReadOnly(true);
    SetControlColor(box, clAqua);
  }
  tab.Result->SetReadOnly(true);
  NameFieldsByTheirLabels({{tab.NameLabel, tab.NameEdit}});
  KeepFieldsUnnamed({tab.List, tab.Merge1, tab.Merge2, tab.Result});
}

void Warn(const std::string& text, const std::string& caption) {
  MessageBox(text, caption, MB_OK | MB_ICONWARNING);
}

}  // namespace

// What differs between the Objects and the Events tab.
struct Tfm_MainForm::TVocabularyKind {
  // A pointer to a member of the form, resolved anew at each call. The shared methods thus see the
  // proxy of that moment, or null when there is none.
  std::unique_ptr<TStringListProxy> Tfm_MainForm::*Proxy;
  // Returns true when photos use the given name and puts their paths in the vector.
  bool (TAlbum::*FindPhotos)(const std::string&, std::vector<std::string>&) const;
  // Handed to MergeObject before a merge: 1 for objects, 0 for events.
  std::uint8_t MergeMode;
  const char *NoSelection, *NoSelectionCaption, *InUse, *InUseCaption, *MergeEmpty,
      *MergeEmptyCaption, *MergeSame, *MergeSameCaption;
};

// The values follow the order of the fields in TVocabularyKind. Neighbouring literals without a
// comma between them form one text, so a comma lost or added shifts every text after it. A new
// field needs a value here and in EventsKind.
const Tfm_MainForm::TVocabularyKind Tfm_MainForm::ObjectsKind = {
    &Tfm_MainForm::ObjectsProxy,
    &TAlbum::FindPhotosWithObject,
    1,
    "Select an object from the list and click the button again.",
    "No object selected.",
    "Object is being used by one or more photo's. Therefore, the object cannot be deleted. Do "
    "you want to see a list of the photo's ?",
    "Object is used.",
    "Select an object in the list and drag it into one of two blue colored boxes and click the "
    "button again.",
    "No objects selected.",
    "Objects to be merged must be different.",
    "Objects are the same."};

const Tfm_MainForm::TVocabularyKind Tfm_MainForm::EventsKind = {
    &Tfm_MainForm::EventsProxy,
    &TAlbum::FindPhotosWithEvent,
    0,
    "Select an event from the list and click the button again.",
    "No event selected.",
    "Event is being used by one or more photo's. Therefore, the event cannot be deleted. Do you "
    "want to see a list of the photo's ?",
    "Event is used.",
    "Select an event in the list and drag it into one of blue colored boxes and click the button "
    "again.",
    "No events selected.",
    "Events to be merged must be different.",
    "Events are the same."};

void Tfm_MainForm::MakeVocabularyTabs() {
  // The first braces bind the form's members in the order of TVocabularyTab, and the second give
  // names, captions and sizes in the order of TVocabularyNames.
  MakeVocabularyTab(
      ts_Objects,
      {pnlObjectsGeneralActions, st_ObjectName, eb_ObjectName, pb_AddObjects, pb_ReplaceObject,
       pb_DeleteObject, gb_AvailableObjects, lb_AvailableObjects, pnlObjectsMergeAction,
       pb_MergeObjects, eb_MergeObject1, eb_MergeObject2, eb_MergeObjectResult},
      {"pnlObjectsGeneralActions",
       "st_ObjectName",
       "Object name:",
       "eb_ObjectName",
       "pb_AddObjects",
       "&Add object",
       "pb_ReplaceObject",
       "&Replace object",
       "pb_DeleteObject",
       "&Delete object",
       "gb_AvailableObjects",
       " Available objects ",
       "lb_AvailableObjects",
       "pnlObjectsMergeAction",
       "pb_MergeObjects",
       "eb_MergeObject1",
       "eb_MergeObject2",
       "eb_MergeObjectResult",
       533,
       287,
       520,
       260});
  // Same order as for the objects, with a larger group box and list: 7 + 645 = 652 of 658 across
  // and 20 + 354 = 374 of 380 down.
  MakeVocabularyTab(
      ts_Events,
      {pnlEventsGeneralActions, st_EventName, eb_EventName, pb_AddEvent, pb_ReplaceEvent,
       pb_DeleteEvent, gb_AvailableEvents, lb_AvailableEvents, pnlEventsMergeAction, pb_MergeEvents,
       eb_MergeEvent1, eb_MergeEvent2, eb_MergeEventResult},
      {"pnlEventsGeneralActions",
       "st_EventName",
       "Event name:",
       "eb_EventName",
       "pb_AddEvent",
       "&Add event",
       "pb_ReplaceEvent",
       "&Replace event",
       "pb_DeleteEvent",
       "&Delete event",
       "gb_AvailableEvents",
       " Available events ",
       "lb_AvailableEvents",
       "pnlEventsMergeAction",
       "pb_MergeEvents",
       "eb_MergeEvent1",
       "eb_MergeEvent2",
       "eb_MergeEventResult",
       658,
       380,
       645,
       354});
  // Must follow both calls, since it attaches handlers to controls of both tabs.
  BindVocabularyTabs();
}

void Tfm_MainForm::BindVocabularyTabs() {
  pb_AddObjects->OnClick = [this] { pb_AddObjectsClick(); };
  pb_ReplaceObject->OnClick = [this] { pb_ReplaceObjectClick(); };
  pb_DeleteObject->OnClick = [this] { pb_DeleteObjectClick(); };
  lb_AvailableObjects->OnClick = [this] { lb_AvailableObjectsClick(); };
  pb_MergeObjects->OnClick = [this] { pb_MergeObjectsClick(); };
  pb_AddEvent->OnClick = [this] { pb_AddEventClick(); };
  pb_ReplaceEvent->OnClick = [this] { pb_ReplaceEventClick(); };
  pb_DeleteEvent->OnClick = [this] { pb_DeleteEventClick(); };
  lb_AvailableEvents->OnClick = [this] { lb_AvailableEventsClick(); };
  pb_MergeEvents->OnClick = [this] { pb_MergeEventsClick(); };
  // One handler serves all four boxes because it looks only at what is being dragged, not at the
  // box below it.
  const auto dragOver = [this](QWidget* source, int x, int y, bool& accept) {
    eb_MergeObject1DragOver(source, x, y, accept);
  };
  for (TEdit* box : {eb_MergeObject1, eb_MergeObject2, eb_MergeEvent1, eb_MergeEvent2})
    SetOnDragOver(box, dragOver);
  // Unlike dragging over, dropping needs a handler for each box: the handler is what tells which
  // vocabulary and which of the two places is meant.
  SetOnDragDrop(eb_MergeObject1,
                [this](QWidget* source, int x, int y) { eb_MergeObject1DragDrop(source, x, y); });
  SetOnDragDrop(eb_MergeObject2,
                [this](QWidget* source, int x, int y) { eb_MergeObjec2DragDrop(source, x, y); });
  SetOnDragDrop(eb_MergeEvent1,
                [this](QWidget* source, int x, int y) { eb_MergeEvent1DragDrop(source, x, y); });
  SetOnDragDrop(eb_MergeEvent2,
                [this](QWidget* source, int x, int y) { eb_MergeEvent2DragDrop(source, x, y); });
}

// ---- Handlers ------------------------------------------------------------------

void Tfm_MainForm::pb_AddObjectsClick() { AddVocabularyItem(ObjectsKind); }
void Tfm_MainForm::pb_AddEventClick() { AddVocabularyItem(EventsKind); }
void Tfm_MainForm::pb_ReplaceObjectClick() { RenameVocabularyItem(ObjectsKind); }
void Tfm_MainForm::pb_ReplaceEventClick() { RenameVocabularyItem(EventsKind); }
void Tfm_MainForm::pb_DeleteObjectClick() { DeleteVocabularyItem(ObjectsKind); }
void Tfm_MainForm::pb_DeleteEventClick() { DeleteVocabularyItem(EventsKind); }
void Tfm_MainForm::pb_MergeObjectsClick() { MergeVocabularyItems(ObjectsKind); }
void Tfm_MainForm::pb_MergeEventsClick() { MergeVocabularyItems(EventsKind); }

void Tfm_MainForm::lb_AvailableObjectsClick() {
  // The proxy exists apart from the list box, so a click is ignored while there is none.
  if (ObjectsProxy) ObjectsProxy->ShowSelected();
}

void Tfm_MainForm::lb_AvailableEventsClick() {
  if (EventsProxy) EventsProxy->ShowSelected();
}

void Tfm_MainForm::eb_MergeObject1DragOver(QWidget* source, int, int, bool& accept) {
  const auto* list = qobject_cast<TListBox*>(source);
  // The cast gives null for anything but a list box, and a list without a current line has no name
  // to offer. In both cases the drop is refused.
  accept = list && list->ItemIndex() >= 0;
}

void Tfm_MainForm::eb_MergeObject1DragDrop(QWidget* source, int, int) {
  // The last argument tells the boxes apart: true for the first, whose name also goes to the
  // result, and false for the second.
  DropVocabularyItem(ObjectsKind, source, true);
}
void Tfm_MainForm::eb_MergeObjec2DragDrop(QWidget* source, int, int) {
  DropVocabularyItem(ObjectsKind, source, false);
}
void Tfm_MainForm::eb_MergeEvent1DragDrop(QWidget* source, int, int) {
  DropVocabularyItem(EventsKind, source, true);
}
void Tfm_MainForm::eb_MergeEvent2DragDrop(QWidget* source, int, int) {
  DropVocabularyItem(EventsKind, source, false);
}

// ---- The work of both tabs --------------------------------------------------------

void Tfm_MainForm::AddVocabularyItem(const TVocabularyKind& kind) {
  // For ObjectsKind this yields ObjectsProxy and for EventsKind EventsProxy. The pointer is
  // borrowed; the form's member keeps ownership.
  TStringListProxy* proxy = (this->*kind.Proxy).get();
  if (!proxy) return;
  proxy->AddItem();
  Modified = true;  // also when the text was refused
}

void Tfm_MainForm::RenameVocabularyItem(const TVocabularyKind& kind) {
  TStringListProxy* proxy = (this->*kind.Proxy).get();
  if (!proxy) return;
  proxy->RenameItem();
  Modified = true;  // also when the text was refused
}

// Deletes the selected item only if no photo uses it. For a name used by three photos the user is
// asked instead, and Yes opens a list of those three; the item stays whatever the answer.
void Tfm_MainForm::DeleteVocabularyItem(const TVocabularyKind& kind) {
  TStringListProxy* proxy = (this->*kind.Proxy).get();
  if (!proxy || !Album) return;
  const std::string name = proxy->GetSelected();
  if (name.empty()) {
    Warn(kind.NoSelection, kind.NoSelectionCaption);
    return;
  }
  std::vector<std::string> paths;
  // The search runs before anything is removed, and its paths are kept for the list offered below.
  if (!((*Album).*kind.FindPhotos)(name, paths)) {
    proxy->DeleteItem();
    // Set on this path only, because the other ways through this method delete nothing.
    Modified = true;
    return;
  }
  // Showing the list has to remain the last step. ShowPhotoList may close this album and open
  // another, after which proxy and the paths could belong to an album no longer open.
  if (MessageBox(kind.InUse, kind.InUseCaption, MB_YESNO | MB_ICONWARNING) == IDYES)
    ShowPhotoList(paths);
}

void Tfm_MainForm::DropVocabularyItem(const TVocabularyKind& kind, QWidget* source, bool first) {
  TStringListProxy* proxy = (this->*kind.Proxy).get();
  // The source is checked only for being a list box; the name itself is read from the proxy's
  // selection.
  if (!proxy || !qobject_cast<TListBox*>(source)) return;
  const std::string name = proxy->GetSelected();
  // The result follows the first box. With Boat dropped on the first and Ship on the second, the
  // result reads Boat, whichever drop came first.
  if (first) {
    proxy->Merge1Edit->SetText(name);
    proxy->ResultEdit->SetText(name);
  } else {
    proxy->Merge2Edit->SetText(name);
  }
}

void Tfm_MainForm::MergeVocabularyItems(const TVocabularyKind& kind) {
  TStringListProxy* proxy = (this->*kind.Proxy).get();
  if (!proxy || !Album) return;
  // Both texts are copied before the checks, and the checks come before MergeObject is touched, so
  // a refused merge changes nothing.
  const std::string first = proxy->Merge1Edit->Text(), second = proxy->Merge2Edit->Text();
  if (first.empty() || second.empty()) {
    Warn(kind.MergeEmpty, kind.MergeEmptyCaption);
    return;
  }
  // The comparison is exact, so Boat and boat count as two different names.
  if (first == second) {
    Warn(kind.MergeSame, kind.MergeSameCaption);
    return;
  }
  // Both tabs share the one MergeObject. Album and mode are set before each merge, as it could
  // otherwise still hold those of the other tab or of an earlier album.
  MergeObject->SetAlbum(Album.get());
  MergeObject->SetMode(kind.MergeMode);
  proxy->MergeItems(*MergeObject);
  Modified = true;
  PhotoWindow->Hide();
  // Comes after the merge, so that the refresh works from the vocabulary as it now stands.
  RefreshAlbumLists();
}

// Empties the controls without going through the proxy or setting Modified, so clearing the tab
// does not count as an edit of the album. ClearEventsTab does the same for events.
void Tfm_MainForm::ClearObjectsTab() {
  eb_ObjectName->Clear();
  lb_AvailableObjects->Clear();
}

void Tfm_MainForm::ClearEventsTab() {
  eb_EventName->Clear();
  lb_AvailableEvents->Clear();
}

}  // namespace glimmerand
