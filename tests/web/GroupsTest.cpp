// Loading the albums of a run, the relocation of missing photos, and the
// items and photo lists of the five groups.
#include "WebTestSupport.h"

#include "Forms.h"
#include "Streams.h"
#include "ValueStreams.h"

namespace glimmerand::test {
namespace {

using Strings = std::vector<std::string>;

// Runs the whole generator over small albums in a temporary directory and compares the group
// lists, the form's fields and the written pages. A test creates pictures with Photo, writes album
// files that name them, puts the album paths in Run.Albums and calls Run.Run(); the generator it
// returns is then asked for items and photos by group number. SetUp makes the start page directory
// and gives its path to Run beforehand. The lists are compared in order, so the order of the input
// matters.
class Groups : public ::testing::Test {
protected:
  TempDir Root;
  // Root must stay declared before T, since members are initialised in declaration order. The path
  // has no trailing slash, so the uses below add one.
  std::string T = Root.Path();
  GeneratorRun Run;

  void SetUp() override {
    MakeDir(T + "/web");
    Run.StartPageDirectory = T + "/web/";
  }
  std::string Photo(const std::string& name) {
    const std::string path = T + "/" + name;
    WriteJpeg(path);
    return path;
  }
};

TEST_F(Groups, ItemsAreCollectedWithoutRegardToCaseAndMatchedExactly) {
  const std::string p1 = Photo("p1.jpg"), p2 = Photo("p2.jpg"), p3 = Photo("p3.jpg");
  // A photo is given as path, description, year, objects and event. p2 has one object with an
  // empty name, which is in the vocabulary too.
  WriteAlbum(T + "/one.qal", {"Beach", "", "Unused"}, {"Trip"},
             {{p1, "Sunset", "2002", {"Beach"}, "Trip"}, {p2, "", "", {""}, ""}});
  WriteAlbum(
      T + "/two.qal", {"beach", "Dog"}, {"trip", "Party"},
      {{p3, "sunset", "2002", {"beach", "Dog"}, "trip"}, {p1, "Sunset", "2003", {"Dog"}, "Party"}});
  Run.Albums = {T + "/one.qal", T + "/two.qal"};
  auto g = Run.Run();

  EXPECT_EQ(g->GetGroupItems(0), (Strings{T + "/one.qal", T + "/two.qal"}));
  // Object items come from the albums' vocabularies, not from the photos: Unused is there without
  // a photo, the empty name counts as an item, and the second album's beach adds nothing because
  // Beach came first.
  EXPECT_EQ(g->GetGroupItems(1), (Strings{"Beach", "", "Unused", "Dog"}));
  EXPECT_EQ(g->GetGroupItems(2), (Strings{"Trip", "Party"}));
  // p2's empty year and description make no item, unlike its empty object name.
  EXPECT_EQ(g->GetGroupItems(3), (Strings{"2002", "2003"}));
  EXPECT_EQ(g->GetGroupItems(4), (Strings{"Sunset"}));
  EXPECT_TRUE(g->GetGroupItems(5).empty());

  // The second album's "beach", "trip" and "sunset" belong to no item.
  EXPECT_EQ(g->GetItemPhotos(1, "Beach"), (Strings{p1}));
  EXPECT_EQ(g->GetItemPhotos(1, ""), (Strings{p2}));
  EXPECT_TRUE(g->GetItemPhotos(1, "Unused").empty());
  EXPECT_EQ(g->GetItemPhotos(1, "Dog"), (Strings{p3, p1}));
  EXPECT_EQ(g->GetItemPhotos(2, "Trip"), (Strings{p1}));
  EXPECT_EQ(g->GetItemPhotos(2, "Party"), (Strings{p1}));
  EXPECT_EQ(g->GetItemPhotos(3, "2002"), (Strings{p1, p3}));
  // Equal paths are not merged: p1 is described as Sunset in both albums and so is listed twice.
  EXPECT_EQ(g->GetItemPhotos(4, "Sunset"), (Strings{p1, p1}));
  EXPECT_EQ(g->GetItemPhotos(0, T + "/two.qal"), (Strings{p3, p1}));
  EXPECT_TRUE(g->GetItemPhotos(0, T + "/TWO.qal").empty());
  EXPECT_TRUE(g->GetItemPhotos(7, "2002").empty());

  // Pages: items sorted without regard to case, the unused object's page
  // without photos, and the empty name's page.
  const Strings objects = PageLines(Run.IndexDir() + "GL2003_Objects.htm");
  // A group page has 18 lines before its first item and 3 after its last, so the slice holds the
  // items alone. The empty name sorts first and gives a link without text.
  EXPECT_EQ(Strings(objects.begin() + 18, objects.end() - 3),
            (Strings{"<a href=\"GL2003__PhotoBanner.htm\"></a><br>",
                     "<a href=\"GL2003_Beach_PhotoBanner.htm\">Beach</a><br>",
                     "<a href=\"GL2003_Dog_PhotoBanner.htm\">Dog</a><br>",
                     "<a href=\"GL2003_Unused_PhotoBanner.htm\">Unused</a><br>"}));
  const Strings unused = PageLines(Run.IndexDir() + "GL2003_Unused_PhotoBanner.htm");
  ASSERT_EQ(unused.size(), 23u);
  EXPECT_EQ(unused[19], "No photos available for this item.");
}

TEST_F(Groups, APathInTwoAlbumsAndAnAlbumListedTwiceAreListedOncePerAlbum) {
  const std::string p = Photo("same.jpg");
  WriteAlbum(T + "/one.qal", {"Sea"}, {}, {{p, "", "", {"Sea"}, ""}}, "First album");
  WriteAlbum(T + "/two.qal", {"Sea"}, {}, {{p, "", "", {"Sea"}, ""}});
  Run.Albums = {T + "/one.qal", T + "/two.qal", T + "/one.qal"};
  auto g = Run.Run();
  EXPECT_EQ(g->GetLoadedAlbums().Count(), 3);
  EXPECT_EQ(g->GetGroupItems(0), (Strings{T + "/one.qal", T + "/two.qal", T + "/one.qal"}));
  EXPECT_EQ(g->GetItemPhotos(1, "Sea"), (Strings{p, p, p}));
  EXPECT_EQ(g->GetItemPhotos(0, T + "/one.qal"), (Strings{p, p}));

  // The photo page holds one block per album copy.
  const Strings page = PageLines(T + "/GL2003_same.jpg.htm");
  const Strings blocks = {"<p><br><font color=\"#008000\">Album: one.qal</font><br><br></p>",
                          "<p>First album<br><br></p>"};
  int one = 0, two = 0;
  for (std::size_t i = 0; i < page.size(); ++i) {
    if (page[i] == blocks[0]) {
      ++one;
      // The album's description must follow its heading, so the next line has to exist before it
      // is read. two.qal has no description, and only its heading is counted.
      ASSERT_LT(i + 1, page.size());
      EXPECT_EQ(page[i + 1], blocks[1]);
    }
    if (page[i] == "<p><br><font color=\"#008000\">Album: two.qal</font><br><br></p>") ++two;
  }
  EXPECT_EQ(one, 2);
  EXPECT_EQ(two, 1);
}

TEST_F(Groups, MissingPhotosAreRelocatedByTheAlbumsFirstCharacterOrReported) {
  const std::string here = Photo("here.jpg");
  // Stored under another first character: found once it is replaced by the
  // album path's first character, '/'.
  const std::string moved = "X" + here.substr(1);
  const std::string gone = T + "/gone.jpg";
  WriteAlbum(T + "/a.qal", {"Sea"}, {},
             {{moved, "", "", {"Sea"}, ""},
              {gone, "", "", {}, ""},
              {"Y" + gone.substr(1), "", "", {}, ""}});
  // The third photo keeps its stored path, which names no directory: its
  // pages go into a directory of their own.
  MakeDir(T + "/pages");
  Run.InDifferentDirectory = true;
  Run.HTMLDirectory = T + "/pages/";
  Run.Albums = {T + "/a.qal"};
  auto g = Run.Run();
  // The path stored unchanged and the one starting with Y both lead to gone after the replacement,
  // so the same path is reported twice; the stored Y path itself is not reported.
  EXPECT_EQ(Run.NotFound, (Strings{gone, gone}));
  EXPECT_EQ(g->LoadedAlbum(0)->GetPhotos().Photo(0)->GetName(), here);
  EXPECT_EQ(g->GetItemPhotos(1, "Sea"), (Strings{here}));
  // Published all the same; the album file is not written.
  EXPECT_TRUE(FileExists(T + "/pages/GL2003_gone.jpg.htm"));
  EXPECT_EQ(TAlbum::CreateFromFile(T + "/a.qal")->GetPhotos().Photo(0)->GetName(), moved);
}

TEST_F(Groups, MissingAndOtherVersionAlbums) {
  {
    // The file holds the version number 2 and nothing more. The block closes it before the run
    // opens it.
    TFileStream file(T + "/v2.qal", TFileStream::fmCreate);
    TWriter writer(file);
    writer.WriteIntegerValue(2);
    writer.FlushBuffer();
  }
  Run.Albums = {T + "/missing.qal", T + "/v2.qal"};
  auto g = Run.Run();
  EXPECT_TRUE(Run.NotFound.empty());
  // The missing album is skipped without keeping a place in the list, so index 0 is v2.qal. It is
  // not in NotFound either, which reports photos.
  ASSERT_EQ(g->GetLoadedAlbums().Count(), 1);
  EXPECT_EQ(g->LoadedAlbum(0)->GetVersion(), 2);
  ASSERT_EQ(Run.Boxes.Boxes.size(), 1u);
  const Strings albums = PageLines(Run.IndexDir() + "GL2003_Albums.htm");
  ASSERT_EQ(albums.size(), 22u);
  EXPECT_EQ(albums[18], "<a href=\"GL2003_v2_PhotoBanner.htm\">v2</a><br>");
  EXPECT_EQ(PageLines(Run.IndexDir() + "GL2003_v2_PhotoBanner.htm")[19],
            "No photos available for this item.");
  for (const char* group : {"Objects", "Events", "Years", "Descriptions"})
    EXPECT_EQ(PageLines(Run.IndexDir() + "GL2003_" + group + ".htm")[18], "No items available")
        << group;
  EXPECT_TRUE(FileExists(T + "/web/index.htm"));
}

TEST_F(Groups, NoAlbumAtAllStillWritesTheSite) {
  Run.Albums = {T + "/missing.qal"};
  auto g = Run.Run();
  EXPECT_TRUE(Run.NotFound.empty());
  EXPECT_EQ(Run.Boxes.Boxes.size(), 1u);
  for (const char* group : {"Albums", "Objects", "Events", "Years", "Descriptions"})
    EXPECT_EQ(PageLines(Run.IndexDir() + "GL2003_" + group + ".htm")[18], "No items available")
        << group;
  for (const char* page : {"index.htm", "gl2003_banner.htm", "gl2003_main.htm"})
    EXPECT_TRUE(FileExists(T + "/web/" + page)) << page;
}

TEST_F(Groups, ProgressCountsItemsAndPhotoEntries) {
  const std::string p1 = Photo("p1.jpg"), p2 = Photo("p2.jpg");
  // p1 is entered under the album, Sea, Sky, 2002 and x, p2 under the album and Sea, which makes
  // seven entries; p2's empty year and description add none.
  WriteAlbum(T + "/a.qal", {"Sea", "Sky"}, {},
             {{p1, "x", "2002", {"Sea", "Sky"}, ""}, {p2, "", "", {"Sea"}, ""}});
  Run.Albums = {T + "/a.qal"};
  Run.ToDoEdit.setText("stale");
  auto g = Run.Run();
  // 1 album + 2 objects + 1 year + 1 description items; 2 + 2 + 1 + 1 + 1 entries
  // step a bar of maximum 5 seven times, so it starts again from 0.
  EXPECT_EQ(Run.ProgressBar.Max(), 5);
  // The expected position comes from a second bar stepped in the same way, so the test does not
  // itself fix how a bar wraps.
  TProgressBar seven;
  seven.SetMax(5);
  seven.SetStep(1);
  for (int i = 0; i < 7; ++i) seven.StepIt();
  EXPECT_EQ(Run.ProgressBar.Position(), seven.Position());
  EXPECT_EQ(Run.IndexGroupEdit.text(), "Description");
  EXPECT_EQ(Run.IndexItemEdit.text(), "x");
  EXPECT_EQ(Run.ToDoEdit.text(), "0");
  EXPECT_EQ(Run.CurrentPhotoEdit.text(), "p1.jpg");
}

}  // namespace
}  // namespace glimmerand::test
