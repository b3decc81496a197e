// The main window's Photos tab: the photo information group shared by the
// four sub-tabs, the available photos and the photos in the album.
#include "mainform.h"

#include "Accessibility.h"
#include "AlbumUnit.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "FileCtrls.h"
#include "ListControls.h"
#include "PageControl.h"
#include "PhotoUnit.h"
#include "PhotoWindowUnit.h"
#include "SysUtils.h"
#include "ThumbNailWindowUnit.h"

#include <unordered_set>

namespace glimmerand {

namespace {

// The pattern the file list starts with. The first entry of PhotoFilter repeats the same
// extensions, so a format added here belongs there too, both in the combined entry and as an entry
// of its own.
const char* const PhotoMask = "*.bmp;*.dib;*.gif;*.jif;*.jpg;*.rle;*.tga;*.pcx";
const char* const PhotoInAlbum = "photo in album";
const char* const PhotoNotInAlbum = "photo not in album";
const char* const NoPhotoInAlbumSelected =
    "Select a photo from the tab 'Photo's in album' and click the button again.";
// The up-down control holds 16-bit positions.
constexpr int MaxUpDownPosition = 32767;

// Sets a flag to false for a scope and back to true after it.
class TSuppressed {
public:
  // Ties the flag to a scope so that an early return or an exception cannot leave it false.
  explicit TSuppressed(bool& flag) : Flag(flag) { Flag = false; }
  // Writes true whatever the flag held before. Two of these on one flag should not be nested,
  // since the end of the inner one would also end the outer one's effect.
  ~TSuppressed() { Flag = true; }
  TSuppressed(const TSuppressed&) = delete;
  TSuppressed& operator=(const TSuppressed&) = delete;

private:
  bool& Flag;
};

const char* const PhotoFilter =
    "All supported formats|*.bmp;*.dib;*.gif;*.jif;*.jpg;*.rle;*.tga;*.pcx|bmp files "
    "(*.bmp)|*.bmp|dib files (*.dib)|*.dib|gif files (*.gif)|*.gif|jif files (*.jif)|*.jif|jpg "
    "files (*.jpg)|*.jpg|rle files (*.rle)|*.rle|tga files (*.tga)|*.tga|pcx files (*.pcx)|*.pcx";

}  // namespace

// Creates the information group above the four pages, so that its fields serve whichever page is
// active. Handlers are assigned after the controls have their starting values; ticking the check
// box or setting a mask here therefore does not run the editing code.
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
  // The drive box drives the directory list and that drives the file list, while the filter box
  // changes which files the list shows.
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
  // A provisional range; lb_PhotosInAlbumClick and pb_UpDownClick narrow it to the number of lines
  // in the list.
  pb_UpDown->SetMin(0);
  pb_UpDown->SetMax(MaxUpDownPosition);
  NameFieldsByTheirLabels({{st_PhotoStatus, eb_PhotoStatus},
                           {st_PhotoName, eb_PhotoName},
                           {st_PhotoDescription, mm_PhotoDescription},
                           {st_Event, cb_Event},
                           {st_Year, eb_Year},
                           {st_PhotoObjects, lb_PhotoObjects},
                           {st_PhotoDirectories, dc_Photos},
                           {st_ExistingPhotos, fl_Photo},
                           {st_PhotosInAlbum, lb_PhotosInAlbum}});
  KeepFieldsUnnamed({dl_Photos, filter_Photos});

  ts_Photos->OnEnter = [this] { ts_PhotosEnter(); };
  pc_Photos->OnChange = [this] { pc_PhotosChange(); };
  mm_PhotoDescription->OnChange = [this] { mm_PhotoDescriptionChange(); };
  cb_Event->OnChange = [this] { cb_EventChange(); };
  eb_Year->OnChange = [this] { eb_YearChange(); };
  lb_PhotoObjects->OnClickCheck = [this] { lb_PhotoObjectsClick(); };
  pb_ReplacePhotoInfo->OnClick = [this] { pb_ReplacePhotoInfoClick(); };
  CheckBoxAutoReplace->OnClick = [this] { CheckBoxAutoReplaceClick(); };
  fl_Photo->OnClick = [this] { fl_PhotoClick(); };
  fl_Photo->OnChange = [this] { fl_PhotoChange(); };
  pb_AddPhoto->OnClick = [this] { pb_AddPhotoClick(); };
  pb_AddAllPhotos->OnClick = [this] { pb_AddAllPhotosClick(); };
  lb_PhotosInAlbum->OnClick = [this] { lb_PhotosInAlbumClick(); };
  pb_UpDown->OnClick = [this](TUDBtnType) { pb_UpDownClick(); };
  bb_MovePhotoUpwards->OnClick = [this] { bb_MovePhotoUpwardsClick(); };
  bb_MovePhotoDownwards->OnClick = [this] { bb_MovePhotoDownwardsClick(); };
  pb_RemovePhoto->OnClick = [this] { pb_RemovePhotoClick(); };
  pb_RemoveAll->OnClick = [this] { pb_RemoveAllClick(); };
  // The file list was set up before its OnChange was assigned, so the two add buttons get their
  // first state from this direct call.
  fl_PhotoChange();
}

// Empties the whole tab, including the lines of the event box, the object list and the album's
// photo list. ClearShownPhoto is the milder form: it empties the fields but keeps those lines.
void Tfm_MainForm::ClearPhotoInfo() {
  eb_PhotoStatus->Clear();
  eb_PhotoName->Clear();
  ClearDescription();
  eb_Year->Clear();
  cb_Event->Clear();
  lb_PhotoObjects->Clear();
  lb_PhotosInAlbum->Clear();
  UpdatePhotoInfoEditing();
  pb_ReplacePhotoInfo->setEnabled(!CheckBoxAutoReplace->Checked());
}

// The fields can be edited only on the page with the album's photos, because there a selected
// entry exists to receive the change. On the other pages they just show what belongs to the photo
// in view. Call this after each change of the active page.
void Tfm_MainForm::UpdatePhotoInfoEditing() {
  const bool editable = pc_Photos->ActivePage() == ts_PhotosInAlbum;
  // The text fields become read-only while the event box and object list are disabled, so the
  // colour is set for all four to make them look alike.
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

// Tolerates a missing album, which FillWithPhotoNames does not: that one reads the album's photos
// without a check, so its callers must make sure an album is open.
void Tfm_MainForm::FillPhotosInAlbum() {
  if (!Album) return;
  FillWithPhotoNames(lb_PhotosInAlbum);
}

void Tfm_MainForm::FillWithPhotoNames(TListBox* listBox) {
  listBox->Clear();
  const TPhotoList& photos = Album->GetPhotos();
  // Adds the names in album order, so line i stands for photo i. ShowPhoto, ReplacePhotoInfo and
  // MoveSelectedPhoto rely on that match between line and position.
  for (int i = 0; i < photos.Count(); ++i) listBox->Add(photos.NameAt(i));
}

// ---- Showing a photo -------------------------------------------------------------

void Tfm_MainForm::ShowPhoto(const std::string& fileName, bool showObjects) {
  // An empty name leaves the fields and the photo window as they are. ts_PhotosEnter depends on
  // this when no photo has been shown yet.
  if (fileName.empty() || !Album) return;
  // Album entries are looked up by full path, so the name is expanded before it is compared.
  std::string path = ExpandFileName(fileName);
  TPhotoList& photos = Album->GetPhotos();
  if (!FileExists(path)) {
    // The album may have been moved to another drive with its photos.
    const std::string relocated = DriveLetterPath(path, GetAlbumDrive());
    if (FileExists(relocated)) {
      // Looked up under the old path, since that is what the album still holds. A photo outside
      // the album has no entry to rename, but is still shown from its new place.
      const int stored = photos.IndexOfName(path);
      if (stored >= 0) {
        photos.Photo(stored)->SetName(relocated);
        // The list shows the album's names line for line.
        if (stored < lb_PhotosInAlbum->Count()) lb_PhotosInAlbum->SetItem(stored, relocated);
      }
      path = relocated;
    }
  }
  // This second test covers both the path as given and a relocated one. The wait scope lies inside
  // this branch, so the message box in the other one appears without a wait cursor.
  if (FileExists(path)) {
    TWaitScope wait(*this);
    if (PhotoWindow->ShowPhoto(path)) PhotoWindow->Show();
    else PhotoWindow->Hide();
  } else {
    PhotoWindow->Hide();
    MessageBox(
        path + " is't available.\r\rPerhaps you have removed it or moved it to another place.",
        "Photo not available.", MB_OK | MB_ICONEXCLAMATION);
  }
  // Searched again because path may have changed above. This also runs when the file is missing,
  // so the stored details of a lost photo can still be read.
  const int index = photos.IndexOfName(path);
  if (index < 0) {
    eb_PhotoStatus->SetText(PhotoNotInAlbum);
    ClearDescription();
    eb_Year->Clear();
    cb_Event->SetItemIndex(-1);
    UncheckAllObjects();
  } else {
    TPhoto& photo = *photos.Photo(index);
    eb_PhotoStatus->SetText(PhotoInAlbum);
    mm_PhotoDescription->SetText(photo.GetDescription());
    eb_Year->SetText(photo.GetYear());
    const std::string event = Album->EventNameOfID(photo.GetEventID());
    // An ID without an event name selects nothing, rather than searching the box for an empty
    // text, which would find its blank line.
    cb_Event->SetItemIndex(event.empty() ? -1 : cb_Event->IndexOf(event));
    // Skipped when the caller has just put the ticks back itself, as ts_PhotosEnter does; reading
    // them from the album would overwrite ticks that are not stored yet.
    if (showObjects) ShowPhotoObjects(photo);
  }
  eb_PhotoName->SetText(path);
}

// Filling the fields in code can reach the same change handlers as typing does. With
// AllowAutoReplace false, a half-filled set of fields is not written back over the selected entry
// while the photo is being shown.
void Tfm_MainForm::ShowPhotoQuietly(const std::string& fileName, bool showObjects) {
  TSuppressed suppressed(AllowAutoReplace);
  ShowPhoto(fileName, showObjects);
}

void Tfm_MainForm::ClearDescription() {
  // The program's own clearing is no edit of the user's.
  std::function<void()> handler = std::move(mm_PhotoDescription->OnChange);
  // A moved-from std::function is not guaranteed to be empty, so the handler is removed explicitly
  // before the text is cleared.
  mm_PhotoDescription->OnChange = nullptr;
  mm_PhotoDescription->Clear();
  // Has to follow the clearing, or later typing in the description would go unnoticed.
  mm_PhotoDescription->OnChange = std::move(handler);
}

// Used after a removal, when the fields would otherwise go on describing a photo that has left the
// album. The event and object lines stay, as they belong to the album and not to the photo.
void Tfm_MainForm::ClearShownPhoto() {
  eb_PhotoStatus->Clear();
  eb_PhotoName->Clear();
  ClearDescription();
  eb_Year->Clear();
  cb_Event->SetItemIndex(-1);
  UncheckAllObjects();
  PhotoWindow->Hide();
}

void Tfm_MainForm::StorePhotoObjects(TPhoto& photo) {
  TStreamIntList& ids = photo.GetObjectIDs();
  // The IDs are rebuilt from the ticks, so whatever the photo held before is dropped first;
  // without this an unticked object would stay on the photo.
  ids.FreeItems();
  for (int i = 0; i < lb_PhotoObjects->Count(); ++i)
    if (lb_PhotoObjects->Checked(i)) ids.AddValue(Album->ObjectIDOfName(lb_PhotoObjects->Item(i)));
}

// The reverse of StorePhotoObjects: IDs are turned into names and the lines with those names are
// ticked. Clearing first removes the ticks of the photo shown before.
void Tfm_MainForm::ShowPhotoObjects(TPhoto& photo) {
  UncheckAllObjects();
  const TStreamIntList& ids = photo.GetObjectIDs();
  for (int i = 0; i < ids.Count(); ++i) {
    const std::string name = Album->ObjectNameOfID(ids.Int(i)->GetValue());
    // An ID whose object has no name, or whose name is not in the list, is passed over without a
    // message.
    const int line = name.empty() ? -1 : lb_PhotoObjects->IndexOf(name);
    if (line >= 0) lb_PhotoObjects->SetChecked(line, true);
  }
}

std::unique_ptr<std::vector<std::string>> Tfm_MainForm::GetCheckedItems(
    TCheckListBox* checkListBox) {
  auto items = std::make_unique<std::vector<std::string>>();
  for (int i = 0; i < checkListBox->Count(); ++i)
    if (checkListBox->Checked(i)) items->push_back(checkListBox->Item(i));
  // Null stands for no ticks at all, and SetCheckedItems accepts it, so the pair can be used
  // without a test in between.
  if (items->empty()) return nullptr;
  return items;
}

void Tfm_MainForm::SetCheckedItems(TCheckListBox* checkListBox,
                                   const std::vector<std::string>* items) {
  if (!items) return;
  for (const std::string& item : *items) {
    const int line = checkListBox->IndexOf(item);
    if (line >= 0) checkListBox->SetChecked(line, true);
  }
}

// ---- Editing ---------------------------------------------------------------------

std::unique_ptr<TPhoto> Tfm_MainForm::NewPhotoFromFields(const std::string& fileName) {
  // Gathers whatever the fields hold at this moment into a new photo. It needs an open album for
  // the new ID and for turning the event and object names into IDs. The result is not in the album
  // until the caller adds it.
  TPhotoList& photos = Album->GetPhotos();
  auto photo = std::make_unique<TPhoto>();
  photo->SetID(photos.NewID());
  photo->SetName(fileName);
  photo->SetDescription(mm_PhotoDescription->Text());
  photo->SetYear(eb_Year->Text());
  photo->SetEventID(Album->EventIDOfName(cb_Event->Text()));
  StorePhotoObjects(*photo);
  return photo;
}

// Adds the photo to the album and its name to the list box at the same place, which keeps the two
// in step. A negative position appends; otherwise the photo goes in at that index. Returns false,
// with nothing changed, when the name is already in the album.
bool Tfm_MainForm::AddPhotoToAlbum(const std::string& fileName, int position) {
  TPhotoList& photos = Album->GetPhotos();
  if (photos.IndexOfName(fileName) >= 0) return false;
  std::unique_ptr<TPhoto> photo = NewPhotoFromFields(fileName);
  if (position < 0) {
    // The pointer is released only after the list has taken it, so the photo is still freed if the
    // call throws.
    photos.Add(photo.get());
    photo.release();  // the list owns it now
    lb_PhotosInAlbum->Add(fileName);
  } else {
    photos.Insert(position, photo.get());
    photo.release();
    lb_PhotosInAlbum->Insert(position, fileName);
  }
  // Looked up by name, so appending and inserting can share this line.
  lb_PhotosInAlbum->SetItemIndex(lb_PhotosInAlbum->IndexOf(fileName));
  return true;
}

// Needs both the user's tick and the program's permission: the check box is the user's choice,
// AllowAutoReplace is false while code fills the fields.
void Tfm_MainForm::AutoReplacePhotoInfo() {
  if (CheckBoxAutoReplace->Checked() && AllowAutoReplace) ReplacePhotoInfo(false);
}

// Replaces the selected entry by removing it and adding a new photo built from the fields at the
// same index, so the entry gets a new ID but keeps its place. The messages are for the button;
// automatic replacing passes false and gives up silently, as it can run on each keystroke.
void Tfm_MainForm::ReplacePhotoInfo(bool showMessages) {
  const int index = lb_PhotosInAlbum->ItemIndex();
  if (index < 0) {
    if (showMessages)
      MessageBox(NoPhotoInAlbumSelected, "No photo selected.", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const std::string name = eb_PhotoName->Text();
  if (name.empty()) return;
  const std::string line = lb_PhotosInAlbum->Item(index);
  // The shown name may differ from the selected line, for example after a click in the available
  // photos; the entry then changes to that photo. That is refused if the name already stands on
  // another line, since it would occur twice.
  if (name != line && lb_PhotosInAlbum->IndexOf(name) >= 0) {
    if (showMessages)
      MessageBox("Album already contains a photo with this name.", "Name already exists.",
                 MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The replaced entry is freed with its thumbnail, which a running batch
  // may be working on; the fields keep what was typed.
  if (BatchRunning()) return;
  lb_PhotosInAlbum->Delete(index);
  Album->GetPhotos().DeleteName(line);
  AddPhotoToAlbum(name, index);
  // A visible thumbnail window is brought up to date at once. For a hidden one the work is put off
  // and just the flag records that it is due.
  if (ThumbnailWindow->Visible()) {
    UpdateAllThumbnails();
    ThumbnailsStale = false;
  } else {
    ThumbnailsStale = true;
  }
  Modified = true;
}

// The common end of the four field handlers. The change counts as a modification even when
// automatic replacing is off or finds no selected entry.
void Tfm_MainForm::PhotoFieldChanged() {
  if (!Album) return;  // the fields are being emptied with no album open
  Modified = true;
  AutoReplacePhotoInfo();
}

void Tfm_MainForm::mm_PhotoDescriptionChange() { PhotoFieldChanged(); }
void Tfm_MainForm::cb_EventChange() { PhotoFieldChanged(); }
void Tfm_MainForm::eb_YearChange() { PhotoFieldChanged(); }
void Tfm_MainForm::lb_PhotoObjectsClick() { PhotoFieldChanged(); }
void Tfm_MainForm::pb_ReplacePhotoInfoClick() { ReplacePhotoInfo(true); }

void Tfm_MainForm::CheckBoxAutoReplaceClick() {
  // The button is of use only while changes are not stored by themselves, so its state is the
  // opposite of the check box. ClearPhotoInfo applies the same rule.
  pb_ReplacePhotoInfo->setEnabled(!CheckBoxAutoReplace->Checked());
}

// ---- Entering the tab and changing the page ------------------------------------------

void Tfm_MainForm::ts_PhotosEnter() {
  if (Album) {
    // Objects and events may have changed while another tab was open, so both lists are refilled.
    // Clearing loses the ticks, which is why their names are saved first.
    const std::unique_ptr<std::vector<std::string>> checked = GetCheckedItems(lb_PhotoObjects);
    lb_PhotoObjects->Clear();
    const TEntityList& objects = Album->GetObjects();
    for (int i = 0; i < objects.Count(); ++i) lb_PhotoObjects->Add(objects.NameAt(i));
    SetCheckedItems(lb_PhotoObjects, checked.get());
    cb_Event->Clear();
    // A blank line lets the user choose no event for a photo. The box is sorted, so it comes
    // before the named events.
    cb_Event->Add("");
    const TEntityList& events = Album->GetEvents();
    for (int i = 0; i < events.Count(); ++i) cb_Event->Add(events.NameAt(i));
  }
  // Refilling the event box dropped its selection; showing the current photo again restores it.
  // False keeps the ticks just put back for a photo in the album.
  ShowPhotoQuietly(eb_PhotoName->Text(), false);
}

// The thumbnail window belongs to its own page and is hidden on the other three. The editing state
// is updated last, whichever page was chosen.
void Tfm_MainForm::pc_PhotosChange() {
  const TTabSheet* page = pc_Photos->ActivePage();
  if (page == ts_ThumbNails) {
    UpdateThumbnailControls();
  } else {
    ThumbnailWindow->Hide();
    if (page == ts_SlideShow) UpdateSlideShowControls();
  }
  UpdatePhotoInfoEditing();
}

// ---- Available photos ------------------------------------------------------------

void Tfm_MainForm::fl_PhotoClick() { ShowPhotoQuietly(fl_Photo->FileName(), true); }

// With no files in the list there is nothing to add, so both buttons are disabled.
void Tfm_MainForm::fl_PhotoChange() {
  const bool any = fl_Photo->Count() > 0;
  pb_AddPhoto->setEnabled(any);
  pb_AddAllPhotos->setEnabled(any);
}

void Tfm_MainForm::pb_AddPhotoClick() {
  if (!Album) return;
  std::string name = eb_PhotoName->Text();
  // The photo in the fields comes first; the choice in the file list is used only when no name is
  // shown. The name is read back from the field so that field and variable agree.
  if (name.empty() && !fl_Photo->FileName().empty()) {
    eb_PhotoName->SetText(fl_Photo->FileName());
    name = eb_PhotoName->Text();
  }
  if (name.empty()) {
    MessageBox("Select a photo by means of the tab 'Available photo's' and click the button again.",
               "No photo selected.", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (!FileExists(name)) {
    MessageBox("This photo cannot be found. Did you remove or move it?", "Photo not found.",
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The full path is stored, the same form ShowPhoto uses for its search. -1 puts the photo at the
  // end of the album.
  if (AddPhotoToAlbum(ExpandFileName(name), -1)) {
    eb_PhotoStatus->SetText(PhotoInAlbum);
    Modified = true;
  } else {
    MessageBox("This photo is already in the current album.", "Already in album.",
               MB_OK | MB_ICONEXCLAMATION);
  }
}

void Tfm_MainForm::pb_AddAllPhotosClick() {
  if (!Album) return;
  TWaitScope wait(*this);
  TPhotoList& photos = Album->GetPhotos();
  // One look at the album's names for the whole directory.
  std::unordered_set<std::string> names;
  // Room for the album's names plus the whole directory, so the set does not have to grow during
  // the loop.
  names.reserve(static_cast<std::size_t>(photos.Count() + fl_Photo->Count()));
  for (int i = 0; i < photos.Count(); ++i) names.insert(photos.NameAt(i));
  int added = 0;
  std::string last;
  for (int i = 0; i < fl_Photo->Count(); ++i) {
    const std::string path = ExpandFileName(fl_Photo->FullPath(i));
    if (!FileExists(path)) continue;  // gone since the list was read
    Modified = true;
    // The insert is both test and record: second is false if the path was there already. With 10
    // files of which 3 are in the album, 7 are added.
    if (!names.insert(path).second) continue;  // already in the album
    // Each new photo takes the description, year, event and ticked objects that the fields hold
    // now, so the whole batch gets the same details.
    std::unique_ptr<TPhoto> photo = NewPhotoFromFields(path);
    photos.Add(photo.get());
    photo.release();  // the list owns it now
    lb_PhotosInAlbum->Add(path);
    last = path;
    ++added;
  }
  // Selecting once after the loop avoids a search through the list for each photo. With nothing
  // added the old selection stays.
  if (added > 0) lb_PhotosInAlbum->SetItemIndex(lb_PhotosInAlbum->IndexOf(last));
  // Ended by hand, because the scope itself lasts until after the message box.
  wait.End();
  MessageBox("Added " + IntToStr(added) + " photos to the current album.", "Action completed.",
             MB_OK | MB_ICONINFORMATION);
}

// ---- Photos in album ---------------------------------------------------------------

void Tfm_MainForm::lb_PhotosInAlbumClick() {
  // Called for a click and also directly by EditPhotoInformation, where the name may not have been
  // found; without a selected line the fields stay unchanged.
  const int index = lb_PhotosInAlbum->ItemIndex();
  if (index < 0) return;
  ShowPhotoQuietly(lb_PhotosInAlbum->Item(index), true);
  // The range first, so that the position of any line fits.
  const int count = lb_PhotosInAlbum->Count();
  pb_UpDown->SetMin(0);
  pb_UpDown->SetMax(std::min(count - 1, MaxUpDownPosition));
  pb_UpDown->SetPosition(count - 1 - index);
}

void Tfm_MainForm::pb_UpDownClick() {
  const int count = lb_PhotosInAlbum->Count();
  // The number of lines may have changed since the last click, so the range is set again before
  // the position is read.
  pb_UpDown->SetMin(0);
  pb_UpDown->SetMax(std::min(count - 1, MaxUpDownPosition));
  const int position = pb_UpDown->Position();
  // For an empty list count - 1 is -1, so no position passes and the list is not read.
  if (position < 0 || position > count - 1) return;
  const int line = count - 1 - position;
  lb_PhotosInAlbum->SetItemIndex(line);
  ShowPhotoQuietly(lb_PhotosInAlbum->Item(line), true);
}

// Takes a step of -1 or 1. Only the sign chooses between MoveUp and MoveDown, while the full step
// is used for the new selection, so a larger step would not fit this code.
void Tfm_MainForm::MoveSelectedPhoto(int step) {
  if (!Album) return;
  const int index = lb_PhotosInAlbum->ItemIndex();
  const int target = index + step;
  // The index needs its own test: with nothing selected, -1 plus a step of 1 gives 0, which looks
  // like a valid target. Moving the first line up or the last one down does nothing.
  if (index < 0 || target < 0 || target >= lb_PhotosInAlbum->Count()) return;
  const std::string name = lb_PhotosInAlbum->Item(index);
  if (step < 0) Album->GetPhotos().MoveUp(name);
  else Album->GetPhotos().MoveDown(name);
  // The list is refilled from the album to show the new order. This clears it, so the moved photo
  // has to be selected again afterwards.
  FillPhotosInAlbum();
  lb_PhotosInAlbum->SetItemIndex(target);
  // Stores the fields only if they describe the moved photo. Otherwise ReplacePhotoInfo would put
  // the details of another photo on the line that is now selected.
  if (eb_PhotoName->Text() == name) AutoReplacePhotoInfo();
}

void Tfm_MainForm::bb_MovePhotoUpwardsClick() { MoveSelectedPhoto(-1); }
void Tfm_MainForm::bb_MovePhotoDownwardsClick() { MoveSelectedPhoto(1); }

void Tfm_MainForm::pb_RemovePhotoClick() {
  const int index = lb_PhotosInAlbum->ItemIndex();
  if (index < 0) {
    MessageBox(NoPhotoInAlbumSelected, "No photo selected.", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // A running batch may be working on the photo's thumbnail.
  if (!Album || BatchRunning()) return;
  // Clearing the fields below may set off their change handlers while a line is selected; with the
  // flag false that cannot replace an album entry with empty details.
  TSuppressed suppressed(AllowAutoReplace);
  // The name is read from the line, so the album entry has to be deleted before the line is.
  Album->GetPhotos().DeleteName(lb_PhotosInAlbum->Item(index));
  lb_PhotosInAlbum->Delete(index);
  ClearShownPhoto();
  lb_PhotosInAlbum->SetItemIndex(std::min(index, lb_PhotosInAlbum->Count() - 1));
  Modified = true;
}

void Tfm_MainForm::pb_RemoveAllClick() {
  if (lb_PhotosInAlbum->Count() == 0 || !Album || BatchRunning()) return;
  TPhotoList& photos = Album->GetPhotos();
  // Takes the first line until none are left, removing the album entry and the line in pairs, so
  // the two stay in step after each turn. There is no question to the user here.
  while (lb_PhotosInAlbum->Count() > 0) {
    photos.DeleteName(lb_PhotosInAlbum->Item(0));
    lb_PhotosInAlbum->Delete(0);
  }
  ClearShownPhoto();
  lb_PhotosInAlbum->SetItemIndex(-1);
  Modified = true;
}

// Opens the given photo for editing from elsewhere in the program. The page is changed first,
// because the fields can be edited only there.
void Tfm_MainForm::EditPhotoInformation(const std::string& fileName) {
  pc_Photos->SetActivePage(ts_PhotosInAlbum);
  lb_PhotosInAlbum->SetItemIndex(lb_PhotosInAlbum->IndexOf(fileName));
  // The click handler is called directly, so showing the photo and setting the up-down control do
  // not depend on the list reporting a selection made in code.
  lb_PhotosInAlbumClick();
  BringToFront();
  // Called here as well as in pc_PhotosChange, so the fields become editable whether or not
  // changing the page in code runs that handler.
  UpdatePhotoInfoEditing();
}

}  // namespace glimmerand
