// The main window's Photos tab: emptying the photo information and the
// editing state of its fields.
#include "MainFormTestSupport.h"

#include "ListControls.h"
#include "PageControl.h"

using namespace glimmerand;
using namespace glimmerand::test;

TEST_F(MainFormTest, ThePhotoFieldsAreEditableOnlyOnThePhotosInAlbumPage) {
  Tfm_MainForm& form = NewForm();
  EXPECT_TRUE(form.mm_PhotoDescription->ReadOnly());
  EXPECT_TRUE(form.eb_Year->ReadOnly());
  EXPECT_FALSE(form.cb_Event->isEnabled());
  EXPECT_FALSE(form.lb_PhotoObjects->isEnabled());
  form.pc_Photos->SetActivePage(form.ts_PhotosInAlbum);
  form.UpdatePhotoInfoEditing();
  EXPECT_FALSE(form.mm_PhotoDescription->ReadOnly());
  EXPECT_FALSE(form.eb_Year->ReadOnly());
  EXPECT_TRUE(form.cb_Event->isEnabled());
  EXPECT_TRUE(form.lb_PhotoObjects->isEnabled());
}

TEST_F(MainFormTest, ClearingThePhotoInformationEmptiesFieldsAndLists) {
  Tfm_MainForm& form = NewForm();
  form.eb_PhotoStatus->SetText("photo in album");
  form.eb_PhotoName->SetText("/p.jpg");
  form.mm_PhotoDescription->SetText("sea");
  form.eb_Year->SetText("2003");
  form.cb_Event->Add("Holiday");
  form.lb_PhotoObjects->Add("Sea");
  form.lb_PhotosInAlbum->Add("/p.jpg");
  form.CheckBoxAutoReplace->SetChecked(false);
  form.ClearPhotoInfo();
  for (TEdit* edit : {form.eb_PhotoStatus, form.eb_PhotoName, form.eb_Year})
    EXPECT_EQ(edit->Text(), "");
  EXPECT_EQ(form.mm_PhotoDescription->Text(), "");
  EXPECT_EQ(form.cb_Event->Count(), 0);
  EXPECT_EQ(form.lb_PhotoObjects->Count(), 0);
  EXPECT_EQ(form.lb_PhotosInAlbum->Count(), 0);
  EXPECT_TRUE(form.pb_ReplacePhotoInfo->isEnabled()) << "auto replace is off";
}
