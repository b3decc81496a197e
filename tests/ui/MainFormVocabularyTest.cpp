// The Objects and Events tabs' controller of a vocabulary: adding,
// renaming, deleting and merging entries through the tab's list and edits.
#include "MainFormTestSupport.h"

#include "AlbumUnit.h"
#include "ListControls.h"
#include "MergeObjectUnit.h"
#include "PageControl.h"
#include "PhotoListWindowUnit.h"
#include "PhotoWindowUnit.h"
#include "StringListProxyUnit.h"

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

// Tests the editing of a vocabulary at two levels. The first tests put the proxy on bare controls
// and an album in memory, then check the vocabulary, the list and the message boxes after each
// call. The later ones open a saved sample album in the main window and use the buttons and drop
// handlers of its tabs. Photos refer to entries by id, so the tests keep comparing ids before and
// after a rename or merge. The vocabulary keeps its own order while the list is sorted, so the
// same entries are expected in different orders.
class VocabularyProxy : public ::testing::Test {
protected:
  void SetUp() override {
    // Set before the proxy is built, so that the first test can see the constructor emptying the
    // box.
    Merge1.SetText("left over");
    // The proxy is given the addresses of the fixture's controls and vocabulary and works on them
    // directly.
    Proxy = std::make_unique<TStringListProxy>(&Album.GetObjects(), &Name, &Merge1, &Merge2,
                                               &Result, &List);
    List.SetSorted(true);
  }
  // Takes the user's way, through the name box, so the proxy's checks on the text apply. AddName
  // on the vocabulary would bypass them.
  void Add(const std::string& name) {
    Name.SetText(name);
    Proxy->AddItem();
  }
  // The captions in the order the boxes appeared, so one comparison checks both which messages
  // came and that there were no others.
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const TMessageBox& box : Boxes.Boxes) captions.push_back(box.Caption);
    return captions;
  }
  TMessageBoxRecorder Boxes;
  // The tests on this album work in memory and don't save it, so the path need not exist.
  TAlbum Album{"/albums/trip.qal"};
  TEdit Name, Merge1, Merge2, Result;
  TListBox List;
  // Declared last and so destroyed first, while the controls and the album it points to still
  // exist.
  std::unique_ptr<TStringListProxy> Proxy;
};

}  // namespace

TEST_F(VocabularyProxy, ANewProxyEmptiesTheMergeBoxesAndFillsNothing) {
  EXPECT_EQ(Merge1.Text(), "");
  // Added behind the proxy's back, so the list stays empty until FillListBox copies the vocabulary
  // into it.
  Album.GetObjects().AddName("Sea");
  EXPECT_EQ(List.Count(), 0);
  Proxy->FillListBox();
  EXPECT_EQ(List.Items(), std::vector<std::string>{"Sea"});
}

TEST_F(VocabularyProxy, AddingRefusesAnEmptyTextAndAnExactDuplicate) {
  Add("Sea");
  Add("");
  Add("Sea");
  Add("sea");  // other letter case: a second entry
  // The empty text gives the first box and the second "Sea" the other. "sea" gives none and
  // becomes the second entry.
  EXPECT_EQ(Captions(), (std::vector<std::string>{"No text entered.", "Text cannot be used."}));
  EXPECT_EQ(Boxes.Boxes[1].Text, "Sea exists already, enter a different text.");
  EXPECT_EQ(Album.GetObjects().Count(), 2);
  EXPECT_EQ(List.ItemIndex(), List.IndexOf("sea")) << "the first line of that text";
}

TEST_F(VocabularyProxy, RenamingKeepsTheIdAndPutsTheEntryLast) {
  Add("Sea");
  Add("Beach");
  const int id = Album.GetObjects().IDOfName("Sea");
  List.SetItemIndex(List.IndexOf("Sea"));
  Name.SetText("SEA");
  // Renaming compares without regard to letter case, unlike adding, so "SEA" is refused because
  // "Sea" exists, even though that is the entry being renamed.
  Proxy->RenameItem();
  EXPECT_EQ(Captions(), std::vector<std::string>{"Text cannot be used."})
      << "only the case differs";
  Name.SetText("Ocean");
  // The refused rename left the line selected, so this one still applies to "Sea".
  Proxy->RenameItem();
  EXPECT_EQ(Album.GetObjects().IDOfName("Ocean"), id);
  // "Sea" was at 0 and "Beach" at 1. The renamed entry leaves its place and goes to the end, so
  // "Beach" moves to 0 and "Ocean" stands at 1.
  EXPECT_EQ(Album.GetObjects().NameAt(1), "Ocean");
  EXPECT_EQ(Album.GetObjects().IndexOfName("Sea"), -1);
  EXPECT_EQ(List.Items(), (std::vector<std::string>{"Beach", "Ocean"}));
}

TEST_F(VocabularyProxy, DeletingAndMergingWorkOnTheSelectedAndTheDroppedEntries) {
  Add("Sea");
  Add("Beach");
  Add("Sand");
  // Adding selects the new line, so the selection has to be cleared to reach the message.
  List.SetItemIndex(-1);
  Proxy->DeleteItem();
  EXPECT_EQ(Captions(), std::vector<std::string>{"No item selected."});
  List.SetItemIndex(List.IndexOf("Sand"));
  // Any text will do: a delete empties the merge boxes even when they don't name the deleted
  // entry.
  Merge1.SetText("x");
  Proxy->DeleteItem();
  EXPECT_EQ(Album.GetObjects().IndexOfName("Sand"), -1);
  EXPECT_EQ(Merge1.Text(), "");

  // Beach merged into Sea: the photo keeps Sea once.
  SampleAlbum sample(1);
  // The vocabulary has to belong to the same album as the photo, so a new proxy takes over the
  // same controls for the sample's album.
  Proxy = std::make_unique<TStringListProxy>(&sample.Album->GetObjects(), &Name, &Merge1, &Merge2,
                                             &Result, &List);
  Add("Sea");
  Add("Beach");
  TPhoto& photo = sample.Photo(0);
  photo.GetObjectIDs().AddValue(sample.Album->ObjectIDOfName("Sea"));
  photo.GetObjectIDs().AddValue(sample.Album->ObjectIDOfName("Beach"));
  // The first box names the entry that stays, the second the one that goes, and the result box the
  // name it has afterwards.
  Merge1.SetText("Sea");
  Result.SetText("Sea");
  Merge2.SetText("Beach");
  TMergeObject merge;
  // The merge needs the album as well as the vocabulary, because the ids on the photos change too.
  merge.SetAlbum(sample.Album.get());
  merge.SetMode(1);
  Proxy->MergeItems(merge);
  EXPECT_EQ(List.Items(), std::vector<std::string>{"Sea"});
  EXPECT_EQ(sample.Album->GetObjects().Count(), 1);
  // The photo had both ids. Putting Sea in Beach's place alone would leave Sea twice, so the count
  // shows that the duplicate is dropped.
  ASSERT_EQ(photo.GetObjectIDs().Count(), 1);
  // The joined text is empty only if each of the three boxes is.
  EXPECT_EQ(Merge1.Text() + Merge2.Text() + Result.Text(), "");
}

// ---- The Objects and Events tabs of the main window --------------------------------

namespace {

class VocabularyTabs : public SampleFormTest {
protected:
  // Selects the line of that text in the list, as the user's click does.
  static void Select(TListBox* list, const std::string& text) {
    // A text that is not in the list gives -1, which clears the selection instead of failing here;
    // a misspelt name shows up later as a "nothing selected" message.
    list->SetItemIndex(list->IndexOf(text));
  }
  // Gives the names in the vocabulary's own order, which differs from the sorted order of the list
  // on the tab.
  std::vector<std::string> ObjectNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < Open().GetObjects().Count(); ++i)
      names.push_back(Open().GetObjects().NameAt(i));
    return names;
  }
};

// One row per message: Act brings the form to the point where exactly one warning box appears, and
// the other fields say what that box holds and whether the album then counts as modified. The add
// and replace rows expect true although the text is refused; the delete and merge rows expect
// false.
struct TabMessageCase {
  const char* Name;
  std::function<void(Tfm_MainForm&)> Act;
  std::string Text;
  std::string Caption;
  TMsgButtons Buttons;
  bool Modified;  // afterwards
};

void PrintTo(const TabMessageCase& c, std::ostream* os) { *os << c.Name; }

class VocabularyMessages : public VocabularyTabs,
                           public ::testing::WithParamInterface<TabMessageCase> {};

const TMsgButtons OK{TMsgButton::OK};
const TMsgButtons YesNo{TMsgButton::Yes, TMsgButton::No};

// Plays a drag from the list to a merge box without a mouse: select the line, ask the drag-over
// handler, then call the drop handler of that box. A new merge box needs its own branch, since the
// last else takes every box not named before it.
void Drop(TEdit* box, TListBox* list, const std::string& text) {
  list->SetItemIndex(list->IndexOf(text));
  // Starts as false, so acceptance can only come from the handler.
  bool accept = false;
  // The forms' drop handlers as the drag ends on the box.
  auto* form = qobject_cast<Tfm_MainForm*>(box->window());
  form->eb_MergeObject1DragOver(list, 0, 0, accept);
  // A failed ASSERT leaves only this helper. The test is marked as failed but carries on without
  // the drop.
  ASSERT_TRUE(accept);
  if (box == form->eb_MergeObject1) form->eb_MergeObject1DragDrop(list, 0, 0);
  else if (box == form->eb_MergeObject2) form->eb_MergeObjec2DragDrop(list, 0, 0);
  else if (box == form->eb_MergeEvent1) form->eb_MergeEvent1DragDrop(list, 0, 0);
  else form->eb_MergeEvent2DragDrop(list, 0, 0);
}

}  // namespace

TEST_P(VocabularyMessages, ShowTheirBoxAndChangeNoVocabulary) {
  const TabMessageCase& c = GetParam();
  Tfm_MainForm& form = OpenSample();
  const int objects = Open().GetObjects().Count(), events = Open().GetEvents().Count();
  // Declines the question in the rows with Yes and No, so no photo list opens and the last check
  // finds no modal window.
  Boxes.Answer(mrNo);
  c.Act(form);
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Text, c.Text);
  EXPECT_EQ(Boxes.Boxes[0].Caption, c.Caption);
  EXPECT_EQ(Boxes.Boxes[0].Icon, TMsgIcon::Warning);
  EXPECT_EQ(Boxes.Boxes[0].Buttons, c.Buttons);
  EXPECT_EQ(form.Modified, c.Modified);
  EXPECT_EQ(Open().GetObjects().Count(), objects);
  EXPECT_EQ(Open().GetEvents().Count(), events);
  EXPECT_TRUE(Modals.Shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tabs, VocabularyMessages,
    ::testing::Values(
        TabMessageCase{"DeleteObjectWithoutSelection",
                       [](Tfm_MainForm& f) { f.pb_DeleteObject->Click(); },
                       "Select an object from the list and click the button again.",
                       "No object selected.", OK, false},
        TabMessageCase{"DeleteEventWithoutSelection",
                       [](Tfm_MainForm& f) { f.pb_DeleteEvent->Click(); },
                       "Select an event from the list and click the button again.",
                       "No event selected.", OK, false},
        TabMessageCase{"DeleteObjectInUse",
                       [](Tfm_MainForm& f) {
                         // Beach is on photo0 and photo1, so the delete turns into a question.
                         f.lb_AvailableObjects->SetItemIndex(
                             f.lb_AvailableObjects->IndexOf("Beach"));
                         f.pb_DeleteObject->Click();
                       },
                       "Object is being used by one or more photo's. Therefore, the object cannot "
                       "be deleted. Do you want to see a list of the photo's ?",
                       "Object is used.", YesNo, false},
        TabMessageCase{"DeleteEventInUse",
                       [](Tfm_MainForm& f) {
                         f.lb_AvailableEvents->SetItemIndex(f.lb_AvailableEvents->IndexOf("Party"));
                         f.pb_DeleteEvent->Click();
                       },
                       "Event is being used by one or more photo's. Therefore, the event cannot be "
                       "deleted. Do you want to see a list of the photo's ?",
                       "Event is used.", YesNo, false},
        TabMessageCase{"MergeObjectsWithAnEmptyBox",
                       [](Tfm_MainForm& f) {
                         // Only the first box is filled. The events row below fills only the
                         // second, so between them both boxes are tested for being empty.
                         Drop(f.eb_MergeObject1, f.lb_AvailableObjects, "Sea");
                         f.pb_MergeObjects->Click();
                       },
                       "Select an object in the list and drag it into one of two blue colored "
                       "boxes and click the button again.",
                       "No objects selected.", OK, false},
        TabMessageCase{"MergeEventsWithAnEmptyBox",
                       [](Tfm_MainForm& f) {
                         Drop(f.eb_MergeEvent2, f.lb_AvailableEvents, "Trip");
                         f.pb_MergeEvents->Click();
                       },
                       "Select an event in the list and drag it into one of blue colored boxes "
                       "and click the button again.",
                       "No events selected.", OK, false},
        TabMessageCase{"MergeObjectsThatAreTheSame",
                       [](Tfm_MainForm& f) {
                         Drop(f.eb_MergeObject1, f.lb_AvailableObjects, "Sea");
                         Drop(f.eb_MergeObject2, f.lb_AvailableObjects, "Sea");
                         f.pb_MergeObjects->Click();
                       },
                       "Objects to be merged must be different.", "Objects are the same.", OK,
                       false},
        TabMessageCase{"MergeEventsThatAreTheSame",
                       [](Tfm_MainForm& f) {
                         Drop(f.eb_MergeEvent1, f.lb_AvailableEvents, "Trip");
                         Drop(f.eb_MergeEvent2, f.lb_AvailableEvents, "Trip");
                         f.pb_MergeEvents->Click();
                       },
                       "Events to be merged must be different.", "Events are the same.", OK, false},
        TabMessageCase{"AddWithoutText",
                       [](Tfm_MainForm& f) {
                         f.eb_EventName->Clear();
                         f.pb_AddEvent->Click();
                       },
                       "Enter a text and click the button again.", "No text entered.", OK, true},
        TabMessageCase{"AddAnExistingName",
                       [](Tfm_MainForm& f) {
                         f.eb_ObjectName->SetText("Dog");
                         f.pb_AddObjects->Click();
                       },
                       "Dog exists already, enter a different text.", "Text cannot be used.", OK,
                       true},
        TabMessageCase{"ReplaceWithoutSelection",
                       [](Tfm_MainForm& f) {
                         // "Cat" is a new name and would be allowed; the missing selection alone
                         // causes the message.
                         f.eb_ObjectName->SetText("Cat");
                         f.pb_ReplaceObject->Click();
                       },
                       "Select an item from the list and click the button again.",
                       "No item selected.", OK, true},
        TabMessageCase{"ReplaceByTheSameNameInOtherCase",
                       [](Tfm_MainForm& f) {
                         // The only entry in the way of "TRIP" is the selected one itself.
                         f.lb_AvailableEvents->SetItemIndex(f.lb_AvailableEvents->IndexOf("Trip"));
                         f.eb_EventName->SetText("TRIP");
                         f.pb_ReplaceEvent->Click();
                       },
                       "TRIP exists already, enter a different text.", "Text cannot be used.", OK,
                       true}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST_F(VocabularyTabs, TheListsAreSortedWithoutRegardToLetterCase) {
  Tfm_MainForm& form = OpenSample();
  for (const char* name : {"beach hut", "anchor", "Zebra"}) {
    form.eb_ObjectName->SetText(name);
    form.pb_AddObjects->Click();
  }
  // Capitals sort before small letters in plain byte order, which would put "Zebra" ahead of
  // "anchor". Here case is ignored, and "Beach" precedes the longer "beach hut".
  EXPECT_EQ(
      form.lb_AvailableObjects->Items(),
      (std::vector<std::string>{"anchor", "Beach", "beach hut", "Dog", "Sand", "Sea", "Zebra"}));
  // A name that differs only in letter case is a second entry; the first of
  // the two lines is selected.
  form.eb_ObjectName->SetText("dog");
  form.pb_AddObjects->Click();
  // Four names of the sample, three added above and "dog" make 8.
  EXPECT_EQ(Open().GetObjects().Count(), 8);
  EXPECT_EQ(form.lb_AvailableObjects->ItemIndex(), form.lb_AvailableObjects->IndexOf("Dog"));
  EXPECT_EQ(form.lb_AvailableObjects->Item(form.lb_AvailableObjects->ItemIndex()), "Dog");
  EXPECT_TRUE(form.Modified);
}

TEST_F(VocabularyTabs, AListClickShowsTheNameAndARenameKeepsTheEntrysNumber) {
  Tfm_MainForm& form = OpenSample();
  TEntityList& objects = Open().GetObjects();
  const int id = objects.IDOfName("Beach");
  const int next = objects.GetNextID();
  // Marks the entry before the rename, so the later check can tell that the renamed entry doesn't
  // carry the mark over.
  objects.Entity(objects.IndexOfName("Beach"))->Select();
  Select(form.lb_AvailableObjects, "Beach");
  // Setting the line in code stands for the click, so its handler is called by hand to fill the
  // name box.
  form.lb_AvailableObjectsClick();
  EXPECT_EQ(form.eb_ObjectName->Text(), "Beach");
  form.eb_ObjectName->SetText("Shore");
  form.pb_ReplaceObject->Click();
  EXPECT_TRUE(Boxes.Boxes.empty());
  EXPECT_EQ(objects.IDOfName("Shore"), id);
  EXPECT_EQ(objects.NameAt(objects.Count() - 1), "Shore") << "last in the vocabulary";
  EXPECT_FALSE(objects.Entity(objects.Count() - 1)->IsSelected());
  // The rename uses up a number although the entry keeps its own id, so the next id is one higher
  // than before.
  EXPECT_EQ(objects.GetNextID(), next + 1);
  // Photo 0 has Sea and Beach, so Beach is at position 1; on photo 1 it is at 0. Both photos show
  // the new name because they hold the unchanged id.
  EXPECT_EQ(Open().ObjectNameOfID(OpenPhoto(0).GetObjectIDs().Int(1)->GetValue()), "Shore");
  EXPECT_EQ(Open().ObjectNameOfID(OpenPhoto(1).GetObjectIDs().Int(0)->GetValue()), "Shore");
  EXPECT_TRUE(form.Modified);
}

TEST_F(VocabularyTabs, AnUnusedEntryIsDeletedWithTheMergeBoxesEmptied) {
  Tfm_MainForm& form = OpenSample();
  // The drop fills the result box as well as the first merge box, so both have something to lose
  // in the delete.
  Drop(form.eb_MergeObject1, form.lb_AvailableObjects, "Dog");
  Select(form.lb_AvailableObjects, "Sand");
  form.pb_DeleteObject->Click();
  EXPECT_TRUE(Boxes.Boxes.empty());
  // Sand was the last of the four names; the others keep their order.
  EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"Sea", "Beach", "Dog"}));
  EXPECT_EQ(form.lb_AvailableObjects->IndexOf("Sand"), -1);
  EXPECT_EQ(form.eb_MergeObject1->Text() + form.eb_MergeObjectResult->Text(), "");
  EXPECT_TRUE(form.Modified);
}

TEST_F(VocabularyTabs, AnEntryInUseOffersTheListOfItsPhotos) {
  Tfm_MainForm& form = OpenSample();
  std::vector<std::string> listed;
  // Both start as true, so a false afterwards proves that the attempt was made and refused.
  bool closed = true, albumClosed = true;
  // This runs while the photo list is open as a modal window, the only time its lines can be read
  // and the closing tried.
  Modals.Answer([&](TForm& window) {
    listed = qobject_cast<Tfm_PhotoListWindow*>(&window)->lb_Photos->Items();
    // The list works on the open album: neither it nor the window closes.
    closed = form.Close();
    albumClosed = form.CloseCurrentAlbum();
    return mrCancel;
  });
  Boxes.Answer(mrYes);
  Select(form.lb_AvailableObjects, "Beach");
  form.pb_DeleteObject->Click();
  EXPECT_EQ(Modals.Shown, std::vector<std::string>{"fm_PhotoListWindow"});
  EXPECT_EQ(listed, (std::vector<std::string>{Path(0), Path(1)}));
  EXPECT_FALSE(closed);
  EXPECT_FALSE(albumClosed);
  EXPECT_NE(form.Album, nullptr);
  EXPECT_NE(Open().GetObjects().IndexOfName("Beach"), -1) << "not deleted";
  EXPECT_FALSE(form.Modified);
}

TEST_F(VocabularyTabs, ANewAlbumMadeFromTheListIsOpened) {
  Tfm_MainForm& form = OpenSample();
  // Photo 2 is not in the list of Holiday's photos. The mark must not bring it into the new album,
  // which is expected to hold photo 0 alone.
  OpenPhoto(2).SetFound(true);  // as a search left it
  const std::string made = Sample.Dir.File("made.qal");
  TFileDialogRecorder dialogs;
  dialogs.Answer(made);
  Modals.Answer([](TForm& window) {
    qobject_cast<Tfm_PhotoListWindow*>(&window)->ButtonShowThumbnailsAlbum->Click();
    return mrCancel;
  });
  // Answers are used in the order given: the first opens the photo list, the second comes after
  // the album is made.
  Boxes.Answer(mrYes);  // see the photos
  Boxes.Answer(mrYes);  // make it current
  // Starts on the Events page, so that the last check shows a real switch to the Albums page.
  form.pc_Album->SetActivePage(form.ts_Events);
  Select(form.lb_AvailableEvents, "Holiday");
  form.pb_DeleteEvent->Click();
  ASSERT_NE(form.Album, nullptr);
  // The form now holds a different album object, so references taken from the old one must not be
  // used past this point.
  EXPECT_EQ(form.Album->GetFileName(), made);
  EXPECT_EQ(form.Album->GetPhotos().Count(), 1);
  EXPECT_EQ(form.pc_Album->ActivePage(), form.ts_Albums);
}

TEST_F(VocabularyTabs, MergingTwoObjectsKeepsTheFirstOnceOnEachPhoto) {
  Tfm_MainForm& form = OpenSample();
  // Shown beforehand, so the check near the end can see that the merge hides it.
  form.PhotoWindow->Show();
  Drop(form.eb_MergeObject1, form.lb_AvailableObjects, "Sea");
  Drop(form.eb_MergeObject2, form.lb_AvailableObjects, "Beach");
  EXPECT_EQ(form.eb_MergeObjectResult->Text(), "Sea");
  EXPECT_FALSE(form.Modified) << "a drop changes nothing";
  const int sea = Open().ObjectIDOfName("Sea");
  form.pb_MergeObjects->Click();
  EXPECT_TRUE(Boxes.Boxes.empty());
  EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"Sea", "Dog", "Sand"}));
  EXPECT_EQ(Open().ObjectIDOfName("Sea"), sea);
  // Photo 0 had Sea and Beach and keeps Sea once. Photo 1 had only Beach and now has Sea in its
  // place.
  ASSERT_EQ(OpenPhoto(0).GetObjectIDs().Count(), 1);
  EXPECT_EQ(OpenPhoto(0).GetObjectIDs().Int(0)->GetValue(), sea);
  EXPECT_EQ(OpenPhoto(1).GetObjectIDs().Int(0)->GetValue(), sea);
  EXPECT_EQ(form.lb_AvailableObjects->IndexOf("Beach"), -1);
  EXPECT_EQ(form.eb_MergeObject1->Text() + form.eb_MergeObject2->Text() +
                form.eb_MergeObjectResult->Text(),
            "");
  EXPECT_FALSE(form.PhotoWindow->Visible());
  EXPECT_TRUE(form.Modified);
}

TEST_F(VocabularyTabs, MergingTwoEventsMovesThePhotosToTheFirst) {
  Tfm_MainForm& form = OpenSample();
  const int holiday = Open().EventIDOfName("Holiday");
  Drop(form.eb_MergeEvent1, form.lb_AvailableEvents, "Holiday");
  Drop(form.eb_MergeEvent2, form.lb_AvailableEvents, "Party");
  form.pb_MergeEvents->Click();
  // Party was photo 1's event. An event is a single id, so it is simply replaced and no duplicate
  // can arise.
  EXPECT_EQ(OpenPhoto(1).GetEventID(), holiday);
  EXPECT_EQ(Open().GetEvents().IndexOfName("Party"), -1);
  EXPECT_EQ(form.lb_AvailableEvents->Items(), (std::vector<std::string>{"Holiday", "Trip"}));
}

TEST_F(VocabularyTabs, TheMergeBoxesAcceptOnlyAListWithASelectedLine) {
  Tfm_MainForm& form = OpenSample();
  struct Case {
    QWidget* Source;
    int Line;
    bool Accepted;
  };
  // The third row drops from the events list on an object box and is accepted: the handler asks
  // for a list with a selected line, not for a particular list.
  for (const Case& c :
       {Case{form.lb_AvailableObjects, -1, false}, Case{form.lb_AvailableObjects, 0, true},
        Case{form.lb_AvailableEvents, 1, true}, Case{form.eb_ObjectName, -1, false}}) {
    // For the edit box the cast gives null, so its -1 is never applied and serves only in the
    // failure text.
    if (auto* list = qobject_cast<TListBox*>(c.Source)) list->SetItemIndex(c.Line);
    // Starts as true, so a refusal has to be set by the handler.
    bool accept = true;
    form.eb_MergeObject1DragOver(c.Source, 0, 0, accept);
    EXPECT_EQ(accept, c.Accepted) << c.Source->objectName().toStdString() << " " << c.Line;
  }
  // Calls the drop without the drag-over before it, so the drop handler has to turn away a source
  // that is not a list by itself.
  form.eb_MergeObject1DragDrop(form.eb_ObjectName, 0, 0);
  EXPECT_EQ(form.eb_MergeObject1->Text(), "") << "only a list's line is dropped";
}
