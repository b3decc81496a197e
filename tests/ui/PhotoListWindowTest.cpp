// The photo-list window: the listed paths and their photo window, a new
// album made of the found photos, and the thumbnails of copies of them.
#include "AlbumSamples.h"
#include "Dialogs.h"
#include "FormBase.h"
#include "Forms.h"
#include "ListControls.h"
#include "PhotoListWindowUnit.h"
#include "PhotoWindowUnit.h"
#include "SysUtils.h"
#include "ThumbNailWindowUnit.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include <unistd.h>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

// Each test gets a three-photo album on disk, a list window over it, and recorders that answer
// message boxes and file dialogs in place of a user. The tests call the window's handlers, mostly
// directly, then check the recorded boxes, the window's fields and the album files written. Photos
// 1 and 2 are marked as found and photo 0 is not, so copies are expected to hold exactly two
// photos. The destruction order matters, because the windows still use the album and the temporary
// settings while they close.
class PhotoList : public ::testing::Test {
protected:
  PhotoList() : Sample(3) {
    TAlbum& album = *Sample.Album;
    for (const char* name : {"Sea", "Beach", "Dog"}) album.GetObjects().AddName(name);
    for (const char* name : {"Holiday", "Party"}) album.GetEvents().AddName(name);
    // Names are numbered from 0 in the order added, so Sea had 0, and deleting it leaves Beach
    // with 1 and Dog with 2. A new album that starts again at 0 must therefore give the names
    // other IDs.
    album.GetObjects().DeleteName("Sea");  // the copies' vocabularies are numbered anew
    album.SetThumbNailWidth(80);
    album.SetThumbNailHeight(60);
    // Only photo 1 carries an object and an event, so it is the one whose IDs show whether a copy
    // was translated.
    Sample.Photo(1).GetObjectIDs().AddValue(album.ObjectIDOfName("Dog"));
    Sample.Photo(1).SetEventID(album.EventIDOfName("Party"));
    Sample.Photo(1).SetFound(true);
    Sample.Photo(2).SetFound(true);
    // The file must exist on disk before the window is used: the same-file tests compare its bytes
    // and make links to it.
    album.Save();
    Window = std::make_unique<Tfm_PhotoListWindow>(&Owner, Sample.Album.get());
  }
  ~PhotoList() override {
    // The window goes first, while the album, the settings directory and the recorders it may
    // still use are alive.
    Window.reset();
    // The cursor belongs to the global screen object, so one left behind by a failed test would
    // show up in the next.
    Screen().SetCursor(crDefault);
  }
  std::string Path(int i) const { return Sample.Photo(i).GetName(); }
  // Selects the line and then calls the handler itself, so the list window needs neither to be
  // shown nor to receive mouse events. The line -1 would stand for no selection.
  void Click(int line) {
    Window->lb_Photos->SetItemIndex(line);
    Window->lb_PhotosClick();
  }

  // Members are destroyed in reverse order, so this directory outlives the windows below it. The
  // photo window writes its position to the settings file when it is destroyed, and that write has
  // to land here.
  TempConfigDir Config;
  SampleAlbum Sample;
  TMessageBoxRecorder Boxes;
  TFileDialogRecorder Dialogs;
  TForm Owner;
  // Declared after its owner, so that it is also built last and destroyed first.
  std::unique_ptr<Tfm_PhotoListWindow> Window;
};

}  // namespace

TEST_F(PhotoList, IsBuiltAsDesigned) {
  Tfm_PhotoListWindow& w = *Window;
  EXPECT_EQ(w.objectName(), QStringLiteral("fm_PhotoListWindow"));
  EXPECT_EQ(w.Caption(), "Glimmerand 2003 - Photo's");
  EXPECT_EQ(w.ButtonShowThumbnailsAlbum->Caption(), "Create &new album");
  EXPECT_EQ(w.ButtonShowThumbnails->Caption(), "Show &thumbnails");
  EXPECT_EQ(w.ButtonClose->Caption(), "&Close");
  EXPECT_FALSE(w.lb_Photos->Sorted());
  EXPECT_EQ(w.PanelButtons->height(), 41);
  // 10 pixels around the designed button panel (380 wide, its top at 265).
  EXPECT_EQ(w.ClientWidth(), 380 + 10);
  // 265 + 41 + 10 = 316: the top of the panel, its height and the margin.
  EXPECT_EQ(w.ClientHeight(), 265 + 41 + 10);
  EXPECT_EQ(w.lb_Photos->width(), w.ClientWidth());
  EXPECT_EQ(w.SaveDialogNewAlbum.DefaultExt, "qal");
  // An exact comparison, so an extra option would fail here too.
  EXPECT_EQ(w.SaveDialogNewAlbum.Options, ofOverwritePrompt | ofPathMustExist);
  EXPECT_EQ(w.SaveDialogNewAlbum.Filter, "");
  EXPECT_FALSE(w.PhotoWindow->Visible());
  EXPECT_FALSE(w.ThumbNailWindow->Visible());
  EXPECT_EQ(w.ThumbNailWindow->parentWidget(), &Owner) << "the main window owns it";
  EXPECT_EQ(w.ThumbAlbum, nullptr);
  // An empty name means that no new album has been chosen as the current one; the later tests rely
  // on this after No, Cancel and a failed write.
  EXPECT_EQ(w.GetNewAlbumFile(), "");
}

TEST_F(PhotoList, ShowsACopyOfThePathsInTheirOrder) {
  // The repeated path and the unsorted order are deliberate: the list must neither drop duplicates
  // nor sort.
  std::vector<std::string> paths{"/z/b.jpg", "/a/a.jpg", "/z/b.jpg"};
  Window->SetPhotoList(paths);
  // Emptying the caller's vector shows that the list keeps strings of its own.
  paths.clear();
  EXPECT_EQ(Window->lb_Photos->Items(),
            (std::vector<std::string>{"/z/b.jpg", "/a/a.jpg", "/z/b.jpg"}));
}

TEST_F(PhotoList, AClickedPathShowsItsPhotoJustRightOfTheWindow) {
  // The second path lies in the sample directory but no file is ever made there.
  Window->SetPhotoList({Path(0), Sample.Dir.File("gone.jpg")});
  // A place away from the origin, so that a photo window left at 0, 0 or centred would not pass by
  // chance.
  Window->move(100, 50);
  Window->Show();
  Click(0);
  Tfm_PhotoWindow& photo = *Window->PhotoWindow;
  ASSERT_TRUE(photo.Visible());
  EXPECT_EQ(photo.ShownFile, Path(0));
  // Its first showing does not centre it.
  EXPECT_EQ(photo.Left(), Window->Left() + Window->frameGeometry().width());
  EXPECT_EQ(photo.Top(), Window->Top());
  EXPECT_TRUE(Boxes.Boxes.empty());

  Click(1);  // a file that is gone
  EXPECT_FALSE(photo.Visible());
  // An assertion that ends the test, since the next lines index the first box.
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Text, "Cannot find the photo on your computer.");
  EXPECT_EQ(Boxes.Boxes[0].Caption, "Photo not found.");
  EXPECT_EQ(Boxes.Boxes[0].Icon, TMsgIcon::Warning);
  EXPECT_EQ(Boxes.Boxes[0].Buttons, TMsgButtons{TMsgButton::OK});

  // The handler is called although nothing is selected. The count stays at the one box from the
  // missing file, so index -1 must be caught before a path is looked up.
  Window->lb_Photos->SetItemIndex(-1);
  Window->lb_PhotosClick();
  EXPECT_EQ(Boxes.Boxes.size(), 1u) << "no line: nothing";
}

TEST_F(PhotoList, APictureThatCannotBeLoadedHidesThePhotoWindow) {
  const std::string broken = Sample.Dir.File("broken.jpg");
  { std::ofstream(NativeFileName(broken)) << "no picture"; }
  // The stream of the line above is closed at the end of its own block, so the text is on disk
  // before the window reads it.
  Window->SetPhotoList({broken});
  Click(0);
  // The file exists, so this takes another path than a missing one: the photo window reports the
  // failure itself and the list window must not add a second box.
  EXPECT_FALSE(Window->PhotoWindow->Visible());
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_FALSE(Boxes.Boxes[0].Text.empty()) << "the photo window's own message";
}

TEST_F(PhotoList, ANewAlbumHoldsCopiesOfTheFoundPhotosWithBothVocabularies) {
  const std::string name = Sample.Dir.File("new.qal");
  // Replies are queued before the handler runs, because the dialog and the question both come up
  // inside that one call.
  Dialogs.Answer(name);
  Boxes.Answer(mrNo);
  Window->ButtonShowThumbnailsAlbumClick();
  ASSERT_EQ(Dialogs.Dialogs.size(), 1u);
  EXPECT_EQ(Dialogs.Dialogs[0].DefaultExt, "qal");
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Text, "Make the new album the current album?");
  EXPECT_EQ(Boxes.Boxes[0].Icon, TMsgIcon::Question);
  EXPECT_EQ(Boxes.Boxes[0].Buttons, (TMsgButtons{TMsgButton::Yes, TMsgButton::No}));
  EXPECT_EQ(Window->GetNewAlbumFile(), "") << "No: the window stays";

  // The result is read back from disk, so this checks what was written and not an object in
  // memory.
  auto made = TAlbum::CreateFromFile(name);
  EXPECT_EQ(made->GetObjects().Count(), 2);
  EXPECT_EQ(made->GetObjects().NameAt(0), "Beach");
  // Beach has ID 1 in the open album, because the deleted Sea had 0. In the new album it is the
  // first name and gets 0.
  EXPECT_EQ(made->GetObjects().IDOfName("Beach"), 0) << "numbered from 0";
  EXPECT_EQ(made->GetEvents().Count(), 2);
  EXPECT_EQ(made->GetThumbNailWidth(), 80);
  EXPECT_EQ(made->GetThumbNailHeight(), 60);
  ASSERT_EQ(made->GetPhotos().Count(), 2);
  const TPhoto& copy = *made->GetPhotos().Photo(0);
  // Photo 0 was not found, so the first copy comes from photo 1 and the second from photo 2.
  EXPECT_EQ(copy.GetName(), Path(1));
  // Photos keep their IDs, unlike the names of the vocabularies, which are renumbered.
  EXPECT_EQ(copy.GetID(), Sample.Photo(1).GetID());
  ASSERT_EQ(copy.GetObjectIDs().Count(), 1);
  // The ID is turned into a name through the new album's own vocabulary. Dog was 2 in the open
  // album, so an ID copied without translation would not lead to Dog among names numbered from 0.
  EXPECT_EQ(made->ObjectNameOfID(copy.GetObjectIDs().Int(0)->GetValue()), "Dog");
  EXPECT_EQ(made->EventNameOfID(copy.GetEventID()), "Party");
  EXPECT_EQ(made->GetPhotos().Photo(1)->GetName(), Path(2));
  // The open album is untouched.
  EXPECT_EQ(Sample.Album->GetObjects().IDOfName("Dog"), 2);
  // Translating the IDs must happen on the copy; if it were done on the photo itself, this would
  // no longer be 2.
  EXPECT_EQ(Sample.Photo(1).GetObjectIDs().Int(0)->GetValue(), 2);

  // A second new album from the same window.
  Dialogs.Answer(Sample.Dir.File("second"));
  Boxes.Answer(mrYes);
  QPointer<Tfm_PhotoListWindow> alive(Window.get());
  // Shown first, so that finding it hidden afterwards proves that Yes closed it.
  Window->Show();
  Window->ButtonShowThumbnailsAlbumClick();
  // The name was given without an extension, so the dialog's default one, qal, is added before the
  // window stores it.
  EXPECT_EQ(Window->GetNewAlbumFile(), Sample.Dir.File("second.qal"));
  EXPECT_FALSE(Window->Visible()) << "Yes closes the window";
  EXPECT_TRUE(FileExists(Sample.Dir.File("second.qal")));
}

TEST_F(PhotoList, FoundPhotosWhoseFilesAreMissingAreCopiedToo) {
  TPhoto& gone = Sample.AddPhoto(Sample.Dir.File("gone.jpg"), false);
  // Being found is a flag on the photo and does not depend on the file, so the count below is the
  // two from the fixture plus this one, 3.
  gone.SetFound(true);
  Dialogs.Answer(Sample.Dir.File("new.qal"));
  Window->ButtonShowThumbnailsAlbumClick();
  EXPECT_EQ(TAlbum::CreateFromFile(Sample.Dir.File("new.qal"))->GetPhotos().Count(), 3);
}

TEST_F(PhotoList, CancelMakesNothing) {
  // With the dialog cancelled, the handler has to stop before it writes a file or asks about the
  // current album.
  Dialogs.Cancel();
  Window->ButtonShowThumbnailsAlbumClick();
  EXPECT_TRUE(Boxes.Boxes.empty());
  EXPECT_EQ(Window->GetNewAlbumFile(), "");
}

// The open album's file is never written over by a new album, whatever name
// reaches it.
struct SameFileCase {
  // Used as the last part of the test's name, where googletest accepts only letters, digits and
  // underscores, so it can hold no spaces.
  const char* Name;
  // Returns the name to type into the dialog. It runs inside the test, when the album file already
  // exists, and may create a link to that file first.
  std::function<std::string(const std::string& album, const TempDir& dir)> Chosen;
};
// Googletest finds this by argument-dependent lookup and prints the name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const SameFileCase& c, std::ostream* os) { *os << c.Name; }

class SameFile : public PhotoList, public ::testing::WithParamInterface<SameFileCase> {};

TEST_P(SameFile, IsRefusedAndTheDialogComesAgain) {
  const std::string album = Sample.Album->GetFileName();
  // The whole file is read as binary before the attempt, so that the last check can compare it
  // byte for byte.
  const std::string before = [&] {
    std::ifstream in(NativeFileName(album), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  Dialogs.Answer(GetParam().Chosen(album, Sample.Dir));
  // The second dialog has to be cancelled, since the handler keeps asking until it gets a usable
  // name or a cancel.
  Dialogs.Cancel();
  Boxes.Answer(mrYes);  // replace it
  Window->ButtonShowThumbnailsAlbumClick();
  EXPECT_EQ(Dialogs.Dialogs.size(), 2u);
  // The dialog's own question on the existing file comes first (Yes).
  ASSERT_EQ(Boxes.Boxes.size(), 2u);
  EXPECT_NE(Boxes.Boxes[0].Text.find("already exists"), std::string::npos);
  // Removing the overwrite question moves the refusal to index 0 for the checks below.
  Boxes.Boxes.erase(Boxes.Boxes.begin());
  EXPECT_EQ(Boxes.Boxes[0].Text,
            "The name of the new album is the same as the name of the current album.\r\r"
            "Please type a different name or select a different directory.");
  EXPECT_EQ(Boxes.Boxes[0].Caption, "Glimmerand 2003");
  EXPECT_EQ(Boxes.Boxes[0].Icon, TMsgIcon::None);
  EXPECT_EQ(Boxes.Boxes[0].Buttons, TMsgButtons{TMsgButton::OK});
  std::ifstream in(NativeFileName(album), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SameFile,
    ::testing::Values(SameFileCase{"TheSameName",
                                   [](const std::string& album, const TempDir&) { return album; }},
                      SameFileCase{"ASymbolicLink",
                                   [](const std::string& album, const TempDir& dir) {
                                     const std::string link = dir.File("link.qal");
                                     // A failed link is reported with EXPECT because ASSERT
                                     // returns without a value and cannot be used in a function
                                     // that returns a string.
                                     EXPECT_EQ(::symlink(album.c_str(), link.c_str()), 0);
                                     return link;
                                   }},
                      SameFileCase{"AHardLink",
                                   [](const std::string& album, const TempDir& dir) {
                                     // A hard link is a second real name for the same file.
                                     // Resolving both paths still gives two different strings, so
                                     // only comparing the identity of the files reveals this case.
                                     const std::string link = dir.File("hard.qal");
                                     EXPECT_EQ(::link(album.c_str(), link.c_str()), 0);
                                     return link;
                                   }},
                      SameFileCase{"AnotherSpelling",
                                   [](const std::string& album, const TempDir& dir) {
                                     // The extra "/./" changes the text but not the file it leads
                                     // to, so comparing the names as strings is not enough.
                                     return dir.Path() + "/./" + ExtractFileName(album);
                                   }}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST_F(PhotoList, AnAlbumThatCannotBeWrittenShowsTheErrorAndAsksNothing) {
  // A directory of that name: the file cannot be created.
  const std::string name = Sample.Dir.File("taken.qal");
  ASSERT_TRUE(ForceDirectories(name));
  Dialogs.Answer(name);
  Window->Show();
  // A real mouse event instead of a direct call, so that the failure travels the whole way from
  // the button to the error box.
  QTest::mouseClick(Window->ButtonShowThumbnailsAlbum, Qt::LeftButton);
  // Exactly one box: after the error, the question whether to make the new album current must not
  // follow.
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Icon, TMsgIcon::Error) << "the error box";
  EXPECT_EQ(Window->GetNewAlbumFile(), "");
  EXPECT_TRUE(Window->Visible());
}

TEST_F(PhotoList, ThumbnailsAreMadeFromCopiesAndNeverSaved) {
  Window->ButtonShowThumbnailsClick();
  Tfm_ThumbNailWindow& thumbs = *Window->ThumbNailWindow;
  ASSERT_NE(Window->ThumbAlbum, nullptr);
  EXPECT_EQ(thumbs.Album, Window->ThumbAlbum.get());
  EXPECT_TRUE(thumbs.Visible());
  EXPECT_EQ(thumbs.ThumbNailCount, 2);
  // The temporary album carries the file name of the open one although it is a separate object.
  // That is why the end of this test checks that no thumbnail directory was made for that name.
  EXPECT_EQ(Window->ThumbAlbum->GetFileName(), Sample.Album->GetFileName());
  // The photos shown are copies, so the menu items that would edit or remove them are hidden.
  EXPECT_FALSE(thumbs.PopupMenuEditPhotoInformation->Visible());
  EXPECT_FALSE(thumbs.PopumMenuRemovePhotoFromAlbum->Visible());
  EXPECT_EQ(Sample.Album->CountThumbNails(), 0) << "the open album's photos get none";
  EXPECT_EQ(Screen().Cursor(), crDefault);

  // A second click: the window shows the second album only, and the first
  // one is gone.
  Window->ButtonShowThumbnailsClick();
  EXPECT_EQ(thumbs.Album, Window->ThumbAlbum.get());
  EXPECT_EQ(thumbs.ThumbNailCount, 2);
  // A replaced album that may still be in use is set aside as retired. No run was active at the
  // second click, so nothing may be left waiting.
  EXPECT_EQ(Window->RetiredAlbumCount(), 0);
  Window.reset();
  // Checked only after the window is gone, so that a save made while closing would be noticed as
  // well.
  EXPECT_FALSE(DirectoryExists(ThumbNailDirectory(Sample.Album->GetFileName())));
}

TEST_F(PhotoList, AClickDuringARunReplacesTheAlbumOnceTheRunHasReturned) {
  // The second click comes while the first run processes its messages.
  int processed = 0;
  bool posted = false, nested = false;
  // Empty until the observer fills it, since the first album does not exist before the first
  // click. A mark also tells the albums apart where an address could not, as a new album may get
  // the address of a freed one.
  std::optional<AlbumMark> first;
  SetProcessMessagesObserver([&] {
    // Acts on the second call only, by which time the first run is under way and its album exists.
    if (++processed != 2 || posted) return;
    posted = true;
    first.emplace(*Window->ThumbAlbum);
    // A zero timer does not click here and now but when messages are next processed, so the second
    // click is nested in the first run as a user's would be. With the window as context, the timer
    // is dropped if the window dies.
    QTimer::singleShot(0, Window.get(), [&] {
      nested = true;
      Window->ButtonShowThumbnailsClick();
    });
  });
  Window->ButtonShowThumbnailsClick();
  // The observer holds references to local variables of this test and must not outlive them.
  SetProcessMessagesObserver(nullptr);
  // Nothing processes messages after the first click: the second one ran
  // during its run.
  ASSERT_TRUE(nested);
  // The first album may be freed only when the outer run no longer uses it. Once both calls have
  // returned, it must be gone.
  EXPECT_TRUE(first->Freed());
  EXPECT_FALSE(AlbumMark::On(*Window->ThumbAlbum)) << "the album of the second click";
  EXPECT_EQ(Window->ThumbNailWindow->Album, Window->ThumbAlbum.get());
  EXPECT_EQ(Window->RetiredAlbumCount(), 0) << "freed once the first run returned";
  EXPECT_EQ(Screen().Cursor(), crDefault);
}

TEST_F(PhotoList, WithoutFoundPhotosTheThumbnailWindowShowsNone) {
  for (int i = 0; i < Sample.Count(); ++i) Sample.Photo(i).SetFound(false);
  Window->ButtonShowThumbnailsClick();
  EXPECT_EQ(Window->ThumbNailWindow->ThumbNailCount, 0);
  Dialogs.Answer(Sample.Dir.File("empty.qal"));
  Window->ButtonShowThumbnailsAlbumClick();
  auto made = TAlbum::CreateFromFile(Sample.Dir.File("empty.qal"));
  EXPECT_EQ(made->GetPhotos().Count(), 0);
  // The vocabularies are copied whole, not just the names that the copied photos use, so they are
  // complete even with no photos.
  EXPECT_EQ(made->GetObjects().Count(), 2);
  EXPECT_EQ(made->GetEvents().Count(), 2);
}

TEST_F(PhotoList, ClosesItsThumbnailWindowWithItself) {
  Window->ButtonShowThumbnailsClick();
  // A QPointer turns null when its object is destroyed, so it can be checked after the window is
  // gone. The thumbnail window's parent is the owner, which still lives, so the list window has to
  // destroy it itself.
  QPointer<Tfm_ThumbNailWindow> thumbs(Window->ThumbNailWindow.get());
  ASSERT_TRUE(thumbs->Visible());
  Window.reset();
  EXPECT_TRUE(thumbs.isNull());
}

TEST_F(PhotoList, WhileModalItsOwnWindowsStayUsableAndTheOwnerDoesNot) {
  Owner.Show();
  Window->SetPhotoList({Path(0)});
  // Each flag starts with the opposite of the expected value, so the test fails if the timer never
  // runs.
  bool ownerEnabled = true, selfEnabled = false, photoEnabled = false, thumbsEnabled = false;
  // Queued before ShowModal, which blocks; the timer then fires inside the modal loop, the only
  // time when the enabled states can be seen.
  QTimer::singleShot(0, Window.get(), [&] {
    Window->lb_Photos->SetItemIndex(0);
    Window->lb_PhotosClick();
    Window->ButtonShowThumbnailsClick();
    ownerEnabled = Owner.isEnabled();
    selfEnabled = Window->isEnabled();
    photoEnabled = Window->PhotoWindow->isEnabled();
    thumbsEnabled =
        Window->ThumbNailWindow->isEnabled() && Window->ThumbNailWindow->PhotoWindow->isEnabled();
    // Ends the modal loop. Without it ShowModal would not return and the test would hang.
    Window->ButtonClose->Click();
  });
  Window->ShowModal();
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(selfEnabled);
  EXPECT_TRUE(photoEnabled);
  EXPECT_TRUE(thumbsEnabled);
  EXPECT_TRUE(Owner.isEnabled()) << "usable again once the window has closed";
}
