/*
 * Checks the byte form of entities and streamed lists, the lookups and moves by name, and how IDs
 * are handed out. Most tests turn hex text into a memory stream, read a list from it through a
 * reader, and compare either the fields or the bytes written back. The list types derived here
 * free their own items, so a list may leave scope after a read that failed half way.
 */
#include "EntityListUnit.h"
#include "StreamIntListUnit.h"
#include "ModelTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace glimmerand;
using glimmerand::test::Bytes;
using glimmerand::test::Hex;
using glimmerand::test::Values;
using glimmerand::test::Written;

namespace {

// Goes through the list by index, so a comparison with the result checks the order and the
// duplicates as well as the names.
std::vector<std::string> Names(const TEntityList& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i) names.push_back(list.NameAt(i));
  return names;
}

// Owns the entries of a vocabulary built in a test.
struct Vocabulary : TEntityList {
  ~Vocabulary() override { FreeItems(); }
};
struct IntList : TStreamIntList {
  ~IntList() override { FreeItems(); }
};

// Records the tag it had when it was written or read.
struct TaggedItem : TStreamObject {
  // Mutable because WriteTo is const. The start value differs from the tags 7 and 9 used below, so
  // an item that was never streamed stands out.
  mutable int tagSeen = -99;
  void WriteTo(TWriter& w) const override {
    tagSeen = GetTag();
    w.WriteIntegerValue(GetTag());
  }
  // The integer in the stream is consumed and thrown away: the tag recorded is the one the item
  // already has when reading begins.
  void ReadFrom(TReader& r) override {
    tagSeen = GetTag();
    r.ReadIntegerValue();
  }
};
struct TaggedList : TStreamList {
  ~TaggedList() override { FreeItems(); }
  // Reading has to produce this type, because the tag test casts the items it gets back to
  // TaggedItem without a check.
  std::unique_ptr<TStreamObject> CreateItem() const override {
    return std::make_unique<TaggedItem>();
  }
};

}  // namespace

TEST(Entity, BytesDefaultsAndAssign) {
  TEntity sea;
  EXPECT_EQ(sea.GetID(), -1);
  EXPECT_EQ(sea.GetName(), "");
  EXPECT_FALSE(sea.IsSelected());
  sea.SetID(0);
  sea.SetName("Sea");
  EXPECT_EQ(Hex(Written(sea)), "02 00 06 03 53 65 61 08");

  TEntity copy;
  // The copy starts out selected and the source is not, so equal bytes show that AssignTo also
  // clears the flag. The second assignment shows that it sets it.
  copy.Select();
  sea.AssignTo(copy);
  EXPECT_EQ(Written(copy), Written(sea));
  sea.Select();
  sea.AssignTo(copy);
  EXPECT_TRUE(copy.IsSelected());

  TMemoryStream in(Bytes("02 02 06 03 53 6B 79 09"));
  TReader reader(in);
  TEntity sky;
  sky.ReadFrom(reader);
  EXPECT_EQ(sky.GetID(), 2);
  EXPECT_EQ(sky.GetName(), "Sky");
  EXPECT_TRUE(sky.IsSelected());
}

TEST(EntityList, VocabularyBytesRoundTrip) {
  // A count of 2, then the two entries, then the next ID, 3. The empty list below writes the same
  // frame with both numbers zero.
  const std::string bytes = Bytes("02 02  02 00 06 03 53 65 61 08  02 02 06 03 53 6B 79 09  02 03");
  Vocabulary list;
  TMemoryStream in(bytes);
  TReader reader(in);
  list.ReadFrom(reader);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Sea", "Sky"}));
  EXPECT_EQ(list.Entity(1)->GetID(), 2);
  EXPECT_TRUE(list.Entity(1)->IsSelected());
  EXPECT_EQ(list.GetNextID(), 3);
  EXPECT_EQ(Hex(Written(list)), Hex(bytes));

  Vocabulary empty;
  EXPECT_EQ(Hex(Written(empty)), "02 00 02 00");
}

TEST(EntityList, Lookups) {
  Vocabulary list;
  // A repeated name is not merged: each call adds an entry with its own ID, here 0 and 1, and a
  // lookup by name returns the first.
  list.AddName("Sea");
  list.AddName("Sea");
  EXPECT_EQ(list.Entity(0)->GetID(), 0);
  EXPECT_EQ(list.Entity(1)->GetID(), 1);
  EXPECT_EQ(list.GetNextID(), 2);
  EXPECT_EQ(list.IDOfName("Sea"), 0);
  EXPECT_EQ(list.IndexOfName("sea"), -1) << "names are compared byte for byte";
  EXPECT_EQ(list.IDOfName(""), -1);
  EXPECT_EQ(list.NameOfID(1), "Sea");
  EXPECT_EQ(list.NameOfID(7), "");

  // An entry without a number: NameOfID(-1) never finds it, IDOfName stops at it.
  list.AddName("Lost");
  // This entry had received ID 2. Taking the ID away does not turn the counter back, so the second
  // "Lost" gets 3 and the empty name gets 4.
  list.Entity(2)->SetID(-1);
  list.AddName("Lost");
  EXPECT_EQ(list.NameOfID(-1), "");
  EXPECT_EQ(list.IDOfName("Lost"), -1);
  list.AddName("");
  EXPECT_EQ(list.IDOfName(""), 4);

  // The remaining entries keep their IDs when an earlier one goes, so an index and an ID no longer
  // agree after this.
  list.DeleteName("Sea");
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Sea", "Lost", "Lost", ""}));
  EXPECT_EQ(list.Entity(0)->GetID(), 1) << "only the first Sea was removed";
  list.DeleteName("absent");
  EXPECT_EQ(list.Count(), 4);

  EXPECT_TRUE(test::Raises<EListError>([&] { list.NameAt(4); }, "List index out of bounds (4)"));
  EXPECT_EQ(list.Count(), 4);
}

TEST(EntityList, MoveUpAndDownExchangeNeighbours) {
  // A move at the end of the list or with an unknown name changes nothing. With a, b, a the first
  // match moves: down gives b, a, a, while moving the last one would have left the list as it was.
  const struct {
    std::vector<std::string> start;
    bool up;
    const char* name;
    std::vector<std::string> result;
  } cases[] = {
      {{"a", "b", "c"}, true, "b", {"b", "a", "c"}},
      {{"a", "b", "c"}, false, "b", {"a", "c", "b"}},
      {{"a", "b", "c"}, true, "a", {"a", "b", "c"}},
      {{"a", "b", "c"}, false, "c", {"a", "b", "c"}},
      {{"a", "b", "c"}, true, "x", {"a", "b", "c"}},
      {{"a", "b", "c"}, false, "x", {"a", "b", "c"}},
      {{"a"}, false, "a", {"a"}},
      {{"a"}, true, "a", {"a"}},
      {{"a", "b", "a"}, false, "a", {"b", "a", "a"}},
  };
  for (const auto& c : cases) {
    Vocabulary list;
    for (const auto& n : c.start) list.AddName(n);
    if (c.up) list.MoveUp(c.name);
    else list.MoveDown(c.name);
    EXPECT_EQ(Names(list), c.result) << (c.up ? "up " : "down ") << c.name;
  }
}

TEST(EntityList, NextIDIsKeptAsReadAndNewIDCounts) {
  Vocabulary list;
  TMemoryStream in(Bytes("02 01 02 05 06 01 61 08 02 02"));
  TReader reader(in);
  list.ReadFrom(reader);
  EXPECT_EQ(list.GetNextID(), 2) << "no check against the entries' IDs";
  // The counter was read as 2, so b, c and d take 2, 3 and 4. The next one is 5, which the entry
  // read from the stream already has.
  list.AddName("b");
  list.AddName("c");
  list.AddName("d");
  EXPECT_EQ(list.Entity(1)->GetID(), 2);
  EXPECT_EQ(list.Entity(3)->GetID(), 4);
  EXPECT_EQ(list.NameOfID(5), "a") << "a saved NextID below an entry's ID is handed out anyway";
  list.AddName("e");
  EXPECT_EQ(list.Entity(4)->GetID(), 5);

  Vocabulary counter;
  TMemoryStream five(Bytes("02 00 02 05"));
  TReader r5(five);
  counter.ReadFrom(r5);
  // The current value is returned first and the counter raised afterwards.
  EXPECT_EQ(counter.NewID(), 5);
  EXPECT_EQ(counter.GetNextID(), 6);
}

TEST(EntityList, ReadingAppendsAndKeepsWhatWasReadBeforeAFailure) {
  Vocabulary list;
  list.AddName("old");
  // Three entries are announced, but the third breaks off inside its name: length 5, with one
  // character present.
  TMemoryStream in(Bytes("02 03  02 00 06 01 61 08  02 01 06 01 62 08  02 02 06 05 63"));
  TReader reader(in);
  EXPECT_TRUE(test::Raises<EReadError>([&] { list.ReadFrom(reader); }, "Stream read error"));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"old", "a", "b"}));
}

TEST(StreamList, CountsAndTags) {
  IntList ints;
  EXPECT_EQ(Hex(Written(ints)), "02 00");
  ints.AddValue(5);
  ints.AddValue(300);
  // 5 fits in one byte. 300 takes two, the low one first: 1 * 256 + 44.
  EXPECT_EQ(Hex(Written(ints)), "02 02 02 05 03 2C 01");

  // A count of zero or less yields no items, and the next value is read at once.
  for (const char* hex : {"02 00 02 2A", "02 FF 02 2A", "04 00 00 00 80 02 2A"}) {
    IntList list;
    TMemoryStream in(Bytes(hex));
    TReader reader(in);
    list.ReadFrom(reader);
    EXPECT_EQ(list.Count(), 0) << hex;
    EXPECT_EQ(reader.ReadIntegerValue(), 42) << hex;
  }

  TaggedList tagged;
  // The two lists have different tags, 7 and 9. Seeing 9 after the read shows that an item takes
  // the tag of the list that reads it, not the 7 stored in the stream.
  tagged.SetTag(7);
  tagged.Add(new TaggedItem);
  std::string bytes = Written(tagged);
  EXPECT_EQ(static_cast<TaggedItem*>(tagged.Get(0))->tagSeen, 7);
  TaggedList back;
  back.SetTag(9);
  TMemoryStream in(bytes);
  TReader reader(in);
  back.ReadFrom(reader);
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(static_cast<TaggedItem*>(back.Get(0))->tagSeen, 9);
}

TEST(StreamList, AHugeCountInATinyFileFailsAtOnce) {
  test::TempDir dir;
  const std::string name = dir.File("count.bin");
  test::WriteWholeFile(name,
                       Bytes("04 00 94 35 77 02 01 02 02 02"));  // 2,000,000,000 then three items
  TFileStream file(name, TFileStream::fmOpenRead);
  TReader reader(file);
  IntList list;
  // A list that prepared room for the announced count before reading could use up the time allowed
  // here. The third item lacks its value, so reading fails there and the two before it stay.
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(test::Raises<EReadError>([&] { list.ReadFrom(reader); }, "Stream read error"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2}));
}

TEST(StreamIntList, ValuesAndAddValues) {
  IntList list;
  list.AddValue(0);
  list.AddValue(7);
  EXPECT_EQ(Hex(Written(list)), "02 02 02 00 02 07");
  EXPECT_EQ(list.IndexOfValue(7), 1);
  EXPECT_EQ(list.IndexOfValue(8), -1);
  list.AddValue(7);
  EXPECT_EQ(list.IndexOfValue(7), 1);

  // The source is also the target. The number of values to copy has to be fixed before the first
  // is added, or the loop would chase its own end; three values become six.
  list.AddValues(list);
  EXPECT_EQ(Values(list), (std::vector<int>{0, 7, 7, 0, 7, 7}));

  IntList other;
  other.AddValue(3);
  other.AddValues(list);
  EXPECT_EQ(Values(other), (std::vector<int>{3, 0, 7, 7, 0, 7, 7}));
  EXPECT_NE(other.Int(1), list.Int(0)) << "new items, not shared ones";
}
