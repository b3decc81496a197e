// The main window's Search tab: the search lists and their search marks,
// the conditions, the messages and the photo-list window with the found
// photos.
#include "MainFormTestSupport.h"

#include "AlbumUnit.h"
#include "Graphics.h"
#include "ListControls.h"
#include "PageControl.h"
#include "PhotoListWindowUnit.h"
#include "SysUtils.h"

#include <QPalette>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

// Fixture for the Search tab on the sample album. OpenSearch brings the tab up, ClickLine acts as
// the user, SelectedLines reads what a list box shows and Marked reads what the album holds.
// Keeping these last two apart lets a test tell a selection on the screen from a search mark in
// the album.
class SearchTab : public SampleFormTest {
protected:
  Tfm_MainForm& OpenSearch() {
    Tfm_MainForm& form = OpenSample();
    form.pc_Album->SetActivePage(form.ts_Search);
    // The enter handler fills the lists from the marks, so it has to run before a test can click a
    // line in them.
    form.ts_SearchEnter();
    return form;
  }
  // The user's click on the line of that text.
  static void ClickLine(TListBox* list, const std::string& text) {
    // A text that is not in the list gives no item. The ASSERT then leaves this helper but not the
    // calling test, which goes on, already marked as failed.
    QListWidgetItem* item = list->item(list->IndexOf(text));
    ASSERT_NE(item, nullptr) << text;
    // Item views take their mouse events on the viewport, and visualItemRect is in viewport
    // coordinates too. A real click is sent instead of a call that selects the line, because
    // selections made by the program leave the marks alone.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  }
  static std::vector<std::string> SelectedLines(TListBox* list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list->Count(); ++i)
      if (list->Selected(i)) lines.push_back(list->Item(i));
    return lines;
  }
  // The names come in the order of the album's entity list, which can differ from the sorted list
  // box: "Sea" comes before "Dog" here, but after it in the lines.
  static std::vector<std::string> Marked(const TEntityList& entities) {
    std::vector<std::string> names;
    for (int i = 0; i < entities.Count(); ++i)
      if (entities.Entity(i)->IsSelected()) names.push_back(entities.NameAt(i));
    return names;
  }
  // Searches; the photo-list window, when it comes, records its lines.
  std::vector<std::string> Search() {
    std::vector<std::string> listed;
    // The answer must be queued before the click, since the window is shown and closed while Click
    // is still running. If no window comes, the lambda does not run and the result stays empty.
    Modals.Answer([&](TForm& window) {
      listed = qobject_cast<Tfm_PhotoListWindow*>(&window)->lb_Photos->Items();
      return mrCancel;
    });
    Form->pb_SearchForPhotos->Click();
    return listed;
  }
};

}  // namespace

TEST_F(SearchTab, TheUsersClicksSetAndClearTheSearchMarks) {
  Tfm_MainForm& form = OpenSearch();
  EXPECT_EQ(form.lb_ObjectsToSearchFor->Items(),
            (std::vector<std::string>{"Beach", "Dog", "Sand", "Sea"}));
  ClickLine(form.lb_ObjectsToSearchFor, "Dog");
  ClickLine(form.lb_ObjectsToSearchFor, "Sea");
  ClickLine(form.lb_EventsToSearchFor, "Party");
  // The second click has added "Sea" without dropping "Dog": each click toggles its own line, and
  // both marks are set without leaving the tab.
  EXPECT_EQ(Marked(Open().GetObjects()), (std::vector<std::string>{"Sea", "Dog"}));
  EXPECT_EQ(Marked(Open().GetEvents()), std::vector<std::string>{"Party"});
  ClickLine(form.lb_ObjectsToSearchFor, "Dog");  // deselects it at once
  EXPECT_EQ(Marked(Open().GetObjects()), std::vector<std::string>{"Sea"});
  EXPECT_FALSE(form.Modified) << "a mark is no change of the album";

  // Entering the tab again refills the lists from the marks, and the
  // program's selections leave the marks alone.
  form.ts_SearchEnter();
  EXPECT_EQ(SelectedLines(form.lb_ObjectsToSearchFor), std::vector<std::string>{"Sea"});
  EXPECT_EQ(SelectedLines(form.lb_EventsToSearchFor), std::vector<std::string>{"Party"});
  EXPECT_EQ(Marked(Open().GetObjects()), std::vector<std::string>{"Sea"});

  // Saved with the album, for the next time it is opened.
  ASSERT_TRUE(form.SaveCurrentAlbum());
  // The album is read again from its file, so the mark seen here comes from what was saved and not
  // from the album still in memory.
  auto saved = TAlbum::CreateFromFile(Open().GetFileName());
  EXPECT_EQ(Marked(saved->GetObjects()), std::vector<std::string>{"Sea"});
}

TEST_F(SearchTab, TheResetClearsConditionsLinesAndMarks) {
  Tfm_MainForm& form = OpenSearch();
  ClickLine(form.lb_ObjectsToSearchFor, "Dog");
  ClickLine(form.lb_EventsToSearchFor, "Trip");
  // Every condition is moved away from the state expected after the reset, so that each check
  // below would fail if the reset skipped that control.
  form.chb_YearSearch->SetChecked(true);
  form.eb_YearSearch->SetText("2001");
  form.chb_Description->SetChecked(true);
  form.eb_DescriptionKeyWords->SetText("sunny");
  form.rb_AllObjects->SetChecked(true);
  form.rb_ObjectsAndEvents->SetChecked(true);
  form.pb_ButtonResetSearchsettings->Click();
  EXPECT_FALSE(form.chb_YearSearch->Checked());
  EXPECT_EQ(form.eb_YearSearch->Text(), "");
  // Clearing the check box must also lock its edit again, just as entering the tab does for an
  // unchecked box.
  EXPECT_TRUE(form.eb_YearSearch->ReadOnly());
  EXPECT_FALSE(form.chb_Description->Checked());
  EXPECT_EQ(form.eb_DescriptionKeyWords->Text(), "");
  EXPECT_TRUE(form.eb_DescriptionKeyWords->ReadOnly());
  EXPECT_TRUE(form.rb_AtLeastOneObject->Checked());
  EXPECT_TRUE(form.rb_ObjectsOrEvents->Checked());
  EXPECT_EQ(form.lb_ObjectsToSearchFor->SelCount() + form.lb_EventsToSearchFor->SelCount(), 0);
  EXPECT_TRUE(Marked(Open().GetObjects()).empty());
  EXPECT_TRUE(Marked(Open().GetEvents()).empty());
  // Entering refills the lists from the marks, so a mark that survived the reset would show up
  // again as a selected line.
  form.ts_SearchEnter();
  EXPECT_EQ(form.lb_ObjectsToSearchFor->SelCount(), 0);
  EXPECT_FALSE(form.Modified);
}

TEST_F(SearchTab, OfTwoNamesThatDifferInCaseTheFirstLineIsSelected) {
  // Added before the tab is opened, because the lists are filled on entering it.
  Sample.Album->GetObjects().AddName("dog");
  TEntityList& objects = Sample.Album->GetObjects();
  // The album's lookup tells "dog" from "Dog", while IndexOf of the list box ignores case. The
  // mark therefore sits on "dog", but looking up that text in the list ends at the line "Dog".
  objects.Entity(objects.IndexOfName("dog"))->Select();  // the second of the two
  Tfm_MainForm& form = OpenSearch();
  const int first = form.lb_ObjectsToSearchFor->IndexOf("dog");
  EXPECT_EQ(form.lb_ObjectsToSearchFor->Item(first), "Dog");
  EXPECT_EQ(SelectedLines(form.lb_ObjectsToSearchFor), std::vector<std::string>{"Dog"});
  EXPECT_EQ(Marked(Open().GetObjects()), std::vector<std::string>{"dog"}) << "marks unchanged";
}

TEST_F(SearchTab, EnteringTheTabSetsTheEditsFromTheirCheckBoxes) {
  // OpenSample is used here, not OpenSearch, so that the check box and the text are set before the
  // test calls the enter handler.
  Tfm_MainForm& form = OpenSample();
  form.chb_YearSearch->SetChecked(true);
  form.eb_DescriptionKeyWords->SetText("kept");
  form.ts_SearchEnter();
  EXPECT_FALSE(form.eb_YearSearch->ReadOnly());
  // The background follows the lock: window colour for an edit that can be typed in, silver for a
  // read-only one.
  EXPECT_EQ(form.eb_YearSearch->palette().color(QPalette::Base), QColor(ColorToRgb(clWindow)));
  EXPECT_TRUE(form.eb_DescriptionKeyWords->ReadOnly());
  EXPECT_EQ(form.eb_DescriptionKeyWords->palette().color(QPalette::Base),
            QColor(ColorToRgb(clSilver)));
  // Entering the tab locks the edit but keeps its text, unlike the reset, which empties it.
  EXPECT_EQ(form.eb_DescriptionKeyWords->Text(), "kept");
}

struct SearchMessageCase {
  const char* Name;
  std::function<void(Tfm_MainForm&)> Set;
  std::string Text;
  std::string Caption;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const SearchMessageCase& c, std::ostream* os) { *os << c.Name; }

class SearchMessages : public SearchTab, public ::testing::WithParamInterface<SearchMessageCase> {};

TEST_P(SearchMessages, ShowTheirWarningAndNoList) {
  Tfm_MainForm& form = OpenSearch();
  GetParam().Set(form);
  EXPECT_TRUE(Search().empty());
  // Search also returns an empty result for a window without lines, so this check is needed to
  // show that no window came at all.
  EXPECT_TRUE(Modals.Shown.empty());
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Text, GetParam().Text);
  EXPECT_EQ(Boxes.Boxes[0].Caption, GetParam().Caption);
  EXPECT_EQ(Boxes.Boxes[0].Icon, TMsgIcon::Warning);
  EXPECT_EQ(Boxes.Boxes[0].Buttons, TMsgButtons{TMsgButton::OK});
}

const char* const YearMissing =
    "You want to search on a year, but you haven't entered a year. Enter a year and click the "
    "search button again.";
const char* const NoWords =
    "You want to search on words in a description, but you haven't entered a word. Enter one or "
    "more words and click the search button again.";
const char* const NoPhotos = "No photos found which satisfy the search conditions.";

// The names become part of the test names, so they must be unique and made of letters and digits.
// NothingChosen shows that a search without any condition finds no photos, not all of them.
INSTANTIATE_TEST_SUITE_P(Conditions, SearchMessages,
                         ::testing::Values(SearchMessageCase{"YearOfBlanks",
                                                             [](Tfm_MainForm& f) {
                                                               f.chb_YearSearch->SetChecked(true);
                                                               // Spaces and a tab count as no year, so the search
                                                               // stops with the message about the missing year.
                                                               f.eb_YearSearch->SetText(" \t ");
                                                             },
                                                             YearMissing, "Year is missing."},
                                           SearchMessageCase{"YearBeforeWords",
                                                             [](Tfm_MainForm& f) {
                                                               // Both edits are empty, but a single box is
                                                               // expected, the one for the year: it is checked
                                                               // first and ends the search.
                                                               f.chb_YearSearch->SetChecked(true);
                                                               f.chb_Description->SetChecked(true);
                                                             },
                                                             YearMissing, "Year is missing."},
                                           SearchMessageCase{"WordsOfBlanks",
                                                             [](Tfm_MainForm& f) {
                                                               f.chb_Description->SetChecked(true);
                                                               f.eb_DescriptionKeyWords->SetText(
                                                                   "   ");
                                                             },
                                                             NoWords, "No words."},
                                           SearchMessageCase{"NothingChosen", [](Tfm_MainForm&) {},
                                                             NoPhotos, "No photos found."},
                                           SearchMessageCase{"AYearNoPhotoHas",
                                                             [](Tfm_MainForm& f) {
                                                               f.chb_YearSearch->SetChecked(true);
                                                               // A year is given, so the search does run, and it
                                                               // ends with the message for an empty result.
                                                               f.eb_YearSearch->SetText("1999");
                                                             },
                                                             NoPhotos, "No photos found."}),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST_F(SearchTab, FoundPhotosWhoseFilesAreGoneEndWithNoPhotosFound) {
  Tfm_MainForm& form = OpenSearch();
  // The files go after the album is open, so its photos are still listed there and can still meet
  // the conditions.
  for (int i = 0; i < Sample.Count(); ++i) ASSERT_TRUE(DeleteFile(Path(i)));
  ClickLine(form.lb_ObjectsToSearchFor, "Beach");
  EXPECT_TRUE(Search().empty());
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Caption, "No photos found.");
  // Photos 0 and 1 show the beach and keep their found flag although their files are gone. The
  // message thus comes from leaving out missing files, not from a search without matches.
  EXPECT_TRUE(OpenPhoto(0).GetFound());
  EXPECT_TRUE(OpenPhoto(1).GetFound());
  EXPECT_FALSE(OpenPhoto(2).GetFound());
}

// The conditions as the tab hands them to the search, seen in what it finds.
struct ConditionCase {
  const char* Name;
  std::vector<std::string> Objects, Events;
  const char* Year;   // nullptr: not searched
  const char* Words;  // nullptr: not searched
  // All asks for every chosen object instead of at least one; And asks for a match in both the
  // objects and the events instead of in either.
  bool All, And;
  // Indexes of the sample's photos, in the order in which the window is expected to list their
  // paths.
  std::vector<int> Found;
};
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.Name; }

class SearchConditions : public SearchTab, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(SearchConditions, FindThePhotosThatMeetThem) {
  const ConditionCase& c = GetParam();
  Tfm_MainForm& form = OpenSearch();
  for (const std::string& name : c.Objects) ClickLine(form.lb_ObjectsToSearchFor, name);
  for (const std::string& name : c.Events) ClickLine(form.lb_EventsToSearchFor, name);
  form.chb_YearSearch->SetChecked(c.Year != nullptr);
  // An unchecked condition still gets a text, and no photo is of 1999. If the search used the edit
  // despite its box, the expected photos would be missing.
  form.eb_YearSearch->SetText(c.Year ? c.Year : "1999");  // not searched unless checked
  form.chb_Description->SetChecked(c.Words != nullptr);
  form.eb_DescriptionKeyWords->SetText(c.Words ? c.Words : "nowhere");
  (c.All ? form.rb_AllObjects : form.rb_AtLeastOneObject)->SetChecked(true);
  (c.And ? form.rb_ObjectsAndEvents : form.rb_ObjectsOrEvents)->SetChecked(true);
  std::vector<std::string> expected;
  for (int i : c.Found) expected.push_back(Path(i));
  EXPECT_EQ(Search(), expected);
  // An empty result must bring exactly one message, and a list of photos none.
  EXPECT_EQ(Boxes.Boxes.size(), expected.empty() ? 1u : 0u);
}

// The cases build on each other. "Beach" is on photos 0 and 1 and "Dog" on 2, so either of them
// gives 0, 1 and 2, and the year 2001 drops photo 1, which is of 2002. In AllObjectsOfNone no
// object is chosen, and this must not count as met by every photo: the event alone decides and
// gives photo 0.
INSTANTIATE_TEST_SUITE_P(
    Tab, SearchConditions,
    ::testing::Values(
        ConditionCase{"AnyObjectOrEvent",
                      {"Sea", "Dog"},
                      {"Party"},
                      nullptr,
                      nullptr,
                      false,
                      false,
                      {0, 1, 2}},
        ConditionCase{"ObjectAndEvent", {"Beach"}, {"Party"}, nullptr, nullptr, false, true, {1}},
        ConditionCase{"AllObjects", {"Sea", "Beach"}, {}, nullptr, nullptr, true, false, {0}},
        ConditionCase{"AllObjectsOfNone", {}, {"Holiday"}, nullptr, nullptr, true, false, {0}},
        ConditionCase{"ObjectAndYear", {"Beach", "Dog"}, {}, "2001", nullptr, false, false, {0, 2}},
        ConditionCase{"TrimmedYear", {"Beach"}, {}, " 2002", nullptr, false, false, {1}},
        ConditionCase{"YearAndWords", {"Dog", "Sea"}, {}, "2001", "sunny dog", false, false, {2}},
        ConditionCase{"NoMatch", {"Sand"}, {}, nullptr, nullptr, false, false, {}}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST_F(SearchTab, ANewAlbumMadeFromTheResultsIsOpenedOnTheAlbumsTab) {
  Tfm_MainForm& form = OpenSearch();
  ClickLine(form.lb_ObjectsToSearchFor, "Dog");
  const std::string made = Sample.Dir.File("dogs.qal");
  TFileDialogRecorder dialogs;
  dialogs.Answer(made);
  // The click on the search button runs the whole chain of list window, file dialog and question
  // before it returns, so all answers are queued ahead of it.
  Modals.Answer([](TForm& window) {
    qobject_cast<Tfm_PhotoListWindow*>(&window)->ButtonShowThumbnailsAlbum->Click();
    return mrCancel;
  });
  Boxes.Answer(mrYes);
  form.pb_SearchForPhotos->Click();
  // The album is taken from the form again after the click, because opening the new one replaces
  // the album that was open before.
  ASSERT_NE(form.Album, nullptr);
  EXPECT_EQ(form.Album->GetFileName(), made);
  ASSERT_EQ(form.Album->GetPhotos().Count(), 1);
  EXPECT_EQ(form.Album->GetPhotos().Photo(0)->GetName(), Path(2));
  EXPECT_EQ(form.pc_Album->ActivePage(), form.ts_Albums);
  EXPECT_EQ(form.eb_AlbumName->Text(), made);
}

TEST_F(SearchTab, CancellingTheSaveQuestionKeepsTheModifiedAlbumOpen) {
  Tfm_MainForm& form = OpenSearch();
  // The unsaved change is what brings up the second question; the test above leaves the album
  // unmodified and queues one answer.
  form.Modified = true;
  const std::string open = Open().GetFileName();
  ClickLine(form.lb_ObjectsToSearchFor, "Dog");
  TFileDialogRecorder dialogs;
  dialogs.Answer(Sample.Dir.File("dogs.qal"));
  Modals.Answer([](TForm& window) {
    qobject_cast<Tfm_PhotoListWindow*>(&window)->ButtonShowThumbnailsAlbum->Click();
    return mrCancel;
  });
  // The answers are used in the order they were queued, so these two lines must follow the order
  // of the questions.
  Boxes.Answer(mrYes);     // make it current
  Boxes.Answer(mrCancel);  // save the open album?
  form.pb_SearchForPhotos->Click();
  ASSERT_EQ(Boxes.Boxes.size(), 2u);
  EXPECT_EQ(Boxes.Boxes[1].Text, "Do you want to save changes in the current album?");
  EXPECT_EQ(Open().GetFileName(), open);
  // Cancel neither saves nor drops the changes: the old album stays open, still modified, and the
  // Search tab stays in front.
  EXPECT_TRUE(form.Modified);
  EXPECT_EQ(form.pc_Album->ActivePage(), form.ts_Search);
}
