/*
 * Runs TMergeObject on a small album and checks what it leaves in the photos. Mode 1 merges object
 * IDs and mode 0 event IDs; Merge() then puts its second ID in place of its first, photo by photo,
 * and leaves the album's name lists alone. The fixture builds the album and hands it to the
 * merger, and its tests add photos, set the mode and merge.
 */
#include "MergeObjectUnit.h"
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmerand;

namespace {

std::vector<int> IDs(const TPhoto& photo) { return test::Values(photo.GetObjectIDs()); }

// An album with objects Sea (0), Sky (1), Ocean (3) and events Birthday (1),
// Party (2), and one photo per case.
struct MergeFixture : ::testing::Test {
  TAlbum album{"m.qal"};
  TMergeObject merge;

  // NewID() uses up an ID without adding a name, so object 2 and event 0 have no entry. IDs and
  // list positions then differ: Ocean is the third entry but has ID 3.
  void SetUp() override {
    album.GetObjects().AddName("Sea");
    album.GetObjects().AddName("Sky");
    album.GetObjects().NewID();
    album.GetObjects().AddName("Ocean");
    album.GetEvents().NewID();
    album.GetEvents().AddName("Birthday");
    album.GetEvents().AddName("Party");
    merge.SetAlbum(&album);
  }

  // The list holds the photo from Add() on. release() comes after it, so the photo is still owned
  // if Add() throws, and the pointer returned is for use, not for deleting.
  TPhoto* Add(int eventID, std::vector<int> objectIDs) {
    auto photo = std::make_unique<TPhoto>();
    photo->SetName("/p/" + std::to_string(album.GetPhotos().Count()) + ".jpg");
    photo->SetEventID(eventID);
    for (int id : objectIDs) photo->GetObjectIDs().AddValue(id);
    album.GetPhotos().Add(photo.get());
    return photo.release();
  }
};

}  // namespace

TEST(MergeObject, StartsWithEventsAndNoAlbum) {
  TMergeObject merge;
  EXPECT_EQ(merge.GetMode(), 0);
  EXPECT_EQ(merge.GetAlbum(), nullptr);
  merge.Merge(1, 2);  // no album: nothing to do
}

// Merging 3 into 0 turns {3, 5} into {0, 5}. In {0, 3} the 0 is already there, so the 3 is
// dropped.
TEST_F(MergeFixture, ObjectsAreRepointedOrDroppedWhenAlreadyThere) {
  TPhoto* oceanAndOther = Add(-1, {3, 5});
  TPhoto* seaAndOcean = Add(-1, {0, 3});
  TPhoto* other = Add(-1, {5});
  TPhoto* twice = Add(-1, {3, 1, 3});
  merge.SetMode(1);
  merge.Merge(3, 0);
  EXPECT_EQ(IDs(*oceanAndOther), (std::vector<int>{0, 5}));
  EXPECT_EQ(IDs(*seaAndOcean), std::vector<int>{0});
  EXPECT_EQ(IDs(*other), std::vector<int>{5});
  EXPECT_EQ(IDs(*twice), (std::vector<int>{0, 1, 3})) << "only the first match is handled";
  EXPECT_EQ(album.GetObjects().Count(), 3) << "the vocabulary is left to the editor";
}

TEST_F(MergeFixture, EventsAreRepointed) {
  TPhoto* party = Add(2, {});
  TPhoto* birthday = Add(1, {});
  TPhoto* none = Add(-1, {});
  merge.SetMode(0);
  merge.Merge(2, 1);
  EXPECT_EQ(party->GetEventID(), 1);
  EXPECT_EQ(birthday->GetEventID(), 1);
  EXPECT_EQ(none->GetEventID(), -1);
  EXPECT_EQ(album.GetEvents().Count(), 2);
}

TEST_F(MergeFixture, SameIDsAndOtherModes) {
  TPhoto* photo = Add(2, {0, 1});
  merge.SetMode(1);
  merge.Merge(1, 1);
  EXPECT_EQ(IDs(*photo), std::vector<int>{0}) << "merging an object into itself removes it";
  merge.SetMode(0);
  merge.Merge(2, 2);
  EXPECT_EQ(photo->GetEventID(), 2);
  // Both calls name IDs the photo holds, object 0 and event 2, so the unchanged values show that
  // mode 2 merges neither.
  merge.SetMode(2);
  merge.Merge(0, 3);
  merge.Merge(2, 1);
  EXPECT_EQ(IDs(*photo), std::vector<int>{0});
  EXPECT_EQ(photo->GetEventID(), 2);
}
