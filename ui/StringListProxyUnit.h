// The controller of a vocabulary tab: binds one vocabulary of the open album
// to the tab's list box, name edit and three merge boxes, with the list-level
// operations and their messages.  It owns none of them.
#pragma once

#include <string>

namespace glimmerand {

class TEdit;
class TEntityList;
class TListBox;
class TMergeObject;

class TStringListProxy {
public:
  // Keeps the six references and empties the three merge boxes; the list box
  // is not filled.
  TStringListProxy(TEntityList* entities, TEdit* nameEdit, TEdit* merge1Edit, TEdit* merge2Edit,
                   TEdit* resultEdit, TListBox* listBox);
  virtual ~TStringListProxy() = default;
  TStringListProxy(const TStringListProxy&) = delete;
  TStringListProxy& operator=(const TStringListProxy&) = delete;

  // The list box holds one line per entry (it sorts them).
  virtual void FillListBox();
  // The selected entry takes the name edit's text and keeps its ID.
  virtual void RenameItem();
  // Removes the selected entry from the list box and the vocabulary.
  virtual void DeleteItem();
  // Merges the entries named in the merge boxes: the one the result box does
  // not name goes into the other and is deleted.  The caller has given the
  // merge object its album and mode.
  virtual void MergeItems(TMergeObject& mergeObject);
  // The selected line into the name edit.
  virtual void ShowSelected();
  // The selected line's text; empty when none is selected.
  virtual std::string GetSelected();
  virtual void ClearMergeFields();
  // Adds the name edit's text as a new entry.
  void AddItem();

  TEntityList* Entities;
  TEdit* NameEdit;
  TListBox* ListBox;
  TEdit* Merge1Edit;
  TEdit* Merge2Edit;
  TEdit* ResultEdit;
};

}  // namespace glimmerand
