// The main window's Thumbnails and Slide show sub-tabs: the slide-show
// options between the settings file and the controls, and the controls
// enabled by the album's photos and thumbnails.
#include "MainFormTestSupport.h"

#include "IniFiles.h"
#include "ListControls.h"
#include "SlideShowSettingsUnit.h"
#include "SlideShowWindowUnit.h"
#include "ThumbNailWindowUnit.h"

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

struct SecondsCase {
  const char* Stored;
  int Selected;  // the position selected in the list of seconds; -1 none
  int Stores;    // what storing the controls gives back
};

class SlideShowSeconds : public MainFormTest, public ::testing::WithParamInterface<SecondsCase> {};

}  // namespace

TEST_P(SlideShowSeconds, OutsideOneToSixtyNothingIsSelectedAndZeroIsStored) {
  const SecondsCase& c = GetParam();
  TIniFile(SettingsFileName(ExeName())).WriteString("Slide Show", "Time seconds", c.Stored);
  Tfm_MainForm& form = NewForm();
  EXPECT_EQ(form.cb_Seconds->ItemIndex(), c.Selected);
  form.StoreSlideShowSettings();
  EXPECT_EQ(form.SlideShowSettings->GetTimeSeconds(), c.Stores);
}

INSTANTIATE_TEST_SUITE_P(Stored, SlideShowSeconds,
                         ::testing::Values(SecondsCase{"1", 0, 1}, SecondsCase{"60", 59, 60},
                                           SecondsCase{"0", -1, 0}, SecondsCase{"61", -1, 0},
                                           SecondsCase{"5", 4, 5}));

TEST_F(MainFormTest, TheSlideShowOptionsOfTheSettingsFileAreShown) {
  {
    TSlideShowSettings stored(ExeName());
    stored.SetShowThumbNails();
    stored.ClearChangeOn();
    stored.AddChangeOnLeftMouseButton();
    stored.AddChangeOnTime();
    stored.WriteSettings();
  }
  Tfm_MainForm& form = NewForm();
  EXPECT_TRUE(form.rb_ShowThumbNails->Checked());
  EXPECT_FALSE(form.rb_ShowPhotosInalbum->Checked());
  EXPECT_FALSE(form.chb_SpaceBar->Checked());
  EXPECT_TRUE(form.chb_LeftMouseButton->Checked());
  EXPECT_TRUE(form.chb_TimeInSeconds->Checked());
}

TEST_F(MainFormTest, TheThumbnailAndSlideShowControlsFollowThePhotosAndThumbnails) {
  Tfm_MainForm& form = NewForm();
  form.rb_ShowThumbNails->SetChecked(true);
  form.UpdateThumbnailControls();
  form.UpdateSlideShowControls();
  EXPECT_FALSE(form.pb_CreateThumbnails->isEnabled());
  EXPECT_FALSE(form.cb_Width->isEnabled());
  EXPECT_FALSE(form.pb_StartSlideShow->isEnabled());

  SampleAlbum sample(2);
  form.Album = std::move(sample.Album);
  form.UpdateThumbnailControls();
  form.UpdateSlideShowControls();
  EXPECT_TRUE(form.pb_CreateThumbnails->isEnabled());
  EXPECT_TRUE(form.pb_LoadThumbNails->isEnabled());
  EXPECT_FALSE(form.pb_ShowThumbNails->isEnabled());
  EXPECT_FALSE(form.pb_SaveThumbnails->isEnabled());
  EXPECT_TRUE(form.pb_StartSlideShow->isEnabled());
  EXPECT_FALSE(form.rb_ShowThumbNails->isEnabled());
  EXPECT_TRUE(form.rb_ShowPhotosInalbum->Checked()) << "without thumbnails, whatever was chosen";
  EXPECT_EQ(form.SlideShowWindow->Album, form.Album.get());

  form.Album->GetPhotos().Photo(0)->CreateThumbNail(SizeInfo(20, 20), ' ');
  form.UpdateThumbnailControls();
  form.UpdateSlideShowControls();
  EXPECT_FALSE(form.pb_CreateThumbnails->isEnabled());
  EXPECT_TRUE(form.pb_ShowThumbNails->isEnabled());
  EXPECT_TRUE(form.pb_RemoveThumbNails->isEnabled());
  EXPECT_TRUE(form.rb_ShowThumbNails->isEnabled());
}

TEST_F(MainFormTest, AThumbnailSizeThatIsNotListedLeavesTheSizeLists) {
  Tfm_MainForm& form = NewForm();
  form.Album = std::make_unique<TAlbum>(Files.File("trip.qal"));
  form.Album->SetThumbNailWidth(35);
  form.Album->SetThumbNailHeight(120);
  form.ShowThumbnailSize();
  EXPECT_EQ(form.cb_Width->Item(form.cb_Width->ItemIndex()), "10");
  EXPECT_EQ(form.cb_Height->Item(form.cb_Height->ItemIndex()), "120");
  EXPECT_EQ(form.cb_Width->Count(), 12);
}
