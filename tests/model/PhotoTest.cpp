/*
 * Pins down the bytes of a photo and a photo list, and the rules for copying, owning and locating
 * photos. Expected bytes are written as hex text, which Bytes() turns into a string that is
 * compared with Written() or fed to ReadInto(). Reading and writing carry the thumbnail's size and
 * stamp along, while CopyTo() and Clone() leave them behind. Lists can share a photo, which lives
 * until the last list lets go of it. The tests at the end cover the second path that is tried when
 * a photo's stored path does not exist.
 */
#include "PhotoListUnit.h"
#include "PhotoUnit.h"
#include "ModelTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace glimmerand;
using glimmerand::test::Bytes;
using glimmerand::test::Hex;
using glimmerand::test::ReadInto;
using glimmerand::test::Written;

namespace {

std::vector<int> IDs(const TPhoto& photo) { return test::Values(photo.GetObjectIDs()); }

// The last nine bytes are the same as kNewThumbNail, so a change to the thumbnail part has to be
// made in both.
const char* const kPhotoBytes =
    "02 00 06 08 43 3A 5C 61 2E 6A 70 67 08 "  // entity part
    "06 00 "                                   // description
    "06 04 32 30 30 33 "                       // year
    "02 FF "                                   // event
    "02 01 02 00 "                             // object IDs
    "02 FF 06 00 08 02 FF 06 00";              // thumbnail never made

// A photo's bytes end with the thumbnail part, so tests compare these nine with the tail of what
// was written.
const char* const kNewThumbNail = "02 FF 06 00 08 02 FF 06 00";

// The same photo whose thumbnail was made from a file of 123456 bytes.
std::string MadeThumbNailPhotoBytes() {
  // Bytes() takes hex, so the stamp is added behind it as plain text. The closing 10 is hex for
  // its 16 characters, and 40 E2 01 00 is 0x1E240 = 123456 with the lowest byte first.
  return Bytes(
             "02 00 06 08 43 3A 5C 61 2E 6A 70 67 08 06 00 06 04 32 30 30 33 02 FF 02 01 02 00 "
             "02 FF 06 00 08 04 40 E2 01 00 06 10") +
         "05/17/2003/14/30";
}

}  // namespace

TEST(Photo, TheThirtySixBytesOfAPhoto) {
  TPhoto photo;
  photo.SetID(0);
  photo.SetName("C:\\a.jpg");
  photo.SetYear("2003");
  photo.GetObjectIDs().AddValue(0);
  const std::string written = Written(photo);
  EXPECT_EQ(Hex(written), Hex(Bytes(kPhotoBytes)));
  EXPECT_EQ(written.size(), 36u);

  TPhoto loaded;
  ReadInto(loaded, written);
  EXPECT_EQ(loaded.GetID(), 0);
  EXPECT_EQ(loaded.GetName(), "C:\\a.jpg");
  EXPECT_FALSE(loaded.IsSelected());
  EXPECT_EQ(loaded.GetDescription(), "");
  EXPECT_EQ(loaded.GetYear(), "2003");
  EXPECT_EQ(loaded.GetEventID(), -1);
  EXPECT_EQ(IDs(loaded), std::vector<int>{0});
  EXPECT_FALSE(loaded.HasThumbNail());
  // Writing the loaded photo once more covers what the getters above do not show, such as the
  // thumbnail part.
  EXPECT_EQ(Hex(Written(loaded)), Hex(written));
}

TEST(Photo, ANewPhotoHasDefaultsAndANeverMadeThumbNail) {
  TPhoto photo;
  EXPECT_EQ(photo.GetID(), -1);
  EXPECT_EQ(photo.GetEventID(), -1);
  EXPECT_EQ(photo.GetObjectIDs().Count(), 0);
  EXPECT_FALSE(photo.GetFound());
  EXPECT_FALSE(photo.HasThumbNail());
  EXPECT_EQ(photo.GetThumbNailImage(), nullptr);
  EXPECT_EQ(Hex(Written(photo)),
            Hex(Bytes(std::string("02 FF 06 00 08 06 00 06 00 02 FF 02 00 ") + kNewThumbNail)));
}

// HasThumbNail() asks for the picture in memory; the size and stamp are kept apart from it.
// RemoveThumbNail() without a picture must leave those two alone, or the bytes written at the end
// would differ.
TEST(Photo, ThumbNailSizeAndStampAreKeptThroughReadWriteAndRemoveThumbNail) {
  const std::string bytes = MadeThumbNailPhotoBytes();
  TPhoto photo;
  ReadInto(photo, bytes);
  EXPECT_FALSE(photo.HasThumbNail()) << "the picture is not in the album file";
  photo.RemoveThumbNail();  // no image: nothing to do
  EXPECT_FALSE(photo.HasThumbNail());
  EXPECT_EQ(Hex(Written(photo)), Hex(bytes));
}

// Reading does not clear the ID list first: the 7 stays and the 0 from the bytes goes behind it.
// To read over a used photo without this, free its IDs beforehand.
TEST(Photo, ReadingAppendsObjectIDs) {
  TPhoto photo;
  photo.GetObjectIDs().AddValue(7);
  ReadInto(photo, Bytes(kPhotoBytes));
  EXPECT_EQ(IDs(photo), (std::vector<int>{7, 0}));
}

TEST(Photo, CopyToAppendsObjectIDsAndLeavesThumbNailAndFound) {
  TPhoto source;
  source.SetID(4);
  source.SetName("/pics/a.jpg");
  source.Select();
  source.SetDescription("beach");
  source.SetYear("1999");
  source.SetEventID(2);
  source.GetObjectIDs().AddValue(4);
  source.GetObjectIDs().AddValue(5);

  TPhoto dest;
  ReadInto(dest, MadeThumbNailPhotoBytes());
  // The bytes just read gave the photo object ID 0; it is freed so that the list holds exactly the
  // two IDs added next.
  dest.GetObjectIDs().FreeItems();
  dest.GetObjectIDs().AddValue(3);
  dest.GetObjectIDs().AddValue(4);
  dest.SetFound(true);
  source.CopyTo(dest);

  EXPECT_EQ(dest.GetID(), 4);
  EXPECT_EQ(dest.GetName(), "/pics/a.jpg");
  EXPECT_TRUE(dest.IsSelected());
  EXPECT_EQ(dest.GetDescription(), "beach");
  EXPECT_EQ(dest.GetYear(), "1999");
  EXPECT_EQ(dest.GetEventID(), 2);
  // IDs {4, 5} are put behind {3, 4} with no look at duplicates, so the 4 is there twice.
  EXPECT_EQ(IDs(dest), (std::vector<int>{3, 4, 4, 5}));
  EXPECT_TRUE(dest.GetFound());
  // The thumbnail part is written last, so the tail of the bytes shows it whatever the length of
  // the copied texts.
  const std::string written = Written(dest);
  const std::string madeThumbNail =
      Bytes("02 FF 06 00 08 04 40 E2 01 00 06 10") + "05/17/2003/14/30";
  EXPECT_EQ(Hex(written.substr(written.size() - madeThumbNail.size())), Hex(madeThumbNail))
      << "the destination's thumbnail stays";
}

TEST(Photo, CloneCopiesTheDataButNotThumbNailNorFound) {
  TPhoto photo;
  ReadInto(photo, MadeThumbNailPhotoBytes());
  photo.SetDescription("sea");
  photo.SetEventID(3);
  photo.SetFound(true);

  std::unique_ptr<TPhoto> clone = photo.Clone();
  EXPECT_EQ(clone->GetName(), "C:\\a.jpg");
  EXPECT_EQ(clone->GetDescription(), "sea");
  EXPECT_EQ(clone->GetYear(), "2003");
  EXPECT_EQ(clone->GetEventID(), 3);
  EXPECT_EQ(IDs(*clone), std::vector<int>{0});
  EXPECT_FALSE(clone->GetFound());
  const std::string written = Written(*clone);
  // The clone ends in the bytes of a thumbnail never made, although the source was read with a
  // size and stamp.
  EXPECT_EQ(Hex(written.substr(written.size() - 9)), Hex(Bytes(kNewThumbNail)));

  // The clone's ID list is its own.
  clone->GetObjectIDs().AddValue(9);
  EXPECT_EQ(IDs(photo), std::vector<int>{0});
}

TEST(Photo, FoundIsNotSaved) {
  TPhoto photo;
  photo.SetName("x");
  photo.SetFound(true);
  TPhoto loaded;
  ReadInto(loaded, Written(photo));
  EXPECT_FALSE(loaded.GetFound());
}

// The list's bytes are the count, the photos and the next ID. NewID() hands out 1 and moves the
// next ID to 2, which is why the end changes from 02 01 to 02 02.
TEST(PhotoList, ReadsPhotosAndWritesCountPhotosAndNextID) {
  const std::string bytes = Bytes(std::string("02 01 ") + kPhotoBytes + " 02 01");
  TPhotoList list;
  ReadInto(list, bytes);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Photo(0)->GetYear(), "2003");
  EXPECT_EQ(list.GetNextID(), 1);
  EXPECT_EQ(list.NewID(), 1);
  EXPECT_EQ(Hex(Written(list)), Hex(Bytes(std::string("02 01 ") + kPhotoBytes + " 02 02")));
  EXPECT_NE(dynamic_cast<TPhoto*>(list.CreateItem().get()), nullptr);
}

// Under the address sanitizer every case below fails on a photo freed too
// early, freed twice, or not at all.
TEST(PhotoList, APhotoLivesWhileAPhotoListHoldsIt) {
  auto first = std::make_unique<TPhotoList>();
  auto second = std::make_unique<TPhotoList>();
  // The photos are plain pointers because the lists own them once they are added; the test must
  // not delete them.
  auto* shared = new TPhoto;
  shared->SetName("shared");
  auto* own = new TPhoto;
  own->SetName("own");
  first->Add(shared);
  first->Add(own);
  second->Add(shared);
  // The second list still holds "shared", so only the photo without another hold goes.
  first.reset();  // frees "own" only
  EXPECT_EQ(second->Photo(0)->GetName(), "shared");

  // The same photo twice in one list is freed once.
  second->Add(shared);
  second.reset();
}

TEST(PhotoList, TakingAPhotoOutLeavesItToTheCallerAndDeleteNameFreesIt) {
  TPhotoList list;
  for (const char* name : {"a", "b", "c"}) {
    auto photo = std::make_unique<TPhoto>();
    photo->SetName(name);
    list.Add(photo.release());
  }
  // Delete() drops the entry but does not free the photo, so the caller needs an owner for it.
  std::unique_ptr<TPhoto> taken(list.Photo(0));
  list.Delete(0);
  EXPECT_EQ(taken->GetName(), "a");

  TPhotoList other;
  // With "a" gone, "b" has moved up to position 0. Between Delete() and Add() no list holds it,
  // and it must survive that.
  TPhoto* moved = list.Photo(0);
  list.Delete(0);
  other.Add(moved);  // handed on: the other list's hold keeps it

  // Unlike Delete(), DeleteName() also frees the photo when no other list holds it, so nothing is
  // left to clean up here.
  list.DeleteName("c");
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(other.Photo(0)->GetName(), "b");
}

// DeleteName() gives up only the first list's hold, so the photo can still be read through the
// second.
TEST(PhotoList, DeleteNameOfAPhotoAnotherListHoldsLeavesItWithThatList) {
  auto first = std::make_unique<TPhotoList>();
  auto second = std::make_unique<TPhotoList>();
  auto* shared = new TPhoto;
  shared->SetName("shared");
  first->Add(shared);
  second->Add(shared);
  first->DeleteName("shared");
  EXPECT_EQ(first->Count(), 0);
  ASSERT_EQ(second->Count(), 1);
  EXPECT_EQ(second->Photo(0)->GetName(), "shared");
  second.reset();  // the last hold frees it, once
  first.reset();
}

// The first character is replaced whatever it is, and an empty path stays empty.
TEST(DriveLetterFallback, ThePathWithItsFirstCharacterReplaced) {
  EXPECT_EQ(DriveLetterPath("E:\\pics\\a.jpg", 'D'), "D:\\pics\\a.jpg");
  EXPECT_EQ(DriveLetterPath("", 'D'), "");
}

TEST(DriveLetterFallback, LocatesTheStoredOrTheFallbackPath) {
  test::TempDir dir;
  const std::string present = dir.File("a.jpg");
  test::WriteWholeFile(present, "x");
  // The leading slash becomes an E, so /x/a.jpg turns into Ex/a.jpg, which does not exist. Drive
  // '/' puts the slash back and gives the real path again, so the fallback can be tested on a
  // system without drive letters.
  const std::string elsewhere = "E" + present.substr(1);  // the same file "on drive E"
  const std::string missing = dir.File("none.jpg");

  struct Case {
    std::string path;
    char drive;
    bool found;
    std::string result;
  };
  const Case cases[] = {
      {present, 'Q', true, present},    // the stored path exists
      {elsewhere, '/', true, present},  // found with the album's drive letter
      {elsewhere, 'Q', false, ""},      // neither exists
      {missing, '/', false, ""},
      {elsewhere, ' ', false, ""},   // an album without a file name
      {"", '/', false, ""},          // the rule applies to paths only
      {dir.Path(), '/', false, ""},  // a directory is not a photo file
  };
  for (const Case& c : cases) {
    // The output text is written only on success; the marker shows that a failed search leaves it
    // as it was.
    std::string found = "untouched";
    EXPECT_EQ(LocatePhotoFile(c.path, c.drive, found), c.found) << c.path << " " << c.drive;
    EXPECT_EQ(found, c.found ? c.result : "untouched") << c.path;
  }
}
