/*
 * Tests TSearchEngine with a table of cases run through Search() and with MatchPhoto() checked
 * against a plain word list. For each case a one-photo album is built, and the names of objects
 * and events become IDs through the album's lists. Search() marks the photos as found or not and
 * appends the paths of found photos whose files it can locate. Its return value follows that
 * listing and not the marks, so a search can mark a photo and still return false. Later tests
 * cover missing files and relative paths.
 */
#include "AlbumSamples.h"
#include "SearchEngineUnit.h"
#include "globprocunit.h"

#include <gtest/gtest.h>

#include <QDir>

#include <unistd.h>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

using Names = std::vector<std::string>;

// What a photo carries.
struct PhotoFacts {
  // The cases fill these fields by position, so their order must not change.
  Names Objects{};
  std::string Event{};  // "" for none
  std::string Year{};
  std::string Description{};
};

// The conditions set on the search tab.
struct Conditions {
  // Filled by position as well. Flags holds And or Or, and sfYear and sfWords switch the year and
  // the words on. Without sfYear the empty Year does not count: a photo of 2003 is still found by
  // its object.
  Names Objects{};
  Names Events{};
  TSearchFlags Flags = 0;
  std::string Year{};
  std::string Words{};
  std::uint8_t ObjectMode = ObjectModeAny;
};

struct SearchCase {
  // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
  // and underscores.
  const char* Name;
  Conditions Search;
  PhotoFacts Photo;
  bool Found;
};

// GoogleTest finds this through the namespace of SearchCase and prints the case's name in a
// failure message, in place of the raw bytes of the struct.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.Name; }

// An album with the objects Sea, Dog and Tree and the events Holiday and
// Work, whose photos exist.
class SearchAlbum : public SampleAlbum {
public:
  // Starts without photos. The names go in first because Add() looks up their IDs.
  SearchAlbum() : SampleAlbum(0) {
    for (const char* name : {"Sea", "Dog", "Tree"}) Album->GetObjects().AddName(name);
    for (const char* name : {"Holiday", "Work"}) Album->GetEvents().AddName(name);
  }
  TPhoto& Add(const PhotoFacts& facts) {
    // The count so far goes into the file name, so photos added one after another get files of
    // their own.
    TPhoto& photo = AddPhoto("photo" + std::to_string(Count()) + ".jpg");
    for (const std::string& name : facts.Objects)
      photo.GetObjectIDs().AddValue(Album->ObjectIDOfName(name));
    // Without an event the photo keeps the ID -1, which no chosen event matches.
    if (!facts.Event.empty()) photo.SetEventID(Album->EventIDOfName(facts.Event));
    photo.SetYear(facts.Year);
    photo.SetDescription(facts.Description);
    return photo;
  }
  // Each call uses a new engine, so nothing is carried over from one search to the next.
  bool Search(const Conditions& c, Names& results) {
    return TSearchEngine().Search(*Album, c.Objects, c.Events, c.Year, c.Words, c.ObjectMode,
                                  c.Flags, results);
  }
};

class SearchTruthTable : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchTruthTable, MarksAndListsThePhotoAsTheRulesSay) {
  const SearchCase& c = GetParam();
  SearchAlbum album;
  TPhoto& photo = album.Add(c.Photo);
  // The photo starts with the opposite of the expected mark, so a search that left it alone would
  // fail below.
  photo.SetFound(!c.Found);  // every run marks every photo
  Names results{"earlier"};
  EXPECT_EQ(album.Search(c.Search, results), c.Found);
  EXPECT_EQ(photo.GetFound(), c.Found);
  Names expected{"earlier"};
  if (c.Found) expected.push_back(photo.GetName());
  EXPECT_EQ(results, expected) << "appended, not cleared";
}

// Short names that keep the table below readable.
const TSearchFlags And = sfAnd, Or = sfOr;
// These photos all have the year 2003, so in the table 2003 fits and 2004 does not, whatever their
// objects and events.
const PhotoFacts SeaOnly{{"Sea"}, "", "2003", ""};
const PhotoFacts DogOnly{{"Dog"}, "", "2003", ""};
const PhotoFacts HolidayOnly{{}, "Holiday", "2003", ""};
const PhotoFacts WorkOnly{{}, "Work", "2003", ""};
const PhotoFacts SeaOnHoliday{{"Sea"}, "Holiday", "2003", "a dog on the beach"};
const PhotoFacts Nothing{{}, "", "2003", ""};

// A group that is not chosen is left out, not failed: AndObjectOn is found with no event chosen.
// With nothing chosen at all, no photo is found. HolidayOnly shows the change a year makes to Or:
// Sea or Holiday finds it, but with 2003 added it is not found, since it lacks Sea. ObjectModeAll
// asks that each chosen object is on the photo, so Sea chosen twice needs Sea only once, and a
// mode that is neither Any nor All finds nothing. Switching words on with an empty text excludes
// no photo.
INSTANTIATE_TEST_SUITE_P(
    Rules, SearchTruthTable,
    ::testing::Values(
        // Nothing chosen.
        SearchCase{"AndNothingChosen", {{}, {}, And}, SeaOnHoliday, false},
        SearchCase{"OrNothingChosen", {{}, {}, Or}, SeaOnHoliday, false},
        SearchCase{"YearAloneMatches", {{}, {}, And | sfYear, "2003"}, Nothing, true},
        SearchCase{"YearIsExactText", {{}, {}, And | sfYear, "2003"}, {{}, "", "2003 ", ""}, false},
        SearchCase{"YearOtherValue", {{}, {}, Or | sfYear, "2004"}, Nothing, false},
        // Objects only.
        SearchCase{"AndObjectOn", {{"Sea"}, {}, And}, SeaOnly, true},
        SearchCase{"AndObjectOff", {{"Sea"}, {}, And}, DogOnly, false},
        SearchCase{"OrObjectOn", {{"Sea"}, {}, Or}, SeaOnly, true},
        SearchCase{"OrObjectOff", {{"Sea"}, {}, Or}, DogOnly, false},
        SearchCase{"ObjectAndYear", {{"Sea"}, {}, Or | sfYear, "2003"}, SeaOnly, true},
        SearchCase{"ObjectButNotYear", {{"Sea"}, {}, Or | sfYear, "2004"}, SeaOnly, false},
        // Events only.
        SearchCase{"AndEventOn", {{}, {"Holiday"}, And}, HolidayOnly, true},
        SearchCase{"AndEventOff", {{}, {"Holiday"}, And}, WorkOnly, false},
        SearchCase{"OrEventOn", {{}, {"Holiday"}, Or}, HolidayOnly, true},
        SearchCase{"NoEventNeverMatches", {{}, {"Holiday", "Work"}, Or}, SeaOnly, false},
        SearchCase{"EventAndYear", {{}, {"Holiday"}, Or | sfYear, "2003"}, HolidayOnly, true},
        // Objects and events.
        SearchCase{"AndBoth", {{"Sea"}, {"Holiday"}, And}, SeaOnHoliday, true},
        SearchCase{"AndObjectWithoutEvent", {{"Sea"}, {"Holiday"}, And}, SeaOnly, false},
        SearchCase{"AndEventWithoutObject", {{"Sea"}, {"Holiday"}, And}, HolidayOnly, false},
        SearchCase{"OrObjectWithoutEvent", {{"Sea"}, {"Holiday"}, Or}, SeaOnly, true},
        SearchCase{"OrEventWithoutObject", {{"Sea"}, {"Holiday"}, Or}, HolidayOnly, true},
        SearchCase{"OrNeither", {{"Sea"}, {"Holiday"}, Or}, DogOnly, false},
        // With a year or words, OR combines objects and events with AND.
        SearchCase{
            "OrYearNeedsBoth", {{"Sea"}, {"Holiday"}, Or | sfYear, "2003"}, HolidayOnly, false},
        SearchCase{"OrYearBoth", {{"Sea"}, {"Holiday"}, Or | sfYear, "2003"}, SeaOnHoliday, true},
        SearchCase{"AndYearWords",
                   {{"Sea"}, {"Holiday"}, And | sfYear | sfWords, "2003", "Beach"},
                   SeaOnHoliday,
                   true},
        // Object modes.
        SearchCase{
            "AllOfTwoWithOne", {{"Sea", "Dog"}, {}, And, "", "", ObjectModeAll}, SeaOnly, false},
        SearchCase{"AllOfTwoWithTwo",
                   {{"Sea", "Dog"}, {}, And, "", "", ObjectModeAll},
                   {{"Dog", "Sea"}, "", "", ""},
                   true},
        SearchCase{"AnyOfTwo", {{"Sea", "Dog"}, {}, And}, DogOnly, true},
        SearchCase{"SameObjectTwiceAny", {{"Sea", "Sea"}, {}, And}, SeaOnly, true},
        SearchCase{
            "SameObjectTwiceAll", {{"Sea", "Sea"}, {}, And, "", "", ObjectModeAll}, SeaOnly, true},
        SearchCase{"OtherObjectMode", {{"Sea"}, {}, And, "", "", 2}, SeaOnly, false},
        // The example of OR with all of Sea and Dog, or Holiday.
        SearchCase{"OrAllSeaOnHoliday",
                   {{"Sea", "Dog"}, {"Holiday"}, Or, "", "", ObjectModeAll},
                   SeaOnHoliday,
                   true},
        SearchCase{"OrAllSeaAndDog",
                   {{"Sea", "Dog"}, {"Holiday"}, Or, "", "", ObjectModeAll},
                   {{"Sea", "Dog"}, "", "", ""},
                   true},
        SearchCase{"OrAllSeaAlone",
                   {{"Sea", "Dog"}, {"Holiday"}, Or, "", "", ObjectModeAll},
                   SeaOnly,
                   false},
        // Names without an entry are dropped: the group counts as not chosen.
        SearchCase{"UnknownObjectAlone", {{"Whale"}, {}, And}, SeaOnly, false},
        SearchCase{
            "UnknownObjectWithYear", {{"Whale"}, {"Party"}, And | sfYear, "2003"}, Nothing, true},
        SearchCase{"NamesAreExact", {{"sea"}, {}, Or}, SeaOnly, false},
        // Words: split at blanks, letter case ignored, punctuation kept.
        SearchCase{"WordsMatch",
                   {{}, {}, Or | sfWords, "", "Beach Dog"},
                   {{}, "", "", "A dog on the beach"},
                   true},
        SearchCase{"WordsPunctuation",
                   {{}, {}, Or | sfWords, "", "Beach Dog"},
                   {{}, "", "", "A dog on the beach."},
                   false},
        SearchCase{"WordsWholeWords",
                   {{}, {}, Or | sfWords, "", "Beach Dog"},
                   {{}, "", "", "Dogs on a beach"},
                   false},
        SearchCase{"WordsCase", {{}, {}, And | sfWords, "", "BEACH"}, {{}, "", "", "Beach"}, true},
        SearchCase{"NoWords", {{}, {}, And | sfWords, "", ""}, Nothing, true}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST(Search, ListsWhereTheFoundPhotosFilesAre) {
  SearchAlbum album;
  TPhoto& here = album.Add({{"Sea"}, "", "", ""});
  TPhoto& missing = album.Add({{"Sea"}, "", "", ""});
  // No file of this name is made, so the photo matches but cannot be located.
  missing.SetName(album.Dir.File("gone.jpg"));
  TPhoto& other = album.Add({{"Dog"}, "", "", ""});
  TPhoto& empty = album.Add({{"Sea"}, "", "", ""});
  empty.SetName("");
  Names results;
  EXPECT_TRUE(album.Search({{"Sea"}, {}, And}, results));
  // Three photos carry Sea, but only the first has a file that can be located.
  EXPECT_EQ(results, Names({here.GetName()}));
  EXPECT_TRUE(missing.GetFound()) << "found, though not listed";
  EXPECT_TRUE(empty.GetFound());
  EXPECT_FALSE(other.GetFound());

  // When the only found photo is nowhere, nothing is listed.
  results.clear();
  // No photo has the year 2010 yet, so this one is false because nothing matches. The next search
  // is false for another reason: a photo matches and is marked, but its file is missing.
  EXPECT_FALSE(album.Search({{}, {}, And | sfYear, "2010"}, results));
  missing.SetYear("2010");
  EXPECT_FALSE(album.Search({{}, {}, And | sfYear, "2010"}, results));
  EXPECT_TRUE(missing.GetFound());
  EXPECT_TRUE(results.empty());
}

TEST(Search, AnAlbumWithoutPhotosFindsNothing) {
  SearchAlbum album;
  Names results;
  EXPECT_FALSE(album.Search({{}, {}, And | sfYear, "2003"}, results));
  EXPECT_TRUE(results.empty());
}

// Makes dir the current directory while it lives.
class CurrentDirectory {
public:
  // The old directory is saved in the initialiser, before the body changes it.
  explicit CurrentDirectory(const std::string& dir) : Old(QDir::currentPath()) {
    QDir::setCurrent(QString::fromStdString(dir));
  }
  // The current directory belongs to the whole process, so it has to be put back for later tests.
  // A destructor does that even when an ASSERT leaves the test early.
  ~CurrentDirectory() { QDir::setCurrent(Old); }

private:
  QString Old;
};

TEST(Search, ARelativePathIsMadeFullAndThenGivenTheAlbumsDrive) {
  SearchAlbum album;
  // Declared after the album, so it is destroyed first and the old directory is back before the
  // album goes.
  CurrentDirectory current(album.Dir.Path());
  // "sub/../near.jpg" does not open (there is no "sub"), but made full it
  // is the file near.jpg of the current directory.
  EncodeJpegFile(TwoColourPicture(8, 8), album.Dir.File("near.jpg"));
  TPhoto& near = album.Add({{"Sea"}, "", "", ""});
  near.SetName("sub/../near.jpg");

  // The drive letter replaces the first character of the full path: with
  // an album named "D/..." the full path /x/y/far.jpg becomes Dx/y/far.jpg,
  // a relative path, which exists here.
  auto onD = std::make_unique<TAlbum>("D/album.qal");
  // Sea is the first object in both albums and gets the same ID in each, so the object IDs the
  // photos received from the first album hold in this one too.
  onD->GetObjects().AddName("Sea");
  onD->AddPhotos(&album.Photos());
  TPhoto& far = album.Add({{"Sea"}, "", "", ""});
  far.SetName("far.jpg");
  // Nothing is created at this path, so the photo can be located only through the drive letter.
  const std::string full = album.Dir.File("far.jpg");
  const std::string relocated = "D" + full.substr(1);
  // The relocated path has folders of its own: /x/y/far.jpg becomes Dx/y/far.jpg, so Dx/y has to
  // exist below the current directory before the picture can be written.
  ASSERT_TRUE(ForceDirectories(album.Dir.File(ExtractFileDir(relocated))));
  EncodeJpegFile(TwoColourPicture(8, 8), album.Dir.File(relocated));
  // Added by hand because it was made after AddPhotos() ran.
  onD->GetPhotos().Add(&far);

  Names results;
  EXPECT_TRUE(TSearchEngine().Search(*onD, {"Sea"}, {}, "", "", ObjectModeAny, sfAnd, results));
  // The first photo is listed under its full path with "sub/.." resolved, the second under the
  // relative path that the drive letter gave.
  EXPECT_EQ(results, Names({album.Dir.File("near.jpg"), relocated}));
  EXPECT_EQ(near.GetName(), "sub/../near.jpg") << "the stored path stays";
  EXPECT_EQ(far.GetName(), "far.jpg");
}

// The words are compared where they stand in the description; the result is
// the one the description's ExtractWords list gives, for every sort of blank,
// control character, letter case and byte above 0x7F.
TEST(SearchEngine, WordsAsTheDescriptionsWordList) {
  // Some strings are split after a hex escape because the escape takes in each hex digit that
  // follows, and the d of "dog" is one.
  const std::string descriptions[] = {
      "A dog on the beach",
      "  BEACH\tdog  ",
      "\tdog\r\n",
      "dog\x01",
      "a \x01\x02 b",
      "",
      "   ",
      "caf\xC9 \xC9t\xE9",
      "dogs beach.",
      "Dog dog DOG",
      "\x7F"
      "dog",
      "x\xA0"
      "dog",
      "The BEACH",
  };
  // Every search is tried on every description. They vary the order, the letter case, repeated
  // words, the kind of blank and the bytes above 0x7F.
  const std::string searches[] = {"dog",
                                  "beach dog",
                                  "DOG",
                                  "dog\tbeach",
                                  "caf\xC9",
                                  "\xC9T\xE9",
                                  "a b",
                                  "\x01",
                                  "dog dog",
                                  "beach.",
                                  "x\xA0"
                                  "dog",
                                  "beach"};
  // Passed for both the objects and the events, so that the words alone decide.
  TStreamIntList none;
  TPhoto photo;
  for (const std::string& description : descriptions) {
    photo.SetDescription(description);
    const std::vector<std::string> described = ExtractWords(description, 1);
    for (const std::string& search : searches) {
      const std::vector<std::string> words = ExtractWords(search, 1);
      // Each search word must equal a whole word of the description, in any order. "dog dog"
      // therefore needs one dog only, and a search that yields no words expects a match.
      bool expected = true;
      for (const std::string& w : words)
        expected = expected && std::find(described.begin(), described.end(), w) != described.end();
      // Shown as hex because control characters and bytes above 0x7F would not be readable in the
      // message.
      SCOPED_TRACE(Hex(description) + " / " + Hex(search));
      // MatchPhoto() takes IDs and words that are already split, so this needs no album and no
      // files.
      EXPECT_EQ(
          TSearchEngine().MatchPhoto(photo, none, none, "", words, ObjectModeAny, sfAnd | sfWords),
          expected);
    }
  }
}

}  // namespace
