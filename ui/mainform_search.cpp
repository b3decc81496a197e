// The main window's Search tab: the conditions of a photo search over the
// open album.
#include "mainform.h"

#include "ListControls.h"
#include "PageControl.h"

namespace glimmerand {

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
    list->SetMultiSelect(true);
  }
  chb_YearSearch =
      Make<TCheckBox>(gb_SearchConditions, "chb_YearSearch", 13, 169, 105, 13, "Search on year:");
  eb_YearSearch = Make<TEdit>(gb_SearchConditions, "eb_YearSearch", 126, 165, 98, 21);
  // The year field stands beside its check box's caption, in whatever font.
  if (chb_YearSearch->sizeHint().width() > chb_YearSearch->width()) {
    chb_YearSearch->resize(chb_YearSearch->sizeHint().width(), chb_YearSearch->height());
    eb_YearSearch->move(chb_YearSearch->geometry().right() + 9, eb_YearSearch->y());
  }
  eb_YearSearch->SetMaxLength(4);
  chb_Description = Make<TCheckBox>(gb_SearchConditions, "chb_Description", 13, 187, 215, 14,
                                    "Search for words in description:");
  eb_DescriptionKeyWords =
      Make<TEdit>(gb_SearchConditions, "eb_DescriptionKeyWords", 26, 207, 501, 21);
  gb_HowManyObjects =
      Make<TGroupBox>(gb_SearchConditions, "gb_HowManyObjects", 13, 245, 514, 59, " Which objects ");
  rb_AtLeastOneObject = Make<TRadioButton>(gb_HowManyObjects, "rb_AtLeastOneObject", 12, 16, 480, 17,
                                           "Photos must have at least one of the selected objects");
  rb_AtLeastOneObject->SetChecked(true);
  rb_AllObjects = Make<TRadioButton>(gb_HowManyObjects, "rb_AllObjects", 12, 36, 480, 17,
                                     "Photos must have all selected objects");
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
}

void Tfm_MainForm::ClearSearchTab() {
  lb_ObjectsToSearchFor->Clear();
  lb_EventsToSearchFor->Clear();
}

}  // namespace glimmerand

namespace glimmerand {

// The search lists come with the tab's handlers; until then they stay empty.
void Tfm_MainForm::FillSearchList(TListBox*, TEntityList&) {}
void Tfm_MainForm::StoreSearchSelection(TListBox*, TEntityList&) {}
void Tfm_MainForm::GetSelectedItems(TListBox*, std::vector<std::string>&) {}

}  // namespace glimmerand
