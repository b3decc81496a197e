/*
 * Round-trips album files through TAlbum::CreateFromFile and Save, compares their bytes with two
 * hex samples, and runs the import, lookup and query calls on albums built in memory. Tests that
 * touch the disk work in a TempDir of their own: they write bytes, load or save, then read the
 * file back. Failure tests also check the exception's text, that the old file survives and that
 * nothing extra lies beside it. ExpectReleased deletes the path it checks, so it has to follow the
 * last look at that file. AddPhoto fills the photo lists, which own the photos, while the tests
 * keep plain pointers to them.
 */
#include "AlbumUnit.h"
#include "ModelTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

using namespace glimmerand;
using glimmerand::test::Bytes;
using glimmerand::test::Hex;
using glimmerand::test::Raises;
using glimmerand::test::ReadWholeFile;
using glimmerand::test::TempDir;
using glimmerand::test::WriteWholeFile;

namespace {

// Ten fields of two bytes: version 1, an empty description, count and next ID for each of the
// three lists, then width and height, 28 hex being 40. Tests compare this text directly with Hex
// output, so its spacing and upper case matter.
const char* const kEmptyAlbum = "02 01 06 00 02 00 02 00 02 00 02 00 02 00 02 00 02 28 02 28";

// One object and one photo. The second row holds object count 1, ID 0, the name with its length 3,
// the mark 08 for not selected, and next ID 1. The photo's event ID is written as FF, which is -1
// in a signed byte, and its one object ID is 0.
const char* const kSeaAlbum =
    "02 01 06 00 "
    "02 01 02 00 06 03 53 65 61 08 02 01 "
    "02 00 02 00 "
    "02 01 "
    "02 00 06 08 43 3A 5C 61 2E 6A 70 67 08 "
    "06 00 06 04 32 30 30 33 02 FF "
    "02 01 02 00 "
    "02 FF 06 00 08 02 FF 06 00 "
    "02 01 "
    "02 28 02 28";

std::vector<int> IDs(const TPhoto& photo) { return test::Values(photo.GetObjectIDs()); }

// Builds a photo with the list's next free ID and adds it. The event and object IDs are stored as
// given, so tests can pass IDs that no list knows.
TPhoto* AddPhoto(TPhotoList& list, const std::string& path, int eventID = -1,
                 std::vector<int> objectIDs = {}) {
  auto photo = std::make_unique<TPhoto>();
  photo->SetID(list.NewID());
  photo->SetName(path);
  photo->SetEventID(eventID);
  for (int id : objectIDs) photo->GetObjectIDs().AddValue(id);
  // The list gets the pointer while the unique_ptr still holds it, so the photo is freed if Add
  // throws. Only after Add has returned does release leave the list as the sole owner; the
  // returned pointer is good for as long as the owning list keeps the photo.
  list.Add(photo.get());
  return photo.release();
}

// The names in a directory, to show that a failed save leaves nothing behind.
QStringList Entries(const TempDir& dir) {
  // Hidden is included so that a leftover file whose name starts with a dot shows up too.
  return QDir(QString::fromStdString(dir.Path()))
      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The file is no longer held: it opens again without sharing and can be deleted.
void ExpectReleased(const std::string& path) {
  // The stream is a temporary that closes at the end of this statement, before the deletion below.
  EXPECT_NO_THROW(TFileStream(path, TFileStream::fmOpenWrite)) << path;
  EXPECT_TRUE(DeleteFile(path)) << path;
}

// Complete and empty: what InitContents makes.
void ExpectEmpty(const TAlbum& album) {
  // The version is left out on purpose: a file of another version also loads with these values,
  // and its test checks the version itself.
  EXPECT_EQ(album.GetDescription(), "");
  EXPECT_EQ(album.GetObjects().Count(), 0);
  EXPECT_EQ(album.GetObjects().GetNextID(), 0);
  EXPECT_EQ(album.GetEvents().Count(), 0);
  EXPECT_EQ(album.GetEvents().GetNextID(), 0);
  EXPECT_EQ(album.GetPhotos().Count(), 0);
  EXPECT_EQ(album.GetPhotos().GetNextID(), 0);
  EXPECT_EQ(album.GetThumbNailWidth(), 40);
  EXPECT_EQ(album.GetThumbNailHeight(), 40);
}

}  // namespace

TEST(Album, ANewAlbumSavesTwentyBytesAndLoadsBack) {
  TempDir dir;
  const std::string path = dir.File("new.qal");
  TAlbum album(path);
  EXPECT_EQ(album.GetVersion(), 1);
  EXPECT_EQ(album.GetThumbNailWidth(), 40);
  album.Save();
  EXPECT_EQ(Hex(ReadWholeFile(path)), kEmptyAlbum);

  std::unique_ptr<TAlbum> loaded = TAlbum::CreateFromFile(path);
  EXPECT_EQ(loaded->GetFileName(), path);
  EXPECT_EQ(loaded->GetVersion(), 1);
  EXPECT_TRUE(loaded->IsCurrentVersion());
  ExpectEmpty(*loaded);
  ExpectReleased(path);
}

// Checks writing and reading separately against the same fixed bytes, so an error made alike in
// both directions cannot cancel itself out.
TEST(Album, TheSixtyFourByteAlbumBuiltLoadedAndSavedAgain) {
  TempDir dir;
  const std::string built = dir.File("built.qal");
  {
    TAlbum album(built);
    album.GetObjects().AddName("Sea");
    // Object ID 0 is the one Sea has just received, being the first name added to a new list.
    TPhoto* photo = AddPhoto(album.GetPhotos(), "C:\\a.jpg", -1, {0});
    photo->SetYear("2003");
    album.Save();
  }
  ASSERT_EQ(ReadWholeFile(built).size(), 64u);
  EXPECT_EQ(Hex(ReadWholeFile(built)), Hex(Bytes(kSeaAlbum)));

  const std::string path = dir.File("sea.qal");
  // The sample is written by hand instead of reusing the built file, so that loading does not
  // depend on what Save produced.
  WriteWholeFile(path, Bytes(kSeaAlbum));
  std::unique_ptr<TAlbum> album = TAlbum::CreateFromFile(path);
  // The counts are asserted, not merely expected, because the lines after them index into the
  // lists.
  ASSERT_EQ(album->GetObjects().Count(), 1);
  EXPECT_EQ(album->GetObjects().NameAt(0), "Sea");
  EXPECT_EQ(album->GetObjects().Entity(0)->GetID(), 0);
  EXPECT_FALSE(album->GetObjects().Entity(0)->IsSelected());
  EXPECT_EQ(album->GetObjects().GetNextID(), 1);
  EXPECT_EQ(album->GetEvents().Count(), 0);
  ASSERT_EQ(album->GetPhotos().Count(), 1);
  const TPhoto* photo = album->GetPhotos().Photo(0);
  EXPECT_EQ(photo->GetID(), 0);
  EXPECT_EQ(photo->GetName(), "C:\\a.jpg");
  EXPECT_EQ(photo->GetDescription(), "");
  EXPECT_EQ(photo->GetYear(), "2003");
  EXPECT_EQ(photo->GetEventID(), -1);
  EXPECT_EQ(IDs(*photo), std::vector<int>{0});
  EXPECT_FALSE(photo->HasThumbNail());
  EXPECT_EQ(album->GetPhotos().GetNextID(), 1);
  EXPECT_EQ(album->GetThumbNailWidth(), 40);
  EXPECT_EQ(album->GetThumbNailHeight(), 40);

  album->Save();
  EXPECT_EQ(Hex(ReadWholeFile(path)), Hex(Bytes(kSeaAlbum)));
}

// The same values can be stored in wider forms. Loading accepts them, and saving goes back to the
// short ones and drops the bytes after the height.
TEST(Album, LongFormsAndTrailingBytesLoadLikeTheShortForms) {
  TempDir dir;
  const std::string path = dir.File("long.qal");
  // Version as a 32-bit integer, the description in the 4-byte-length form,
  // then bytes after the height.
  WriteWholeFile(path,
                 Bytes("04 01 00 00 00 0C 02 00 00 00 48 69 02 00 02 00 02 00 02 00 02 00 02 00 "
                       "03 2C 01 02 28 FF FF 02 05"));
  // The version arrives as 04 01 00 00 00, low byte first, and the width as 03 2C 01, which is
  // 0x012C or 300.
  std::unique_ptr<TAlbum> album = TAlbum::CreateFromFile(path);
  EXPECT_EQ(album->GetVersion(), 1);
  EXPECT_EQ(album->GetDescription(), "Hi");
  EXPECT_EQ(album->GetThumbNailWidth(), 300);
  EXPECT_EQ(album->GetThumbNailHeight(), 40);
  album->Save();
  // The width keeps its two-byte form, since 300 does not fit in one byte; version and description
  // shrink to 02 01 and 06 02.
  EXPECT_EQ(Hex(ReadWholeFile(path)),
            "02 01 06 02 48 69 02 00 02 00 02 00 02 00 02 00 02 00 03 2C 01 02 28");
}

TEST(Album, AnotherVersionLoadsEmptyWithThatVersion) {
  TempDir dir;
  const std::string path = dir.File("v2.qal");
  // After version 2 comes a well-formed string, Other, and then FF bytes. The description must
  // still load as empty and no error may be raised, so nothing behind the version may be taken
  // into the album.
  WriteWholeFile(path, Bytes("02 02 06 05 4F 74 68 65 72 FF FF FF"));
  std::unique_ptr<TAlbum> album = TAlbum::CreateFromFile(path);
  EXPECT_EQ(album->GetVersion(), 2);
  EXPECT_FALSE(album->IsCurrentVersion());
  ExpectEmpty(*album);
  ExpectReleased(path);
}

TEST(Album, AnAccentedDescriptionTravelsInTheUtf8Form) {
  TempDir dir;
  const std::string path = dir.File("accent.qal");
  TAlbum album(path);
  album.SetDescription("Caf\xE9");  // e-acute in the ANSI code page
  album.Save();
  const std::string bytes = ReadWholeFile(path);
  // Skips the two version bytes and takes the tag, the four length bytes and four of the five text
  // bytes. The length is 5 for four letters because the accented one takes two bytes in UTF-8, of
  // which C3 is the first.
  EXPECT_EQ(Hex(bytes.substr(2, 9)), "14 05 00 00 00 43 61 66 C3");
  EXPECT_EQ(TAlbum::CreateFromFile(path)->GetDescription(), "Caf\xE9");
}

// Every way in which reading an album file fails, and that the file is let go
// each time.
TEST(Album, CreateFromFileFailuresReleaseTheFile) {
  TempDir dir;
  const std::string path = dir.File("bad.qal");
  const std::string whole = Bytes(kSeaAlbum);
  // Cuts the sample at each length from 0 to 63, so the file ends once inside or before every
  // field; at 63 only the last byte of the height is gone. ExpectReleased deletes the file, hence
  // the new write on each turn.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    WriteWholeFile(path, whole.substr(0, length));
    EXPECT_TRUE(Raises<EReadError>([&] { TAlbum::CreateFromFile(path); }, "Stream read error"));
    ExpectReleased(path);
  }

  // Two messages are told apart: one for a file that runs out of bytes, one for a value of the
  // wrong type at its place.
  struct Case {
    const char* bytes;
    const char* message;
  };
  const Case cases[] = {
      {"02 01", "Stream read error"},
      {"06 01 41", "Invalid property value"},     // not an album: no integer first
      {"02 01 02 00", "Invalid property value"},  // an integer where the description is due
      {"02 01 06 00 02 01 02 00 06 03 53 65 61 02 00",
       "Invalid property value"},                  // a mark that is no Boolean
      {"02 01 06 00 02 7F", "Stream read error"},  // a count larger than the file
  };
  for (const Case& c : cases) {
    WriteWholeFile(path, Bytes(c.bytes));
    EXPECT_TRUE(Raises<EReadError>([&] { TAlbum::CreateFromFile(path); }, c.message));
    ExpectReleased(path);
  }
}

// Failing to open raises EFOpenError with the path and the system's reason, unlike damaged
// content, which raises EReadError.
TEST(Album, CreateFromFileOpenFailures) {
  TempDir dir;
  const std::string missing = dir.File("missing.qal");
  EXPECT_TRUE(Raises<EFOpenError>([&] { TAlbum::CreateFromFile(missing); },
                                  msg::CannotOpenFile(missing, SysErrorMessage(ENOENT))));
  EXPECT_TRUE(Raises<EFOpenError>([&] { TAlbum::CreateFromFile(dir.Path()); },
                                  msg::CannotOpenFile(dir.Path(), SysErrorMessage(EISDIR))));

  const std::string held = dir.File("held.qal");
  WriteWholeFile(held, Bytes(kEmptyAlbum));
  {
    // Opened without a share mode, the holder keeps others out even within the same process and
    // even though it only reads.
    TFileStream holder(held, TFileStream::fmOpenRead);
    EXPECT_TRUE(Raises<EFOpenError>([&] { TAlbum::CreateFromFile(held); },
                                    msg::CannotOpenFile(held, SharingViolationMessage())));
  }
  // The same file loads once the holder is closed, which shows that the refusal came from the
  // sharing and not from the content.
  EXPECT_NO_THROW(TAlbum::CreateFromFile(held));
}

TEST(Album, SaveReplacesTheFileAndKeepsItsPermissions) {
  TempDir dir;
  const std::string path = dir.File("album.qal");
  // The old file is 1064 bytes long and the new one 20, so any remainder of the old content would
  // show in the comparison.
  WriteWholeFile(path, Bytes(kSeaAlbum) + std::string(1000, 'x'));
  // 0640 is a mode a newly made file would not usually get, so finding it after the save means it
  // was carried over.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  TAlbum album(path);
  album.Save();
  EXPECT_EQ(Hex(ReadWholeFile(path)), kEmptyAlbum);
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask removes the file type bits that st_mode also holds and keeps the permission bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(dir), QStringList{"album.qal"});
  ExpectReleased(path);
}

// A save that cannot be made leaves the previous album file as it was and no
// other file in the directory.
TEST(Album, SaveFailuresKeepThePreviousFile) {
  TempDir dir;
  const std::string path = dir.File("album.qal");
  const std::string previous = Bytes(kSeaAlbum);
  TAlbum album(path);
  // Makes the album differ from the file on disk, so a save that got through would be seen.
  album.SetDescription("new");

  WriteWholeFile(path, previous);
  {
    TFileStream holder(path, TFileStream::fmOpenRead);
    // A mere reader is enough to block the save. The reason given is the sharing violation, under
    // the create error instead of the open error.
    EXPECT_TRUE(Raises<EFCreateError>([&] { album.Save(); },
                                      msg::CannotCreateFile(path, SharingViolationMessage())));
  }
  EXPECT_EQ(ReadWholeFile(path), previous);
  EXPECT_EQ(Entries(dir), QStringList{"album.qal"});

  const std::string inMissingDir = dir.File("none/album.qal");
  // Save does not create missing directories.
  EXPECT_TRUE(Raises<EFCreateError>([&] { TAlbum(inMissingDir).Save(); },
                                    msg::CannotCreateFile(inMissingDir, SysErrorMessage(ENOENT))));
  EXPECT_TRUE(Raises<EFCreateError>([&] { TAlbum(dir.Path()).Save(); },
                                    msg::CannotCreateFile(dir.Path(), SysErrorMessage(EISDIR))));
  EXPECT_TRUE(Raises<EFCreateError>([&] { TAlbum("").Save(); },
                                    msg::CannotCreateFile("", SysErrorMessage(ENOENT))));
  EXPECT_EQ(Entries(dir), QStringList{"album.qal"});
  EXPECT_EQ(ReadWholeFile(path), previous);
  // Comes last because it deletes the file the checks above still read.
  ExpectReleased(path);
}

TEST(Album, SaveToAReadOnlyFileFails) {
  // Permission bits do not stop the superuser, so the save would succeed there.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes read-only files";
  TempDir dir;
  const std::string path = dir.File("album.qal");
  WriteWholeFile(path, Bytes(kSeaAlbum));
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  // The directory stays writable, so renaming a new file over the old one would be allowed by the
  // system; the save has to be refused because of the file's own mode.
  EXPECT_TRUE(Raises<EFCreateError>([&] { TAlbum(path).Save(); },
                                    msg::CannotCreateFile(path, SysErrorMessage(EACCES))));
  EXPECT_EQ(ReadWholeFile(path), Bytes(kSeaAlbum));
  EXPECT_EQ(Entries(dir), QStringList{"album.qal"});
}

// The disk refusing bytes half way, made with a file-size limit.
TEST(Album, SaveThatCannotWriteKeepsThePreviousFile) {
  TempDir dir;
  const std::string path = dir.File("album.qal");
  const std::string previous = Bytes(kSeaAlbum);
  WriteWholeFile(path, previous);
  TAlbum album(path);
  // Each path has at least 23 characters, so 2000 photos need over 46000 bytes, far beyond the
  // limit of 4096.
  for (int i = 0; i < 2000; ++i)
    AddPhoto(album.GetPhotos(), "/pictures/holiday/" + std::to_string(i) + ".jpg");

  {
    test::FileSizeLimit limit(4096);
    // Without a working limit the save would succeed and replace the file, so the test stops here.
    ASSERT_TRUE(limit.Active());
    EXPECT_TRUE(Raises<EWriteError>([&] { album.Save(); }, "Stream write error"));
  }

  EXPECT_EQ(ReadWholeFile(path), previous);
  EXPECT_EQ(Entries(dir), QStringList{"album.qal"});
  ExpectReleased(path);
}

TEST(Album, DriveLetterAndLookups) {
  // The drive letter is simply the first character of the file name, or a blank when the name is
  // empty; a Unix path therefore gives a slash.
  EXPECT_EQ(TAlbum("").GetDriveLetter(), ' ');
  EXPECT_EQ(TAlbum("D:\\albums\\trip.qal").GetDriveLetter(), 'D');
  EXPECT_EQ(TAlbum("/home/u/trip.qal").GetDriveLetter(), '/');

  TempDir dir;
  const std::string photo = dir.File("a.jpg");
  WriteWholeFile(photo, "x");
  std::string found;
  // The photo is looked for under the album's own drive letter. Here E stands where the photo path
  // had its leading slash, and the album's first character, a slash, takes its place, which gives
  // back the real path.
  EXPECT_TRUE(TAlbum(dir.File("trip.qal")).LocatePhotoFile("E" + photo.substr(1), found));
  EXPECT_EQ(found, photo);
  EXPECT_FALSE(TAlbum("").LocatePhotoFile("E" + photo.substr(1), found));

  TAlbum album("x.qal");
  // AddName does not merge equal names: the two entries get IDs 0 and 1. Looking up by name finds
  // the first, looking up by ID 1 finds the second.
  album.GetEvents().AddName("Party");
  album.GetEvents().AddName("Party");
  album.GetObjects().AddName("Sea");
  EXPECT_EQ(album.EventIDOfName("Party"), 0);
  EXPECT_EQ(album.EventIDOfName("party"), -1);
  EXPECT_EQ(album.EventNameOfID(1), "Party");
  EXPECT_EQ(album.EventNameOfID(-1), "");
  EXPECT_EQ(album.EventNameOfID(7), "");
  EXPECT_EQ(album.ObjectIDOfName("Sea"), 0);
  EXPECT_EQ(album.ObjectNameOfID(0), "Sea");
  album.SetThumbNailWidth(80);
  album.SetThumbNailHeight(60);
  EXPECT_EQ(album.GetThumbNailWidth(), 80);
  EXPECT_EQ(album.GetThumbNailHeight(), 60);
}

TEST(AlbumImport, ObjectsAreAddedAndPhotosRenumbered) {
  TAlbum album("a.qal");
  album.GetObjects().AddName("Sea");
  album.GetObjects().Entity(0)->Select();

  TAlbum source("b.qal");
  TEntityList& objects = source.GetObjects();
  // Uses up IDs 0 to 4 so that the source numbers its objects differently from the album.
  for (int i = 0; i < 5; ++i) objects.NewID();
  objects.AddName("Sea");  // ID 5
  objects.AddName("Sky");  // ID 6
  objects.AddName("Sky");  // ID 7: the same name again
  // 9 belongs to no object and -1 to none by convention, so both test IDs that cannot be
  // translated.
  TPhoto* photo = AddPhoto(source.GetPhotos(), "/p/1.jpg", -1, {5, 6, 9, 7, -1});

  // IDs are translated by name: the source ID gives a name, and the name gives the album's ID. Sea
  // is present already, and Sky is added once although the source lists it twice.
  album.ImportObjects(&source.GetObjects(), &source.GetPhotos());
  ASSERT_EQ(album.GetObjects().Count(), 2);
  EXPECT_EQ(album.GetObjects().NameAt(1), "Sky");
  EXPECT_EQ(album.GetObjects().Entity(1)->GetID(), 1);
  EXPECT_EQ(album.GetObjects().GetNextID(), 2);
  EXPECT_TRUE(album.GetObjects().Entity(0)->IsSelected()) << "entries present keep their mark";
  // 5 became 0, and both 6 and 7 became 1. The unknown 9 turns into -1 and keeps its place, so the
  // list neither shrinks nor loses its repeats.
  EXPECT_EQ(IDs(*photo), (std::vector<int>{0, 1, -1, 1, -1}));

  // Without photos only the vocabulary changes; without a source nothing.
  source.GetObjects().AddName("Sand");
  // The photo already carries the album's IDs. Passing its list again would look them up in the
  // source's numbering, where 0 and 1 do not exist.
  album.ImportObjects(&source.GetObjects(), nullptr);
  EXPECT_EQ(album.GetObjects().NameAt(2), "Sand");
  album.ImportObjects(nullptr, &source.GetPhotos());
  EXPECT_EQ(IDs(*photo), (std::vector<int>{0, 1, -1, 1, -1}));
}

TEST(AlbumImport, EventsAreAddedAndPhotosRenumbered) {
  TAlbum album("a.qal");
  album.GetEvents().AddName("Birthday");

  TAlbum source("b.qal");
  source.GetEvents().AddName("Party");     // 0
  source.GetEvents().AddName("Birthday");  // 1
  TPhoto* party = AddPhoto(source.GetPhotos(), "/p/1.jpg", 0);
  TPhoto* birthday = AddPhoto(source.GetPhotos(), "/p/2.jpg", 1);
  TPhoto* none = AddPhoto(source.GetPhotos(), "/p/3.jpg", -1);
  TPhoto* unknown = AddPhoto(source.GetPhotos(), "/p/4.jpg", 8);

  // Party gets ID 1 in the album, so the two events swap numbers: 0 becomes 1 and 1 becomes 0.
  // Each photo must be translated exactly once; replacing event by event in place would turn a
  // photo back again.
  album.ImportEvents(&source.GetEvents(), &source.GetPhotos());
  EXPECT_EQ(album.GetEvents().NameAt(1), "Party");
  EXPECT_EQ(party->GetEventID(), 1);
  EXPECT_EQ(birthday->GetEventID(), 0);
  EXPECT_EQ(none->GetEventID(), -1);
  EXPECT_EQ(unknown->GetEventID(), -1);

  // An entry with the empty name takes the photos without an event.
  TAlbum withEmpty("c.qal");
  withEmpty.GetEvents().AddName("x");
  withEmpty.GetEvents().AddName("");
  withEmpty.ImportEvents(&source.GetEvents(), &source.GetPhotos());
  // An unknown event ID such as -1 resolves to the empty name, and in this album that name has an
  // entry with ID 1.
  EXPECT_EQ(none->GetEventID(), 1);
}

TEST(AlbumImport, AddPhotosTakesOverThePhotosWhosePathIsNew) {
  TAlbum album("a.qal");
  TPhoto* own = AddPhoto(album.GetPhotos(), "/p/1.jpg");
  own->SetDescription("mine");
  const int nextID = album.GetPhotos().GetNextID();

  // Held by pointer so that the source can be destroyed while the album lives on.
  auto source = std::make_unique<TAlbum>("b.qal");
  TPhoto* same = AddPhoto(source->GetPhotos(), "/p/1.jpg");
  same->SetDescription("theirs");
  TPhoto* fresh = AddPhoto(source->GetPhotos(), "/p/2.jpg");
  TPhoto* twice = AddPhoto(source->GetPhotos(), "/p/2.jpg");
  TPhoto* other = AddPhoto(source->GetPhotos(), "/P/1.jpg");

  // The source gives up the photos that move and keeps the others. The second /p/2.jpg stays
  // behind because the first one is in the album by then, so photos just taken over count as
  // present.
  album.AddPhotos(&source->GetPhotos());
  TPhotoList& photos = album.GetPhotos();
  ASSERT_EQ(photos.Count(), 3);
  EXPECT_EQ(photos.Photo(0), own);
  EXPECT_EQ(photos.Photo(1), fresh) << "the photo itself, not a copy";
  EXPECT_EQ(photos.Photo(2), other) << "paths are compared byte for byte";
  EXPECT_EQ(own->GetDescription(), "mine");
  // Still 1, although photos with IDs 1 and 3 have come in: taking over photos does not move the
  // counter.
  EXPECT_EQ(photos.GetNextID(), nextID);
  EXPECT_EQ(fresh->GetID(), 1) << "taken-over photos keep their IDs";
  (void)twice;

  // Destroying the source frees what it kept and leaves what was taken over.
  source.reset();
  // The pointers same and twice went with the source and must not be used from here on.
  EXPECT_EQ(photos.Photo(1)->GetName(), "/p/2.jpg");
  EXPECT_EQ(photos.Photo(2)->GetName(), "/P/1.jpg");

  album.AddPhotos(nullptr);
  // With the album's own list as source, every path is already present, so nothing moves.
  album.AddPhotos(&album.GetPhotos());
  EXPECT_EQ(photos.Count(), 3);
}

TEST(AlbumQueries, PhotosWithAnObjectOrAnEvent) {
  TAlbum album("a.qal");
  album.GetObjects().AddName("Sea");   // 0
  album.GetObjects().AddName("Sky");   // 1
  album.GetEvents().AddName("Party");  // 0
  // ID 0 appears twice, which makes the search for Sea report this photo twice.
  AddPhoto(album.GetPhotos(), "/p/1.jpg", 0, {0, 1, 0});
  AddPhoto(album.GetPhotos(), "/p/2.jpg", -1, {1});
  AddPhoto(album.GetPhotos(), "/p/3.jpg", 5, {4});

  // The entry shows that results are appended and that clearing the vector is the caller's task.
  std::vector<std::string> names{"before"};
  EXPECT_TRUE(album.FindPhotosWithObject("Sea", names));
  EXPECT_EQ(names, (std::vector<std::string>{"before", "/p/1.jpg", "/p/1.jpg"}));

  names.clear();
  EXPECT_TRUE(album.FindPhotosWithObject("", names)) << "an unknown ID has the empty name";
  EXPECT_EQ(names, std::vector<std::string>{"/p/3.jpg"});

  names.clear();
  EXPECT_FALSE(album.FindPhotosWithObject("sea", names));
  EXPECT_TRUE(names.empty());

  EXPECT_TRUE(album.FindPhotosWithEvent("Party", names));
  EXPECT_EQ(names, std::vector<std::string>{"/p/1.jpg"});
  names.clear();
  // Photo 2 has no event and photo 3 has the unknown ID 5; both resolve to the empty name and so
  // match.
  EXPECT_TRUE(album.FindPhotosWithEvent("", names));
  EXPECT_EQ(names, (std::vector<std::string>{"/p/2.jpg", "/p/3.jpg"}));
  names.clear();
  EXPECT_FALSE(album.FindPhotosWithEvent("Wedding", names));
}

TEST(Album, SavingThroughALinkReplacesTheFileItNames) {
  TempDir dir;
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.File("real"))));
  const std::string real = dir.File("real/trip.qal");
  const std::string link = dir.File("trip.qal");
  // The target must exist before the link is followed, so a first empty album is saved there.
  TAlbum(real).Save();
  ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);

  TAlbum album(link);
  album.SetDescription("Sea");
  album.Save();

  struct stat st;
  // lstat looks at the link itself, where stat would follow it and report the regular file.
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
  EXPECT_EQ(TAlbum::CreateFromFile(real)->GetDescription(), "Sea");
  EXPECT_EQ(Entries(dir), (QStringList{"real", "trip.qal"}));
}
