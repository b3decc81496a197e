// The Objects and Events tabs' controller of a vocabulary: adding,
// renaming, deleting and merging entries through the tab's list and edits.
#include "MainFormTestSupport.h"

#include "AlbumUnit.h"
#include "ListControls.h"
#include "MergeObjectUnit.h"
#include "StringListProxyUnit.h"

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

class VocabularyProxy : public ::testing::Test {
protected:
  void SetUp() override {
    Merge1.SetText("left over");
    Proxy = std::make_unique<TStringListProxy>(&Album.GetObjects(), &Name, &Merge1, &Merge2,
                                               &Result, &List);
    List.SetSorted(true);
  }
  void Add(const std::string& name) {
    Name.SetText(name);
    Proxy->AddItem();
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const TMessageBox& box : Boxes.Boxes) captions.push_back(box.Caption);
    return captions;
  }
  TMessageBoxRecorder Boxes;
  TAlbum Album{"/albums/trip.qal"};
  TEdit Name, Merge1, Merge2, Result;
  TListBox List;
  std::unique_ptr<TStringListProxy> Proxy;
};

}  // namespace

TEST_F(VocabularyProxy, ANewProxyEmptiesTheMergeBoxesAndFillsNothing) {
  EXPECT_EQ(Merge1.Text(), "");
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
  Proxy->RenameItem();
  EXPECT_EQ(Captions(), std::vector<std::string>{"Text cannot be used."}) << "only the case differs";
  Name.SetText("Ocean");
  Proxy->RenameItem();
  EXPECT_EQ(Album.GetObjects().IDOfName("Ocean"), id);
  EXPECT_EQ(Album.GetObjects().NameAt(1), "Ocean");
  EXPECT_EQ(Album.GetObjects().IndexOfName("Sea"), -1);
  EXPECT_EQ(List.Items(), (std::vector<std::string>{"Beach", "Ocean"}));
}

TEST_F(VocabularyProxy, DeletingAndMergingWorkOnTheSelectedAndTheDroppedEntries) {
  Add("Sea");
  Add("Beach");
  Add("Sand");
  List.SetItemIndex(-1);
  Proxy->DeleteItem();
  EXPECT_EQ(Captions(), std::vector<std::string>{"No item selected."});
  List.SetItemIndex(List.IndexOf("Sand"));
  Merge1.SetText("x");
  Proxy->DeleteItem();
  EXPECT_EQ(Album.GetObjects().IndexOfName("Sand"), -1);
  EXPECT_EQ(Merge1.Text(), "");

  // Beach merged into Sea: the photo keeps Sea once.
  SampleAlbum sample(1);
  Proxy = std::make_unique<TStringListProxy>(&sample.Album->GetObjects(), &Name, &Merge1, &Merge2,
                                             &Result, &List);
  Add("Sea");
  Add("Beach");
  TPhoto& photo = sample.Photo(0);
  photo.GetObjectIDs().AddValue(sample.Album->ObjectIDOfName("Sea"));
  photo.GetObjectIDs().AddValue(sample.Album->ObjectIDOfName("Beach"));
  Merge1.SetText("Sea");
  Result.SetText("Sea");
  Merge2.SetText("Beach");
  TMergeObject merge;
  merge.SetAlbum(sample.Album.get());
  merge.SetMode(1);
  Proxy->MergeItems(merge);
  EXPECT_EQ(List.Items(), std::vector<std::string>{"Sea"});
  EXPECT_EQ(sample.Album->GetObjects().Count(), 1);
  ASSERT_EQ(photo.GetObjectIDs().Count(), 1);
  EXPECT_EQ(Merge1.Text() + Merge2.Text() + Result.Text(), "");
}
