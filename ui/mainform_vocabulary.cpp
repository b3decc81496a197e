// The main window's Objects and Events tabs: the open album's object and
// event vocabularies.
#include "mainform.h"

#include "ListControls.h"
#include "PageControl.h"

namespace glimmerand {

namespace {

// The components of one vocabulary tab.
struct TVocabularyTab {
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

struct TVocabularyNames {
  const char *General, *NameLabel, *NameCaption, *NameEdit, *Add, *AddCaption, *Replace,
      *ReplaceCaption, *Delete, *DeleteCaption, *Group, *GroupCaption, *List, *Merge,
      *MergeButton, *Merge1, *Merge2, *Result;
  int GroupWidth, GroupHeight, ListWidth, ListHeight;
};

void MakeVocabularyTab(TTabSheet* page, const TVocabularyTab& tab, const TVocabularyNames& names) {
  constexpr int width = Tfm_MainForm::DesignPageWidth, height = Tfm_MainForm::DesignPageHeight;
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
  tab.List->DragMode = dmAutomatic;

  tab.MergeButton = Make<TButton>(tab.Merge, names.MergeButton, 7, 5, 75, 23, "&Merge");
  tab.Merge1 = Make<TEdit>(tab.Merge, names.Merge1, 90, 6, 150, 21);
  tab.Merge2 = Make<TEdit>(tab.Merge, names.Merge2, 248, 6, 150, 21);
  tab.Result = Make<TEdit>(tab.Merge, names.Result, 406, 6, 150, 21);
  for (TEdit* box : {tab.Merge1, tab.Merge2}) {
    box->SetReadOnly(true);
    SetControlColor(box, clAqua);
  }
  tab.Result->SetReadOnly(true);
}

}  // namespace

void Tfm_MainForm::MakeVocabularyTabs() {
  MakeVocabularyTab(
      ts_Objects,
      {pnlObjectsGeneralActions, st_ObjectName, eb_ObjectName, pb_AddObjects, pb_ReplaceObject,
       pb_DeleteObject, gb_AvailableObjects, lb_AvailableObjects, pnlObjectsMergeAction,
       pb_MergeObjects, eb_MergeObject1, eb_MergeObject2, eb_MergeObjectResult},
      {"pnlObjectsGeneralActions", "st_ObjectName", "Object name:", "eb_ObjectName",
       "pb_AddObjects", "&Add object", "pb_ReplaceObject", "&Replace object", "pb_DeleteObject",
       "&Delete object", "gb_AvailableObjects", " Available objects ", "lb_AvailableObjects",
       "pnlObjectsMergeAction", "pb_MergeObjects", "eb_MergeObject1", "eb_MergeObject2",
       "eb_MergeObjectResult", 533, 287, 520, 260});
  MakeVocabularyTab(
      ts_Events,
      {pnlEventsGeneralActions, st_EventName, eb_EventName, pb_AddEvent, pb_ReplaceEvent,
       pb_DeleteEvent, gb_AvailableEvents, lb_AvailableEvents, pnlEventsMergeAction,
       pb_MergeEvents, eb_MergeEvent1, eb_MergeEvent2, eb_MergeEventResult},
      {"pnlEventsGeneralActions", "st_EventName", "Event name:", "eb_EventName", "pb_AddEvent",
       "&Add event", "pb_ReplaceEvent", "&Replace event", "pb_DeleteEvent", "&Delete event",
       "gb_AvailableEvents", " Available events ", "lb_AvailableEvents", "pnlEventsMergeAction",
       "pb_MergeEvents", "eb_MergeEvent1", "eb_MergeEvent2", "eb_MergeEventResult", 658, 380, 645,
       354});
}

void Tfm_MainForm::ClearObjectsTab() {
  eb_ObjectName->Clear();
  lb_AvailableObjects->Clear();
}

void Tfm_MainForm::ClearEventsTab() {
  eb_EventName->Clear();
  lb_AvailableEvents->Clear();
}

}  // namespace glimmerand
