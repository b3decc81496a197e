// The Objects, Events and Search tabs of the real program, driven with real
// clicks and keys, and the modal photo-list window with the windows it opens.
#include "AlbumSamples.h"
#include "AlbumUnit.h"
#include "EndToEndFixture.h"
#include "SysUtils.h"

#include <gtest/gtest.h>

#include <QThread>

using namespace glimmerand;
using namespace glimmerand::e2e;
using namespace glimmerand::test;

namespace {

class VocabularyEndToEnd : public EndToEnd {
protected:
  // An album of three photos whose files exist:
  //   photo0  objects Sea, Beach  event Holiday  year 2001
  //   photo1  object Beach        event Party    year 2002
  //   photo2  object Dog          no event       year 2001
  void SetUp() override {
    EndToEnd::SetUp();
    TAlbum& album = *Sample.Album;
    for (const char* name : {"Sea", "Beach", "Dog"}) album.GetObjects().AddName(name);
    for (const char* name : {"Holiday", "Party"}) album.GetEvents().AddName(name);
    struct {
      std::vector<const char*> Objects;
      const char* Event;
      const char* Year;
    } photos[] = {{{"Sea", "Beach"}, "Holiday", "2001"},
                  {{"Beach"}, "Party", "2002"},
                  {{"Dog"}, nullptr, "2001"}};
    for (int i = 0; i < 3; ++i) {
      TPhoto& photo = Sample.Photo(i);
      for (const char* object : photos[i].Objects)
        photo.GetObjectIDs().AddValue(album.ObjectIDOfName(object));
      photo.SetEventID(photos[i].Event ? album.EventIDOfName(photos[i].Event) : -1);
      photo.SetYear(photos[i].Year);
    }
    album.Save();
  }
  std::string StartWithAlbum() {
    Start({QString::fromStdString(Sample.Album->GetFileName())});
    const std::string main =
        Server->WaitForWindow("^Glimmerand 2003 - Trip\\.qal$", kWindowTimeout);
    if (!main.empty()) Server->Focus(main);
    return main;
  }
  // Presses the button on (x1, y1) of the window, moves to (x2, y2) in steps
  // and releases it there.
  bool Drag(const std::string& window, int x1, int y1, int x2, int y2) const {
    QStringList arguments{
        QStringLiteral("mousemove"), QStringLiteral("--window"), QString::fromStdString(window),
        QStringLiteral("--sync"),    QString::number(x1),        QString::number(y1),
        QStringLiteral("mousedown"), QStringLiteral("1")};
    for (int step = 1; step <= 4; ++step)
      arguments << QStringLiteral("mousemove") << QStringLiteral("--window")
                << QString::fromStdString(window) << QString::number(x1 + (x2 - x1) * step / 4)
                << QString::number(y1 + (y2 - y1) * step / 4) << QStringLiteral("sleep")
                << QStringLiteral("0.1");
    arguments << QStringLiteral("mouseup") << QStringLiteral("1");
    return Server->Xdotool(arguments);
  }
  // Answers the box of that caption with its default button.
  bool AnswerBox(const std::string& caption) const {
    const std::string box = Server->WaitForWindow("^" + caption + "$", kWindowTimeout);
    return !box.empty() && Server->AnswerWindow(box, "^" + caption + "$", "Return", kWindowTimeout);
  }
  // Closes the main window, saving the album when asked, and waits for the
  // program's end.
  void CloseSaving(const std::string& main) {
    ASSERT_TRUE(Server->RequestClose(main));
    ASSERT_TRUE(AnswerBox("Save album\\."));
    EXPECT_EQ(Running->WaitForExit(kExitTimeout), 0);
  }
  void Shot(const std::string& step) { Server->Screenshot(OutputFile("." + step + ".png")); }

  SampleAlbum Sample{3};
};

// Where the controls are, in the main window's coordinates.
constexpr int kTabRow = 12;
constexpr int kObjectsTab = 179, kEventsTab = 234, kSearchTab = 287;
constexpr int kFirstLine = 143, kLineHeight = 14;  // of the vocabulary lists
const std::string kPhotoList = "^Glimmerand 2003 - Photo's$";

}  // namespace

TEST_F(VocabularyEndToEnd, AddAndRenameAnObject) {
  const std::string main = StartWithAlbum();
  ASSERT_FALSE(main.empty());
  ASSERT_TRUE(Server->Click(main, kObjectsTab, kTabRow));
  ASSERT_TRUE(Server->Click(main, 294, 68));  // the name edit
  ASSERT_TRUE(Server->Type("Shell"));
  ASSERT_TRUE(Server->Click(main, 63, 97));  // "Add object"
  // Lines: Beach, Dog, Sea, Shell.  A click on Sea puts its name in the edit.
  ASSERT_TRUE(Server->Click(main, 39, kFirstLine + 2 * kLineHeight));
  ASSERT_TRUE(Server->Click(main, 294, 68));
  ASSERT_TRUE(Server->Key("ctrl+a"));
  ASSERT_TRUE(Server->Type("Ocean"));
  ASSERT_TRUE(Server->Click(main, 174, 97));  // "Replace object"
  Shot("renamed");
  const int sea = Sample.Album->ObjectIDOfName("Sea");
  CloseSaving(main);

  auto saved = TAlbum::CreateFromFile(Sample.Album->GetFileName());
  EXPECT_EQ(saved->GetObjects().IndexOfName("Sea"), -1);
  EXPECT_EQ(saved->ObjectIDOfName("Ocean"), sea) << "the entry keeps its number";
  EXPECT_NE(saved->GetObjects().IndexOfName("Shell"), -1);
  EXPECT_EQ(saved->ObjectNameOfID(saved->GetPhotos().Photo(0)->GetObjectIDs().Int(0)->GetValue()),
            "Ocean");
}

TEST_F(VocabularyEndToEnd, AnObjectInUseListsItsPhotosInAUsableModalWindow) {
  const std::string main = StartWithAlbum();
  ASSERT_FALSE(main.empty());
  ASSERT_TRUE(Server->Click(main, kObjectsTab, kTabRow));
  ASSERT_TRUE(Server->Click(main, 39, kFirstLine));  // Beach
  ASSERT_TRUE(Server->Click(main, 285, 97));         // "Delete object"
  ASSERT_TRUE(AnswerBox("Object is used\\."));       // Yes: see the photos
  const std::string list = Server->WaitForWindow(kPhotoList, kWindowTimeout);
  ASSERT_FALSE(list.empty()) << "no photo-list window";

  // The modal window and the windows it opens take real input.
  Shot("list");
  ASSERT_TRUE(Server->Focus(list));
  ASSERT_TRUE(Server->Click(list, 40, 8));  // the first path
  const std::string photo =
      Server->WaitForWindow("^Glimmerand - Photo Window : .*photo0\\.jpg$", kWindowTimeout);
  EXPECT_FALSE(photo.empty()) << "the photo window did not show the clicked path";
  // The main window takes none: its "Delete object" asks nothing now.  The
  // input is handled in order, so once the thumbnail window shows, that
  // click has been handled too.
  ASSERT_TRUE(Server->Click(main, 285, 97));
  ASSERT_TRUE(Server->Focus(list));
  ASSERT_TRUE(Server->Click(list, 196, 295));  // "Show thumbnails"
  EXPECT_FALSE(Server->WaitForWindow("Thumbnail", kWindowTimeout).empty());
  EXPECT_TRUE(Server->FindWindows("^Object is used\\.$", 0).empty());
  Shot("modal");
  ASSERT_TRUE(Server->Focus(list));            // above the thumbnail window
  ASSERT_TRUE(Server->Click(list, 316, 295));  // "Close"
  ASSERT_TRUE(Server->WaitForNoWindow(kPhotoList, kWindowTimeout));
  // It goes with the list, once the list's showing has returned.
  EXPECT_TRUE(Server->WaitForNoWindow("Thumbnail", kWindowTimeout)) << "it closes with the list";
  Shot("closed");

  ASSERT_TRUE(Server->RequestClose(main));
  EXPECT_EQ(Running->WaitForExit(kExitTimeout), 0) << "nothing changed: no question";
  auto saved = TAlbum::CreateFromFile(Sample.Album->GetFileName());
  EXPECT_NE(saved->GetObjects().IndexOfName("Beach"), -1);
}

TEST_F(VocabularyEndToEnd, MergeTwoEventsByDraggingThem) {
  const std::string main = StartWithAlbum();
  ASSERT_FALSE(main.empty());
  ASSERT_TRUE(Server->Click(main, kEventsTab, kTabRow));
  // Lines: Holiday, Party.  Holiday into the first box, Party into the second.
  ASSERT_TRUE(Drag(main, 39, kFirstLine, 169, 534));
  ASSERT_TRUE(Drag(main, 39, kFirstLine + kLineHeight, 327, 534));
  Shot("dropped");
  ASSERT_TRUE(Server->Click(main, 48, 534));  // "Merge"
  Shot("merged");
  const int holiday = Sample.Album->EventIDOfName("Holiday");
  CloseSaving(main);

  auto saved = TAlbum::CreateFromFile(Sample.Album->GetFileName());
  EXPECT_EQ(saved->GetEvents().Count(), 1);
  EXPECT_EQ(saved->GetEvents().IndexOfName("Party"), -1);
  EXPECT_EQ(saved->GetPhotos().Photo(1)->GetEventID(), holiday);
}

TEST_F(VocabularyEndToEnd, SearchByAnObjectAndAYearAndOpenTheAlbumMadeOfTheResults) {
  const std::string main = StartWithAlbum();
  ASSERT_FALSE(main.empty());
  ASSERT_TRUE(Server->Click(main, kSearchTab, kTabRow));
  // Objects: Beach, Dog, Sea.  Beach and Dog, in 2001: photo0 and photo2.
  ASSERT_TRUE(Server->Click(main, 44, 78));
  ASSERT_TRUE(Server->Click(main, 44, 92));
  ASSERT_TRUE(Server->Click(main, 30, 323));   // "Search on year:"
  ASSERT_TRUE(Server->Click(main, 200, 323));  // the year
  ASSERT_TRUE(Server->Type("2001"));
  Shot("conditions");
  ASSERT_TRUE(Server->Click(main, 91, 533));  // "Search for photos"
  const std::string list = Server->WaitForWindow(kPhotoList, kWindowTimeout);
  ASSERT_FALSE(list.empty()) << "no photo-list window";
  Shot("found");
  ASSERT_TRUE(Server->Focus(list));
  ASSERT_TRUE(Server->Click(list, 68, 295));  // "Create new album"
  const std::string dialog = Server->WaitForWindow("^Save As$", kWindowTimeout);
  ASSERT_FALSE(dialog.empty()) << "no save dialog";
  ASSERT_TRUE(Server->Focus(dialog));
  const std::string made = Sample.Dir.File("found.qal");
  ASSERT_TRUE(Server->Key("ctrl+a"));
  ASSERT_TRUE(Server->Type(made));
  ASSERT_TRUE(Server->AnswerWindow(dialog, "^Save As$", "Return", kWindowTimeout));
  ASSERT_TRUE(AnswerBox("Confirm"));
  EXPECT_FALSE(Server->WaitForWindow("^Glimmerand 2003 - found\\.qal$", kWindowTimeout).empty())
      << "the new album is not open";
  EXPECT_TRUE(Server->FindWindows(kPhotoList, 0).empty());
  Shot("opened");

  auto saved = TAlbum::CreateFromFile(made);
  ASSERT_EQ(saved->GetPhotos().Count(), 2);
  EXPECT_EQ(saved->GetPhotos().Photo(0)->GetName(), Sample.Photo(0).GetName());
  EXPECT_EQ(saved->GetPhotos().Photo(1)->GetName(), Sample.Photo(2).GetName());
  EXPECT_EQ(saved->GetObjects().Count(), 3);
}

TEST_F(VocabularyEndToEnd, TheMainWindowStaysOpenWhileThePhotoListIsOpen) {
  const std::string main = StartWithAlbum();
  ASSERT_FALSE(main.empty());
  ASSERT_TRUE(Server->Click(main, kObjectsTab, kTabRow));
  ASSERT_TRUE(Server->Click(main, 39, kFirstLine));  // Beach
  ASSERT_TRUE(Server->Click(main, 285, 97));         // "Delete object"
  ASSERT_TRUE(AnswerBox("Object is used\\."));
  const std::string list = Server->WaitForWindow(kPhotoList, kWindowTimeout);
  ASSERT_FALSE(list.empty()) << "no photo-list window";
  // A close request to the main window is refused while the list, which
  // works on the open album, is open; input is handled in order.
  ASSERT_TRUE(Server->RequestClose(main));
  ASSERT_TRUE(Server->Focus(list));
  ASSERT_TRUE(Server->Click(list, 40, 8));
  EXPECT_FALSE(Server->WaitForWindow("^Glimmerand - Photo Window : ", kWindowTimeout).empty());
  EXPECT_TRUE(Running->Running());
  EXPECT_FALSE(Server->FindWindows("^Glimmerand 2003 - Trip\\.qal$", 0).empty());
  ASSERT_TRUE(Server->Click(list, 316, 295));  // "Close"
  ASSERT_TRUE(Server->WaitForNoWindow(kPhotoList, kWindowTimeout));
  ASSERT_TRUE(Server->RequestClose(main));
  EXPECT_EQ(Running->WaitForExit(kExitTimeout), 0);
}
