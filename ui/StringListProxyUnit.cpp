/*
 * Keeps a vocabulary and the list box that shows it in step. Adding, renaming and deleting change
 * both sides one entry at a time, while a merge changes the vocabulary and then refills the box.
 * Input comes from the edits and the list selection, and a refused add, rename or delete shows a
 * warning and changes nothing. RenameItem is built from DeleteItem and AddItem, so a change to
 * either also affects renaming.
 */
#include "StringListProxyUnit.h"

#include "Controls.h"
#include "Dialogs.h"
#include "EntityListUnit.h"
#include "ListControls.h"
#include "MergeObjectUnit.h"

namespace glimmerand {

namespace {

void Warn(const std::string& text, const std::string& caption) {
  MessageBox(text, caption, MB_OK | MB_ICONWARNING);
}

const char* const NoTextEntered = "Enter a text and click the button again.";
const char* const NoItemSelected = "Select an item from the list and click the button again.";

}  // namespace

TStringListProxy::TStringListProxy(TEntityList* entities, TEdit* nameEdit, TEdit* merge1Edit,
                                   TEdit* merge2Edit, TEdit* resultEdit, TListBox* listBox)
    : Entities(entities),
      NameEdit(nameEdit),
      ListBox(listBox),
      Merge1Edit(merge1Edit),
      Merge2Edit(merge2Edit),
      ResultEdit(resultEdit) {
  ClearMergeFields();
}

void TStringListProxy::FillListBox() {
  ListBox->Clear();
  for (int i = 0; i < Entities->Count(); ++i) ListBox->Add(Entities->NameAt(i));
}

void TStringListProxy::AddItem() {
  const std::string text = NameEdit->Text();
  if (text.empty()) {
    Warn(NoTextEntered, "No text entered.");
    NameEdit->setFocus();
    return;
  }
  if (Entities->IndexOfName(text) != -1) {
    Warn(text + " exists already, enter a different text.", "Text cannot be used.");
    return;
  }
  ListBox->Add(text);
  Entities->AddName(text);
  // The position is looked up because the list box sorts its lines, so the new one need not be
  // last.
  ListBox->SetItemIndex(ListBox->IndexOf(text));
}

void TStringListProxy::RenameItem() {
  if (ListBox->ItemIndex() < 0) {
    Warn(NoItemSelected, "No item selected.");
    return;
  }
  const std::string newName = NameEdit->Text();
  if (newName.empty()) {
    Warn(NoTextEntered, "No text entered.");
    NameEdit->setFocus();
    return;
  }
  const std::string oldName = ListBox->Item(ListBox->ItemIndex());
  if (oldName == newName) {
    Warn("The selected item in the list and the text entered are identical.", "Identical texts.");
    return;
  }
  if (ListBox->IndexOf(newName) >= 0) {
    Warn(newName + " exists already, enter a different text.", "Text cannot be used.");
    NameEdit->setFocus();
    return;
  }
  // The ID is read before DeleteItem removes the entry that holds it. AddItem then takes the new
  // name from the name edit, and the old ID is put back: "Beach" with ID 7 becomes "Coast" with ID
  // 7, so whatever refers to 7 still finds its entry.
  const int id = Entities->IDOfName(oldName);
  DeleteItem();
  AddItem();
  const int index = Entities->IndexOfName(newName);
  if (index >= 0) Entities->Entity(index)->SetID(id);
  ClearMergeFields();
}

void TStringListProxy::DeleteItem() {
  const int selected = ListBox->ItemIndex();
  if (selected < 0) {
    Warn(NoItemSelected, "No item selected.");
    ListBox->setFocus();
    return;
  }
  // The name is copied first, since the line is gone after the Delete below.
  const std::string name = ListBox->Item(selected);
  ListBox->Delete(selected);
  Entities->DeleteName(name);
  ClearMergeFields();
}

void TStringListProxy::MergeItems(TMergeObject& mergeObject) {
  const int from1 = Entities->IDOfName(Merge1Edit->Text());
  const int from2 = Entities->IDOfName(Merge2Edit->Text());
  const int to = Entities->IDOfName(ResultEdit->Text());
  // With IDs 4 and 9 in the merge boxes and 9 as the result, 4 goes into 9 and the first name is
  // deleted; with 4 as the result, 9 goes into 4 and the second name is deleted.
  if (to != from1) {
    mergeObject.Merge(from1, to);
    Entities->DeleteName(Merge1Edit->Text());
  } else {
    mergeObject.Merge(from2, to);
    Entities->DeleteName(Merge2Edit->Text());
  }
  FillListBox();
  // Cleared last, because the names to delete are read from these boxes.
  ClearMergeFields();
}

void TStringListProxy::ShowSelected() {
  if (ListBox->ItemIndex() >= 0) NameEdit->SetText(ListBox->Item(ListBox->ItemIndex()));
}

std::string TStringListProxy::GetSelected() {
  return ListBox->ItemIndex() >= 0 ? ListBox->Item(ListBox->ItemIndex()) : std::string();
}

void TStringListProxy::ClearMergeFields() {
  Merge1Edit->Clear();
  Merge2Edit->Clear();
  ResultEdit->Clear();
}

}  // namespace glimmerand
