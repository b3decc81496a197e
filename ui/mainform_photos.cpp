// The main window's Photos tab: the photo information group shared by the
// four sub-tabs, the available photos and the photos in the album.
#include "mainform.h"

#include "AlbumUnit.h"
#include "ComCtrls.h"
#include "FileCtrls.h"
#include "ListControls.h"
#include "PageControl.h"

namespace glimmerand {

namespace {

const char* const PhotoMask = "*.bmp;*.dib;*.gif;*.jif;*.jpg;*.rle;*.tga;*.pcx";
const char* const PhotoFilter =
    "All supported formats|*.bmp;*.dib;*.gif;*.jif;*.jpg;*.rle;*.tga;*.pcx|bmp files "
    "(*.bmp)|*.bmp|dib files (*.dib)|*.dib|gif files (*.gif)|*.gif|jif files (*.jif)|*.jif|jpg "
    "files (*.jpg)|*.jpg|rle files (*.rle)|*.rle|tga files (*.tga)|*.tga|pcx files (*.pcx)|*.pcx";

}  // namespace

void Tfm_MainForm::MakePhotosTab() {
  gb_PhotoInfo = Make<TGroupBox>(ts_Photos, "gb_PhotoInfo", 7, 7, 533, 176, "Photo information");
  st_PhotoStatus = Make<TLabel>(gb_PhotoInfo, "st_PhotoStatus", 7, 25, 0, 13, "Status:");
  eb_PhotoStatus = Make<TEdit>(gb_PhotoInfo, "eb_PhotoStatus", 52, 20, 235, 24);
  eb_PhotoStatus->SetReadOnly(true);
  SetControlColor(eb_PhotoStatus, clBtnFace);
  st_PhotoName = Make<TLabel>(gb_PhotoInfo, "st_PhotoName", 7, 51, 0, 13, "Name:");
  eb_PhotoName = Make<TEdit>(gb_PhotoInfo, "eb_PhotoName", 52, 46, 235, 24);
  eb_PhotoName->SetReadOnly(true);
  st_PhotoDescription =
      Make<TLabel>(gb_PhotoInfo, "st_PhotoDescription", 7, 80, 0, 13, "Description:");
  mm_PhotoDescription = Make<TMemo>(gb_PhotoInfo, "mm_PhotoDescription", 7, 98, 280, 46);
  mm_PhotoDescription->SetMaxLength(200);
  st_Event = Make<TLabel>(gb_PhotoInfo, "st_Event", 7, 154, 0, 13, "Event:");
  cb_Event = Make<TComboBox>(gb_PhotoInfo, "cb_Event", 52, 150, 326, 21);
  cb_Event->SetStyle(csDropDownList);
  cb_Event->SetSorted(true);
  st_Year = Make<TLabel>(gb_PhotoInfo, "st_Year", 398, 156, 25, 13, "Year:");
  eb_Year = Make<TEdit>(gb_PhotoInfo, "eb_Year", 439, 150, 88, 24);
  eb_Year->SetMaxLength(4);
  st_PhotoObjects =
      Make<TLabel>(gb_PhotoInfo, "st_PhotoObjects", 293, 20, 0, 13, "Objects on photo:");
  lb_PhotoObjects = Make<TCheckListBox>(gb_PhotoInfo, "lb_PhotoObjects", 293, 39, 234, 105);

  pc_Photos = Make<TPageControl>(ts_Photos, "pc_Photos", 7, 189, 533, 223);
  ts_AvailablePhotos = AddPage(pc_Photos, "ts_AvailablePhotos", "Available photos");
  ts_PhotosInAlbum = AddPage(pc_Photos, "ts_PhotosInAlbum", "Photos in album");
  ts_ThumbNails = AddPage(pc_Photos, "ts_ThumbNails", "Thumbnails");
  ts_SlideShow = AddPage(pc_Photos, "ts_SlideShow", "Slide show");

  // Available photos
  st_PhotoDirectories =
      Make<TLabel>(ts_AvailablePhotos, "st_PhotoDirectories", 7, 7, 0, 13, "Directories:");
  st_ExistingPhotos =
      Make<TLabel>(ts_AvailablePhotos, "st_ExistingPhotos", 287, 7, 0, 13, "Existing photos:");
  dc_Photos = Make<TDriveComboBox>(ts_AvailablePhotos, "dc_Photos", 7, 26, 273, 19);
  dl_Photos = Make<TDirectoryListBox>(ts_AvailablePhotos, "dl_Photos", 7, 53, 273, 114);
  filter_Photos = Make<TFilterComboBox>(ts_AvailablePhotos, "filter_Photos", 7, 172, 273, 21);
  fl_Photo = Make<TFileListBox>(ts_AvailablePhotos, "fl_Photo", 286, 26, 235, 108);
  fl_Photo->SetMask(PhotoMask);
  filter_Photos->SetFilter(PhotoFilter);
  dc_Photos->SetDirList(dl_Photos);
  dl_Photos->SetFileList(fl_Photo);
  filter_Photos->SetFileList(fl_Photo);
  pb_AddPhoto =
      Make<TButton>(ts_AvailablePhotos, "pb_AddPhoto", 287, 173, 130, 20, "&Add photo to album");
  pb_AddAllPhotos =
      Make<TButton>(ts_AvailablePhotos, "pb_AddAllPhotos", 423, 172, 98, 21, "Add all photos");

  // Photos in album
  st_PhotosInAlbum = Make<TLabel>(ts_PhotosInAlbum, "st_PhotosInAlbum", 20, 7, 0, 13,
                                  "Select a photo and its information will be displayed directly:");
  lb_PhotosInAlbum = Make<TListBox>(ts_PhotosInAlbum, "lb_PhotosInAlbum", 20, 25, 435, 144);
  pb_UpDown = Make<TUpDown>(ts_PhotosInAlbum, "pb_UpDown", 4, 25, 15, 144);
  pb_UpDown->setToolTip(QStringLiteral("Show photo above or beneath the selected photo"));
  bb_MovePhotoUpwards =
      Make<TButton>(ts_PhotosInAlbum, "bb_MovePhotoUpwards", 467, 27, 54, 32, "&Up");
  bb_MovePhotoDownwards =
      Make<TButton>(ts_PhotosInAlbum, "bb_MovePhotoDownwards", 467, 85, 55, 33, "&Down");
  pb_RemovePhoto =
      Make<TButton>(ts_PhotosInAlbum, "pb_RemovePhoto", 20, 175, 91, 20, "&Remove photo");
  pb_RemoveAll = Make<TButton>(ts_PhotosInAlbum, "pb_RemoveAll", 118, 175, 97, 20, "Re&move all");
  pb_ReplacePhotoInfo = Make<TButton>(ts_PhotosInAlbum, "pb_ReplacePhotoInfo", 221, 175, 121, 20,
                                      "Re&place information");
  CheckBoxAutoReplace =
      Make<TCheckBox>(ts_PhotosInAlbum, "CheckBoxAutoReplace", 352, 180, 97, 17, "&Auto replace");
  CheckBoxAutoReplace->SetChecked(true);
}

void Tfm_MainForm::ClearPhotoInfo() {
  eb_PhotoStatus->Clear();
  eb_PhotoName->Clear();
  mm_PhotoDescription->Clear();
  eb_Year->Clear();
  cb_Event->Clear();
  lb_PhotoObjects->Clear();
  lb_PhotosInAlbum->Clear();
  UpdatePhotoInfoEditing();
  pb_ReplacePhotoInfo->setEnabled(!CheckBoxAutoReplace->Checked());
}

void Tfm_MainForm::UpdatePhotoInfoEditing() {
  const bool editable = pc_Photos->ActivePage() == ts_PhotosInAlbum;
  mm_PhotoDescription->SetReadOnly(!editable);
  eb_Year->SetReadOnly(!editable);
  cb_Event->setEnabled(editable);
  lb_PhotoObjects->setEnabled(editable);
  for (QWidget* field :
       std::initializer_list<QWidget*>{mm_PhotoDescription, eb_Year, cb_Event, lb_PhotoObjects})
    SetControlColor(field, editable ? clWindow : clBtnFace);
}

void Tfm_MainForm::UncheckAllObjects() {
  for (int i = 0; i < lb_PhotoObjects->Count(); ++i) lb_PhotoObjects->SetChecked(i, false);
}

void Tfm_MainForm::FillPhotosInAlbum() {
  if (!Album) return;
  FillWithPhotoNames(lb_PhotosInAlbum);
}

void Tfm_MainForm::FillWithPhotoNames(TListBox* listBox) {
  listBox->Clear();
  const TPhotoList& photos = Album->GetPhotos();
  for (int i = 0; i < photos.Count(); ++i) listBox->Add(photos.NameAt(i));
}

}  // namespace glimmerand

namespace glimmerand {

// Showing and editing a photo's information comes with the tab's handlers;
// until then these do nothing.
void Tfm_MainForm::EditPhotoInformation(const std::string&) {}
void Tfm_MainForm::ShowPhoto(const std::string&, bool) {}
void Tfm_MainForm::StorePhotoObjects(TPhoto&) {}
void Tfm_MainForm::ShowPhotoObjects(TPhoto&) {}
bool Tfm_MainForm::AddPhotoToAlbum(const std::string&, int) { return false; }
void Tfm_MainForm::AutoReplacePhotoInfo() {}
void Tfm_MainForm::ReplacePhotoInfo(bool) {}
std::unique_ptr<std::vector<std::string>> Tfm_MainForm::GetCheckedItems(TCheckListBox*) {
  return nullptr;
}
void Tfm_MainForm::SetCheckedItems(TCheckListBox*, const std::vector<std::string>*) {}

}  // namespace glimmerand
