// The main window's Thumbnails and Slide show sub-tabs: the thumbnail size,
// the thumbnail window and the slide-show options with their section of the
// settings file.
#include "mainform.h"

#include "Accessibility.h"
#include "AlbumUnit.h"
#include "Dialogs.h"
#include "Forms.h"
#include "ListControls.h"
#include "PageControl.h"
#include "SlideShowSettingsUnit.h"
#include "SlideShowWindowUnit.h"
#include "SysUtils.h"
#include "ThumbNailInfoUnit.h"
#include "ThumbNailWindowUnit.h"
#include "statuswindowunit.h"

namespace glimmerand {

namespace {

// The progress window of a long run: no owner, shown in front.
std::unique_ptr<Tfm_StatusWindow> ShowStatusWindow() {
  // The caller owns the window through the returned pointer. It disappears when that pointer goes
  // out of scope, whichever way the handler is left.
  auto status = std::make_unique<Tfm_StatusWindow>(nullptr);
  status->Show();
  status->raise();
  return status;
}

// Selects the list's line of that number; none when it is not listed.
void SelectSize(TComboBox* sizes, int size) { sizes->SetItemIndex(sizes->IndexOf(IntToStr(size))); }

}  // namespace

// Builds the controls of two sheets, ts_ThumbNails and ts_SlideShow. Both must exist beforehand,
// as they are the parents.
void Tfm_MainForm::MakeThumbnailsTab() {
  gb_ThumbNails = Make<TGroupBox>(ts_ThumbNails, "gb_ThumbNails", 7, 4, 209, 121, " Thumbnails ");
  pb_CreateThumbnails =
      Make<TButton>(gb_ThumbNails, "pb_CreateThumbnails", 12, 20, 89, 25, "&Create");
  pb_ShowThumbNails = Make<TButton>(gb_ThumbNails, "pb_ShowThumbNails", 108, 20, 89, 25, "&Show ");
  pb_UpdateThumbNails =
      Make<TButton>(gb_ThumbNails, "pb_UpdateThumbNails", 12, 53, 89, 25, "&Update all");
  pb_RemoveThumbNails =
      Make<TButton>(gb_ThumbNails, "pb_RemoveThumbNails", 108, 53, 89, 25, "&Remove all");
  pb_SaveThumbnails = Make<TButton>(gb_ThumbNails, "pb_SaveThumbnails", 12, 86, 89, 25, "S&ave");
  pb_LoadThumbNails = Make<TButton>(gb_ThumbNails, "pb_LoadThumbNails", 108, 86, 89, 25, "L&oad");

  gb_ThumbNailSize =
      Make<TGroupBox>(ts_ThumbNails, "gb_ThumbNailSize", 224, 4, 161, 89, " Size of thumbnails ");
  st_Width = Make<TLabel>(gb_ThumbNailSize, "st_Width", 12, 27, 0, 13, "Width:");
  cb_Width = Make<TComboBox>(gb_ThumbNailSize, "cb_Width", 64, 23, 81, 21);
  st_Height = Make<TLabel>(gb_ThumbNailSize, "st_Height", 12, 57, 0, 13, "Height:");
  cb_Height = Make<TComboBox>(gb_ThumbNailSize, "cb_Height", 64, 53, 81, 21);
  for (TComboBox* sizes : {cb_Width, cb_Height}) {
    // The user can pick but not type, so the text that cb_WidthChange and cb_HeightChange turn
    // into a number comes from the fixed list below.
    sizes->SetStyle(csDropDownList);
    for (const char* size :
         {"10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "120", "140"})
      sizes->Add(size);
  }

  gb_ChangePhotoOn =
      Make<TGroupBox>(ts_SlideShow, "gb_ChangePhotoOn", 7, 4, 250, 101, " Change photo on ");
  chb_LeftMouseButton = Make<TCheckBox>(gb_ChangePhotoOn, "chb_LeftMouseButton", 12, 20, 200, 17,
                                        "&Left mouse button");
  chb_SpaceBar = Make<TCheckBox>(gb_ChangePhotoOn, "chb_SpaceBar", 12, 44, 200, 17, "Space &bar");
  chb_TimeInSeconds = Make<TCheckBox>(gb_ChangePhotoOn, "chb_TimeInSeconds", 12, 70, 150, 17,
                                      "After &time in seconds");
  cb_Seconds = Make<TComboBox>(gb_ChangePhotoOn, "cb_Seconds", 170, 68, 65, 21);
  cb_Seconds->SetStyle(csDropDownList);
  for (int seconds = 1; seconds <= 60; ++seconds) cb_Seconds->Add(IntToStr(seconds));
  gb_ShowWhat = Make<TGroupBox>(ts_SlideShow, "gb_ShowWhat", 264, 4, 254, 69, " Show what ");
  rb_ShowThumbNails =
      Make<TRadioButton>(gb_ShowWhat, "rb_ShowThumbNails", 12, 20, 230, 17, "Show thumb&nails");
  rb_ShowPhotosInalbum = Make<TRadioButton>(gb_ShowWhat, "rb_ShowPhotosInalbum", 12, 44, 230, 17,
                                            "Show &photos in album");
  pb_StartSlideShow = Make<TButton>(ts_SlideShow, "pb_StartSlideShow", 264, 80, 254, 33,
                                    "&Start slide show (esc will stop it)");
  NameFieldsByTheirLabels({{st_Width, cb_Width}, {st_Height, cb_Height}});
  KeepFieldsUnnamed({cb_Seconds});

  pb_CreateThumbnails->OnClick = [this] { pb_CreateThumbnailsClick(); };
  pb_ShowThumbNails->OnClick = [this] { pb_ShowThumbNailsClick(); };
  pb_UpdateThumbNails->OnClick = [this] { pb_UpdateThumbNailsClick(); };
  pb_RemoveThumbNails->OnClick = [this] { pb_RemoveThumbNailsClick(); };
  pb_SaveThumbnails->OnClick = [this] { pb_SaveThumbnailsClick(); };
  pb_LoadThumbNails->OnClick = [this] { pb_LoadThumbNailsClick(); };
  // Bound after the size lists are filled, so filling them cannot reach the album or set Modified.
  cb_Width->OnChange = [this] { cb_WidthChange(); };
  cb_Height->OnChange = [this] { cb_HeightChange(); };
  pb_StartSlideShow->OnClick = [this] { pb_StartSlideShowClick(); };
}

void Tfm_MainForm::ShowThumbnailSize() {
  const int width = cb_Width->IndexOf(IntToStr(Album->GetThumbNailWidth()));
  if (width >= 0) cb_Width->SetItemIndex(width);
  const int height = cb_Height->IndexOf(IntToStr(Album->GetThumbNailHeight()));
  if (height >= 0) cb_Height->SetItemIndex(height);
}

// Sets the enabled state from two facts, whether there are photos and whether there are
// thumbnails. Without an album both are false and everything here is disabled. To be called after
// a change to either, or to the album itself.
void Tfm_MainForm::UpdateThumbnailControls() {
  const bool hasPhotos = Album && Album->GetPhotos().Count() > 0;
  const bool hasThumbs = Album && Album->CountThumbNails() > 0;
  for (QWidget* control :
       std::initializer_list<QWidget*>{gb_ThumbNails, gb_ThumbNailSize, st_Width, st_Height,
                                       cb_Width, cb_Height, pb_LoadThumbNails})
    control->setEnabled(hasPhotos);
  // Creating is offered only while no thumbnails exist; from then on updating takes its place. An
  // album with 12 photos and no thumbnails has Create and Load enabled, and Show, Update, Remove
  // and Save disabled.
  pb_CreateThumbnails->setEnabled(hasPhotos && !hasThumbs);
  for (QWidget* control : std::initializer_list<QWidget*>{pb_ShowThumbNails, pb_UpdateThumbNails,
                                                          pb_RemoveThumbNails, pb_SaveThumbnails})
    control->setEnabled(hasThumbs);
  // The window gets a borrowed pointer, null without an album. It has to be passed again whenever
  // the album is replaced or the window is rebuilt.
  ThumbnailWindow->SetAlbum(Album.get());
}

void Tfm_MainForm::RecreateThumbnailWindow() {
  // Destroys the old window before the new one is built; the assignment alone would have both in
  // existence for a moment. The new window has no album until UpdateThumbnailControls passes it
  // one.
  ThumbnailWindow.reset();
  ThumbnailWindow = std::make_unique<Tfm_ThumbNailWindow>(this, this);
  ThumbnailWindow->Hide();
}

// Reads the settings first and then sets the controls from them; StoreSlideShowSettings goes the
// other way.
void Tfm_MainForm::LoadSlideShowSettings() {
  SlideShowSettings->ReadSettings();
  if (SlideShowSettings->ShowsPhotosInAlbum()) rb_ShowPhotosInalbum->SetChecked(true);
  else rb_ShowThumbNails->SetChecked(true);
  chb_SpaceBar->SetChecked(SlideShowSettings->ChangesOnSpaceBar());
  chb_LeftMouseButton->SetChecked(SlideShowSettings->ChangesOnLeftMouseButton());
  chb_TimeInSeconds->SetChecked(SlideShowSettings->ChangesOnTime());
  const int seconds = SlideShowSettings->GetTimeSeconds();
  cb_Seconds->SetItemIndex(seconds >= 1 && seconds <= cb_Seconds->Count() ? seconds - 1 : -1);
}

void Tfm_MainForm::UpdateSlideShowControls() {
  const bool hasPhotos = Album && Album->GetPhotos().Count() > 0;
  const bool hasThumbs = Album && Album->CountThumbNails() > 0;
  for (QWidget* control : std::initializer_list<QWidget*>{
           gb_ShowWhat, rb_ShowPhotosInalbum, gb_ChangePhotoOn, chb_LeftMouseButton, chb_SpaceBar,
           chb_TimeInSeconds, cb_Seconds, pb_StartSlideShow})
    control->setEnabled(hasPhotos);
  rb_ShowThumbNails->setEnabled(hasThumbs);
  // Keeps a disabled choice from staying selected once the thumbnails are gone. Only the button
  // changes; the settings object follows at the next StoreSlideShowSettings, and the former choice
  // does not return with new thumbnails.
  if (!hasThumbs) rb_ShowPhotosInalbum->SetChecked(true);
  SlideShowWindow->SetAlbum(Album.get());
}

// Copies the controls into the settings object and writes no file; that is left to
// SaveSlideShowSettings.
void Tfm_MainForm::StoreSlideShowSettings() {
  if (rb_ShowPhotosInalbum->Checked()) SlideShowSettings->SetShowPhotosInAlbum();
  else SlideShowSettings->SetShowThumbNails();
  // The calls below can only add a trigger, so the old set is cleared first. Otherwise a box that
  // is now unchecked would keep its effect from an earlier call.
  SlideShowSettings->ClearChangeOn();
  if (chb_SpaceBar->Checked()) SlideShowSettings->AddChangeOnSpaceBar();
  if (chb_LeftMouseButton->Checked()) SlideShowSettings->AddChangeOnLeftMouseButton();
  if (chb_TimeInSeconds->Checked()) SlideShowSettings->AddChangeOnTime();
  SlideShowSettings->SetTimeSeconds(cb_Seconds->ItemIndex() + 1);
}

// Writes what the settings object holds, not what the controls show. Changes on the tab are
// included only after StoreSlideShowSettings.
void Tfm_MainForm::SaveSlideShowSettings() { SlideShowSettings->WriteSettings(); }

// ---- Thumbnails --------------------------------------------------------------------
// The batches process pending messages once per photo.  While one runs, the
// commands that would free or replace the album's photos or thumbnails (a
// second batch among them) are refused; the status window stays usable.

void Tfm_MainForm::pb_CreateThumbnailsClick() {
  if (!Album || BatchRunning()) return;
  // The first of the scope objects, hence the last to be destroyed: the batch still counts as
  // running until the status window is gone.
  TBatchScope batch(*this);
  const std::unique_ptr<Tfm_StatusWindow> status = ShowStatusWindow();
  TWaitScope wait(*this);
  ThumbnailWindow->Show();
  // Lets the two windows just shown paint themselves before the long run begins.
  ProcessMessages();
  Album->CreateThumbNails(status.get());
  wait.End();
  // Thumbnails may exist only from here on, so the buttons and the slide show's thumbnail choice
  // are worked out anew.
  UpdateThumbnailControls();
  UpdateSlideShowControls();
  SaveSlideShowSettings();
  ThumbnailWindow->ArrangeThumbNails();
  ThumbnailWindow->BringToFront();
}

// Serves both the Update all button and pb_ShowThumbNailsClick. The thumbnail window is hidden
// during the work and comes back once its thumbnails are arranged.
void Tfm_MainForm::UpdateAllThumbnails() {
  if (!Album || BatchRunning()) return;
  TBatchScope batch(*this);
  TWaitScope wait(*this);
  ThumbnailWindow->ScrollToTop();
  ThumbnailWindow->Hide();
  const std::unique_ptr<Tfm_StatusWindow> status = ShowStatusWindow();
  Album->UpdateThumbNails(status.get());
  UpdateThumbnailControls();
  UpdateSlideShowControls();
  SaveSlideShowSettings();
  ThumbnailWindow->ArrangeThumbNails();
  wait.End();
  ThumbnailWindow->Show();
  ThumbnailWindow->ScrollToTop();
  ThumbnailWindow->BringToFront();
}

void Tfm_MainForm::pb_ShowThumbNailsClick() {
  SaveSlideShowSettings();
  ThumbnailWindow->Show();
  // Removes only the minimized flag, so a window that was also maximized comes back maximized.
  ThumbnailWindow->setWindowState(ThumbnailWindow->windowState() & ~Qt::WindowMinimized);
  // Stale thumbnails stay stale while a batch refuses the update.
  if (ThumbnailsStale && !BatchRunning()) {
    UpdateAllThumbnails();
    ThumbnailsStale = false;
  }
  ThumbnailWindow->BringToFront();
}

void Tfm_MainForm::pb_UpdateThumbNailsClick() { UpdateAllThumbnails(); }

void Tfm_MainForm::pb_RemoveThumbNailsClick() {
  if (!Album || BatchRunning()) return;
  TWaitScope wait(*this);
  Album->RemoveThumbNails();
  // The new window must be in place before UpdateThumbnailControls, which passes it the album and
  // would otherwise address the old one.
  RecreateThumbnailWindow();
  UpdateThumbnailControls();
  UpdateSlideShowControls();
}

void Tfm_MainForm::pb_SaveThumbnailsClick() {
  if (!Album) return;
  if (Album->GetPhotos().CountThumbNails() > 0) SaveThumbnails();
  else ShowMessage("There are no thumbnails to save.");
}

void Tfm_MainForm::SaveThumbnails() {
  if (!Album) return;
  TWaitScope wait(*this);
  std::string directory;
  Album->SaveThumbNails(directory);
  // Ended by hand so that the wait state does not last while the message box is open. The same
  // order is kept in LoadThumbnails.
  wait.End();
  ShowMessage("Finished saving thumbnails in " + directory + ".");
}

void Tfm_MainForm::pb_LoadThumbNailsClick() {
  if (!Album) return;
  if (Album->GetPhotos().Count() > 0) LoadThumbnails();
  else
    ShowMessage(
        "There are no photos in this album so current thumbnails cannot be linked to a "
        "photo.");
}

void Tfm_MainForm::LoadThumbnails() {
  // Loading replaces the thumbnails that a running batch works on.
  if (!Album || BatchRunning()) return;
  TWaitScope wait(*this);
  TThumbNailInfo size;
  bool found = false;
  std::string directory;
  // All three arguments are filled in by the call: whether saved thumbnails were found, their size
  // and the directory.
  Album->LoadThumbNails(found, size, directory);
  // Runs before found is looked at, so the controls match the album on both ways out.
  UpdateThumbnailControls();
  wait.End();
  if (!found) {
    ShowMessage("Thumbnails have not been saved earlier. Please\rcreate and save them first.");
    return;
  }
  ShowMessage("Finished loading thumbnails from " + directory + ".");
  ThumbnailWindow->BringToFront();
  // Reuses the button's handler, which also restores a minimized window.
  pb_ShowThumbNailsClick();
  ThumbnailWindow->ArrangeThumbNails();
  // The saved size is shown; the album keeps its own.
  SelectSize(cb_Width, size.GetWidth());
  SelectSize(cb_Height, size.GetHeight());
}

// Records the size in the album and marks it as modified. The handler starts no update, so new
// thumbnails wait for one of the buttons.
void Tfm_MainForm::cb_WidthChange() {
  if (!Album) return;
  Album->SetThumbNailWidth(StrToInt(cb_Width->Text()));
  Modified = true;
}

void Tfm_MainForm::cb_HeightChange() {
  if (!Album) return;
  Album->SetThumbNailHeight(StrToInt(cb_Height->Text()));
  Modified = true;
}

// ---- Slide show ----------------------------------------------------------------------

void Tfm_MainForm::pb_StartSlideShowClick() {
  // Has to come first, because the check below asks the settings object and not the check boxes.
  StoreSlideShowSettings();
  if (!SlideShowSettings->AnyChangeOn()) {
    MessageBox("Please check one of the 'change photo on' options and click the button again.",
               "No option selected.", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // Reached only with at least one trigger chosen, so a refused start leaves the file as it was.
  // Without an album the options are still saved, but no show begins.
  SaveSlideShowSettings();
  if (Album) SlideShowWindow->Start(SlideShowSettings.get(), Album->GetDriveLetter());
}

}  // namespace glimmerand
