// The main window's Search tab: the conditions of a photo search over the
// open album.
#include "mainform.h"

#include "Accessibility.h"
#include "AlbumUnit.h"
#include "Dialogs.h"
#include "ListControls.h"
#include "PageControl.h"
#include "PhotoListWindowUnit.h"
#include "SearchEngineUnit.h"
#include "SysUtils.h"

#include <algorithm>
#include <cstdint>

namespace glimmerand {

// Builds the search conditions, keeps the selection marks of the album's objects and events in
// step with two list boxes, and runs the search. Entering the tab refills both lists from the open
// album, and a click writes one line's state back to its entity, so a selection outlives the
// refill. The search button reads the controls rather than the marks, checks them, and passes
// names, texts and flags to SearchEngine. The paths found go to ShowPhotoList, which can end by
// closing the album and opening another. The controls must have been built here before a method
// that touches them runs.
void Tfm_MainForm::MakeSearchTab() {
  gb_SearchConditions =
      Make<TGroupBox>(ts_Search, "gb_SearchConditions", 7, 7, 533, 383, "Search conditions");
  st_ObjectsToSearchFor = Make<TLabel>(gb_SearchConditions, "st_ObjectsToSearchFor", 13, 21, 0, 13,
                                       "Select the objects to search for:");
  lb_ObjectsToSearchFor =
      Make<TListBox>(gb_SearchConditions, "lb_ObjectsToSearchFor", 13, 39, 215, 119);
  lb_ObjectsToSearchFor->setToolTip(
      QStringLiteral("Click on one or more objects to search for objects"));
  st_EventsToSearchFor = Make<TLabel>(gb_SearchConditions, "st_EventsToSearchFor", 234, 21, 0, 13,
                                      "Events to search for:");
  lb_EventsToSearchFor =
      Make<TListBox>(gb_SearchConditions, "lb_EventsToSearchFor", 234, 39, 287, 119);
  lb_EventsToSearchFor->setToolTip(
      QStringLiteral("Click one one or more events to search for events"));
  for (TListBox* list : {lb_ObjectsToSearchFor, lb_EventsToSearchFor}) {
    list->SetSorted(true);
    // Several lines can be selected at once, so the search reads every selected line through
    // GetSelectedItems and not just the current one.
    list->SetMultiSelect(true);
  }
  chb_YearSearch =
      Make<TCheckBox>(gb_SearchConditions, "chb_YearSearch", 13, 169, 105, 13, "Search on year:");
  eb_YearSearch = Make<TEdit>(gb_SearchConditions, "eb_YearSearch", 126, 165, 98, 21);
  // The year field stands beside its check box's caption, in whatever font.
  if (chb_YearSearch->sizeHint().width() > chb_YearSearch->width()) {
    chb_YearSearch->resize(chb_YearSearch->sizeHint().width(), chb_YearSearch->height());
    // right() is x + width - 1, so at the design width this gives 13 + 105 - 1 + 9 = 126, the x
    // the field was made with. A caption needing 130 pixels moves the field to 151.
    eb_YearSearch->move(chb_YearSearch->geometry().right() + 9, eb_YearSearch->y());
  }
  eb_YearSearch->SetMaxLength(4);
  chb_Description = Make<TCheckBox>(gb_SearchConditions, "chb_Description", 13, 187, 215, 14,
                                    "Search for words in description:");
  eb_DescriptionKeyWords =
      Make<TEdit>(gb_SearchConditions, "eb_DescriptionKeyWords", 26, 207, 501, 21);
  // Each pair of radio buttons has a group box of its own as parent. The two choices therefore
  // stay independent: picking a button in one box leaves the other box as it was.
  gb_HowManyObjects = Make<TGroupBox>(gb_SearchConditions, "gb_HowManyObjects", 13, 245, 514, 59,
                                      " Which objects ");
  rb_AtLeastOneObject =
      Make<TRadioButton>(gb_HowManyObjects, "rb_AtLeastOneObject", 12, 16, 480, 17,
                         "Photos must have at least one of the selected objects");
  rb_AtLeastOneObject->SetChecked(true);
  rb_AllObjects = Make<TRadioButton>(gb_HowManyObjects, "rb_AllObjects", 12, 36, 480, 17,
                                     "Photos must have all selected objects");
  // The doubled ampersand is shown as a single one; one alone would mark a shortcut letter.
  gb_ObjectsEvents = Make<TGroupBox>(gb_SearchConditions, "gb_ObjectsEvents", 13, 312, 514, 59,
                                     " Objects && Events ");
  rb_ObjectsOrEvents = Make<TRadioButton>(gb_ObjectsEvents, "rb_ObjectsOrEvents", 12, 16, 480, 17,
                                          "Photos must comply with the selected objects or events");
  rb_ObjectsOrEvents->SetChecked(true);
  rb_ObjectsAndEvents =
      Make<TRadioButton>(gb_ObjectsEvents, "rb_ObjectsAndEvents", 12, 36, 480, 17,
                         "Photos must comply with the selected objects and events");
  pb_SearchForPhotos =
      Make<TButton>(ts_Search, "pb_SearchForPhotos", 7, 397, 163, 20, "&Search for photos");
  SetFontColor(pb_SearchForPhotos, clRed);
  pb_ButtonResetSearchsettings = Make<TButton>(ts_Search, "pb_ButtonResetSearchsettings", 180, 397,
                                               146, 20, "&Reset search settings");
  NameFieldsByTheirLabels({{st_ObjectsToSearchFor, lb_ObjectsToSearchFor},
                           {st_EventsToSearchFor, lb_EventsToSearchFor}});
  KeepFieldsUnnamed({eb_YearSearch, eb_DescriptionKeyWords});

  ts_Search->OnEnter = [this] { ts_SearchEnter(); };
  lb_ObjectsToSearchFor->OnClick = [this] { lb_ObjectsToSearchForClick(); };
  lb_EventsToSearchFor->OnClick = [this] { lb_EventsToSearchForClick(); };
  chb_YearSearch->OnClick = [this] { chb_YearSearchClick(); };
  chb_Description->OnClick = [this] { chb_DescriptionClick(); };
  pb_SearchForPhotos->OnClick = [this] { pb_SearchForPhotosClick(); };
  pb_ButtonResetSearchsettings->OnClick = [this] { pb_ButtonResetSearchsettingsClick(); };
}

// Empties the lists only. The marks live in the album's entities, which are not touched here.
void Tfm_MainForm::ClearSearchTab() {
  lb_ObjectsToSearchFor->Clear();
  lb_EventsToSearchFor->Clear();
}

// ---- The search lists ----------------------------------------------------------------

void Tfm_MainForm::FillSearchList(TListBox* listBox, TEntityList& entities) {
  // Selecting from the program runs no click handler, so filling leaves the
  // search marks as they are.
  listBox->Clear();
  for (int i = 0; i < entities.Count(); ++i) {
    const TEntity* entity = entities.Entity(i);
    listBox->Add(entity->GetName());
    if (entity->IsSelected()) {
      const int line = listBox->IndexOf(entity->GetName());
      if (line >= 0) listBox->SetSelected(line, true);
    }
  }
}

// Copies the state of the current line to the entity of the same name. The line number cannot
// serve as the entity's index, because the list is sorted and the entity list has its own order.
// With no current line, or a name the album does not hold, nothing changes.
void Tfm_MainForm::StoreSearchSelection(TListBox* listBox, TEntityList& entities) {
  const int line = listBox->ItemIndex();
  if (line < 0) return;
  const int index = entities.IndexOfName(listBox->Item(line));
  if (index < 0) return;
  if (listBox->Selected(line)) entities.Entity(index)->Select();
  else entities.Entity(index)->Deselect();
}

// Appends to items without clearing it first, so callers pass an empty vector.
void Tfm_MainForm::GetSelectedItems(TListBox* listBox, std::vector<std::string>& items) {
  for (int i = 0; i < listBox->Count(); ++i)
    if (listBox->Selected(i)) items.push_back(listBox->Item(i));
}

// ---- Handlers --------------------------------------------------------------------------

void Tfm_MainForm::ts_SearchEnter() {
  // Without an album the lists keep their content; emptying them is the task of ClearSearchTab.
  if (Album) {
    FillSearchList(lb_ObjectsToSearchFor, Album->GetObjects());
    FillSearchList(lb_EventsToSearchFor, Album->GetEvents());
  }
  // The handlers are called directly to bring both text fields in line with their check boxes,
  // whatever state those were left in.
  chb_YearSearchClick();
  chb_DescriptionClick();
}

void Tfm_MainForm::lb_ObjectsToSearchForClick() {
  if (Album) StoreSearchSelection(lb_ObjectsToSearchFor, Album->GetObjects());
}

void Tfm_MainForm::lb_EventsToSearchForClick() {
  if (Album) StoreSearchSelection(lb_EventsToSearchFor, Album->GetEvents());
}

// An unchecked box locks and greys its field but leaves the text in place, so checking it again
// brings the old text back.
void Tfm_MainForm::SetSearchEditState(TCheckBox* check, TEdit* edit) {
  edit->SetReadOnly(!check->Checked());
  SetControlColor(edit, check->Checked() ? clWindow : clSilver);
}

void Tfm_MainForm::chb_YearSearchClick() { SetSearchEditState(chb_YearSearch, eb_YearSearch); }

void Tfm_MainForm::chb_DescriptionClick() {
  SetSearchEditState(chb_Description, eb_DescriptionKeyWords);
}

void Tfm_MainForm::pb_SearchForPhotosClick() {
  if (!Album) return;
  // Trimmed before the checks below, so a field holding only spaces counts as not filled in.
  const std::string year = Trim(eb_YearSearch->Text());
  const std::string words = Trim(eb_DescriptionKeyWords->Text());
  const auto warn = [](const char* text, const char* caption) {
    MessageBox(text, caption, MB_OK | MB_ICONWARNING);
  };
  // A missing text is reported only when its check box is on. Both checks come before the search,
  // and the year is checked first, so one click gives at most one of these warnings.
  if (chb_YearSearch->Checked() && year.empty()) {
    warn(
        "You want to search on a year, but you haven't entered a year. Enter a year and click "
        "the search button again.",
        "Year is missing.");
    return;
  }
  if (chb_Description->Checked() && words.empty()) {
    warn(
        "You want to search on words in a description, but you haven't entered a word. Enter "
        "one or more words and click the search button again.",
        "No words.");
    return;
  }
  std::vector<std::string> objectNames, eventNames, results;
  GetSelectedItems(lb_ObjectsToSearchFor, objectNames);
  GetSelectedItems(lb_EventsToSearchFor, eventNames);
  // This mode concerns the selected objects alone; how objects and events combine is told by the
  // flags.
  const std::uint8_t objectMode = rb_AtLeastOneObject->Checked() ? ObjectModeAny : ObjectModeAll;
  // One of sfAnd and sfOr is the base, and the year and word conditions are added to it. With
  // "objects and events" chosen and only the year box checked, flags ends as sfAnd | sfYear.
  TSearchFlags flags = rb_ObjectsAndEvents->Checked() ? sfAnd : sfOr;
  if (chb_YearSearch->Checked()) flags |= sfYear;
  if (chb_Description->Checked()) flags |= sfWords;
  // The check boxes decide whether a text takes part: one left behind in an unchecked field is not
  // passed on. A false result means nothing was found, and results is then not used.
  if (!SearchEngine->Search(*Album, objectNames, eventNames, chb_YearSearch->Checked() ? year : "",
                            chb_Description->Checked() ? words : "", objectMode, flags, results)) {
    warn("No photos found which satisfy the search conditions.", "No photos found.");
    return;
  }
  ShowPhotoList(results);
}

void Tfm_MainForm::pb_ButtonResetSearchsettingsClick() {
  chb_YearSearch->SetChecked(false);
  // Called after the box is cleared, because the handler derives the field's lock and colour from
  // the box.
  chb_YearSearchClick();
  eb_YearSearch->Clear();
  chb_Description->SetChecked(false);
  chb_DescriptionClick();
  eb_DescriptionKeyWords->Clear();
  for (TListBox* list : {lb_ObjectsToSearchFor, lb_EventsToSearchFor})
    for (int i = 0; i < list->Count(); ++i) list->SetSelected(i, false);
  // Clearing the lines is not enough: the entities keep their own marks, and the next
  // ts_SearchEnter would select the same lines again.
  if (Album) {
    for (TEntityList* entities : {&Album->GetObjects(), &Album->GetEvents()})
      for (int i = 0; i < entities->Count(); ++i) entities->Entity(i)->Deselect();
  }
  rb_AtLeastOneObject->SetChecked(true);
  rb_ObjectsOrEvents->SetChecked(true);
}

// ---- The photo-list window ------------------------------------------------------------

void Tfm_MainForm::ShowPhotoList(const std::vector<std::string>& paths) {
  // Declared outside the block because it must outlive the window that supplies it.
  std::string newAlbumFile;
  {
    // The window works on the open album: until it has closed, this window
    // refuses to close, and the album is neither closed nor replaced.
    TBatchScope usingAlbum(*this);
    // Declared after the scope object and so destroyed before it: the window is gone before the
    // album may be closed again. It borrows the album's pointer and does not own it.
    Tfm_PhotoListWindow window(this, Album.get());
    window.SetPhotoList(paths);
    window.ShowModal();
    newAlbumFile = window.GetNewAlbumFile();
  }
  // Runs after the block, since the album cannot be closed while usingAlbum exists. When no new
  // album was made, or closing the current one did not succeed, the open album stays.
  if (newAlbumFile.empty() || !CloseCurrentAlbum()) return;
  OpenAlbum(newAlbumFile);
  pc_Album->SetActivePage(ts_Albums);
}

}  // namespace glimmerand
