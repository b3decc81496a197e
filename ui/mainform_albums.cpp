// The main window's Albums tab: the album name and description, the album
// actions, the available and recently used albums; the open album's life
// cycle.
#include "mainform.h"

#include "Accessibility.h"
#include "AlbumUnit.h"
#include "Dialogs.h"
#include "FileCtrls.h"
#include "IniFiles.h"
#include "ListControls.h"
#include "PageControl.h"
#include "SlideShowWindowUnit.h"
#include "Streams.h"
#include "StringListProxyUnit.h"
#include "SysUtils.h"
#include "ThumbNailWindowUnit.h"

namespace glimmerand {

namespace {

// LoadRecentAlbums reads this section of the settings file and SaveRecentAlbums writes it, so both
// must keep using the same name or the list is lost between sessions.
const char* const AlbumListSection = "AlbumList";
// Limits the list in two places: AddRecentAlbum drops the last entry when a new one would exceed
// it, and LoadRecentAlbums clips a larger stored amount, so a stored 500 reads Album1 to Album30.
constexpr int MaxRecentAlbums = 30;

}  // namespace

// Builds from the outside in, because a group box or page must exist before controls are made on
// it. The handlers are bound last, when the controls they hang on have been made.
void Tfm_MainForm::MakeAlbumsTab() {
  st_AlbumName =
      Make<TLabel>(ts_Albums, "st_AlbumName", 7, 8, 0, 13,
                   "Album name:   (select drive and directory in tab 'available albums')");
  eb_AlbumName = Make<TEdit>(ts_Albums, "eb_AlbumName", 7, 24, 533, 21);
  eb_AlbumName->SetMaxLength(100);
  st_AlbumDescription =
      Make<TLabel>(ts_Albums, "st_AlbumDescription", 7, 56, 0, 13, "Album description:");
  mm_AlbumDescription = Make<TMemo>(ts_Albums, "mm_AlbumDescription", 7, 72, 403, 85);
  mm_AlbumDescription->SetMaxLength(200);
  SetControlColor(mm_AlbumDescription, clWindow);

  gb_AlbumAction = Make<TGroupBox>(ts_Albums, "gb_AlbumAction", 416, 52, 124, 105, "Album action");
  pb_SaveAlbum = Make<TButton>(gb_AlbumAction, "pb_SaveAlbum", 12, 20, 100, 23, "&Save");
  pb_CloseAlbum = Make<TButton>(gb_AlbumAction, "pb_CloseAlbum", 12, 47, 100, 23, "&Close");
  pb_CreateNewAlbum =
      Make<TButton>(gb_AlbumAction, "pb_CreateNewAlbum", 12, 74, 100, 23, "Create &new");

  pc_Albums = Make<TPageControl>(ts_Albums, "pc_Albums", 7, 163, 533, 255);
  ts_AvailableAlbums = AddPage(pc_Albums, "ts_AvailableAlbums", "Available albums");
  ts_RecentlyUsedAlbums = AddPage(pc_Albums, "ts_RecentlyUsedAlbums", "Recently used albums");
  ts_ImportAlbums = AddPage(pc_Albums, "ts_ImportAlbums", "Import albums");

  st_AlbumDirectories =
      Make<TLabel>(ts_AvailableAlbums, "st_AlbumDirectories", 8, 8, 0, 13, "Directories:");
  st_ExistingAlbums =
      Make<TLabel>(ts_AvailableAlbums, "st_ExistingAlbums", 313, 8, 0, 13, "Existing albums:");
  dc_Albums = Make<TDriveComboBox>(ts_AvailableAlbums, "dc_Albums", 7, 29, 286, 19);
  dl_Albums = Make<TDirectoryListBox>(ts_AvailableAlbums, "dl_Albums", 7, 59, 286, 164);
  fl_Albums = Make<TFileListBox>(ts_AvailableAlbums, "fl_Albums", 312, 29, 209, 194);
  fl_Albums->SetMask("*.qal");
  // Links the three controls into a chain: a change of drive moves the directory list, and a
  // change of directory refills the file list, which the mask limits to album files.
  dc_Albums->SetDirList(dl_Albums);
  dl_Albums->SetFileList(fl_Albums);

  st_RecentlyUsedalbums = Make<TLabel>(ts_RecentlyUsedAlbums, "st_RecentlyUsedalbums", 7, 8, 0, 13,
                                       "Select an album and select one of the buttons.");
  lb_RecentlyUsedAlbums =
      Make<TListBox>(ts_RecentlyUsedAlbums, "lb_RecentlyUsedAlbums", 7, 26, 514, 164);
  lb_RecentlyUsedAlbums->setToolTip(QStringLiteral("Double click to open an album"));
  pb_RemoveAlbumFromList = Make<TButton>(ts_RecentlyUsedAlbums, "pb_RemoveAlbumFromList", 124, 202,
                                         234, 21, "&Remove selected album from list");
  pb_OpenAlbum =
      Make<TButton>(ts_RecentlyUsedAlbums, "pb_OpenAlbum", 7, 202, 98, 21, "&Open album");
  NameFieldsByTheirLabels({{st_AlbumName, eb_AlbumName},
                           {st_AlbumDescription, mm_AlbumDescription},
                           {st_AlbumDirectories, dc_Albums},
                           {st_ExistingAlbums, fl_Albums},
                           {st_RecentlyUsedalbums, lb_RecentlyUsedAlbums}});
  // The directory list shares the label "Directories:" with dc_Albums, which has already taken it
  // as its name.
  KeepFieldsUnnamed({dl_Albums});

  pb_CreateNewAlbum->OnClick = [this] { pb_CreateNewAlbumClick(); };
  pc_Albums->OnChange = [this] { pc_AlbumsChange(); };
  // One click opens an album here, while the recently used list needs a double click or the
  // button, since a single click there only selects the entry to open or remove.
  fl_Albums->OnClick = [this] { fl_AlbumsClick(); };
  pb_SaveAlbum->OnClick = [this] { pb_SaveAlbumClick(); };
  mm_AlbumDescription->OnChange = [this] { mm_AlbumDescriptionChange(); };
  pb_CloseAlbum->OnClick = [this] { pb_CloseAlbumClick(); };
  pb_OpenAlbum->OnClick = [this] { pb_OpenAlbumClick(); };
  lb_RecentlyUsedAlbums->OnDblClick = [this] { lb_RecentlyUsedAlbumsDblClick(); };
  pb_RemoveAlbumFromList->OnClick = [this] { pb_RemoveAlbumFromListClick(); };
}

// ---- Handlers ------------------------------------------------------------------------

void Tfm_MainForm::pb_CreateNewAlbumClick() {
  if (BatchRunning()) return;  // a batch works on the open album
  std::string path = eb_AlbumName->Text();
  if (path.empty()) {
    MessageBox("Enter a name for the album.", "No name specified.", MB_OK | MB_ICONWARNING);
    return;
  }
  // The name gets its final form before the checks, so that one and the same string is tested,
  // created, shown and listed. Both "holiday" and "holiday.jpg" become holiday.qal in the current
  // directory.
  path = ExpandFileName(ChangeFileExt(path, ".qal"));
  eb_AlbumName->SetText(path);
  if (FileExists(path) && MessageBox(path + " exists already, overwrite it?",
                                     "File exists already.", MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  // Whether the name can be used is found by trying: a file is created under it, and the stream
  // closes at the end of the try block, before DeleteFile runs. An invalid name, a missing
  // directory or a lack of write permission shows up here as an exception.
  bool usable = true;
  try {
    TFileStream test(path, TFileStream::fmCreate);
  } catch (const std::exception&) {
    usable = false;
  }
  if (!usable) {
    MessageBox(path + " cannot be used, type an other album name.", "Filename cannot be used.",
               MB_OK | MB_ICONWARNING);
    return;
  }
  // Removes the trial file. An older album of this name, which the user agreed to overwrite, is
  // gone from here on.
  DeleteFile(path);
  if (!CloseCurrentAlbum()) return;
  try {
    { TFileStream created(path, TFileStream::fmCreate); }
    mm_AlbumDescription->Clear();
    Album = std::make_unique<TAlbum>(path);
    Album->SetDescription(mm_AlbumDescription->Text());
    Album->Save();
  } catch (...) {
    // Without its first save the new album is no album to work on: the
    // window goes back to the state without one, the name kept for another try.
    Album.reset();
    // Album must be reset before this call, because the state of the controls is derived from it.
    // The name is put back afterwards, because ShowNoAlbumState clears the edit.
    ShowNoAlbumState();
    eb_AlbumName->SetText(path);
    throw;
  }
  AddRecentAlbum(path);
  // Goes down the chain in its own order, drive, directory, file, since a change higher up refills
  // the lists below it and could undo a selection made there earlier.
  dc_Albums->SetDrive(path);
  dl_Albums->SetDirectory(ExtractFileDir(path));
  // Read again first: the list may have been read before the file existed.
  fl_Albums->Update();
  fl_Albums->SetFileName(path);
  UpdateAlbumControls();
  SetCaption("Glimmerand 2003 - " + ExtractFileName(path));
  CreateListProxies();
  ShowThumbnailSize();
  Modified = false;
  GiveAlbumToNewWindows();
}

void Tfm_MainForm::pc_AlbumsChange() { UpdateAlbumControls(); }

void Tfm_MainForm::fl_AlbumsClick() {
  const std::string path = fl_Albums->FileName();
  if (!path.empty()) OpenAlbum(path);
}

void Tfm_MainForm::pb_SaveAlbumClick() {
  // The result of SaveCurrentAlbum tells a caller whether to go on; nothing follows here, so it is
  // ignored. After a failed save Modified stays set and closing asks again.
  if (Album) SaveCurrentAlbum();
}

// Makes CloseCurrentAlbum ask about saving. Methods that fill or clear the memo themselves reset
// Modified afterwards, so that their own text does not count as an edit by the user.
void Tfm_MainForm::mm_AlbumDescriptionChange() { Modified = true; }

void Tfm_MainForm::pb_CloseAlbumClick() {
  if (BatchRunning()) return;  // a batch works on the open album
  // CloseCurrentAlbum leaves the name, description and buttons as they were, because OpenAlbum
  // fills them anew. No album follows here, so they have to be cleared.
  if (CloseCurrentAlbum()) ShowNoAlbumState();
}

void Tfm_MainForm::pb_OpenAlbumClick() { OpenSelectedRecentAlbum(); }

void Tfm_MainForm::lb_RecentlyUsedAlbumsDblClick() { OpenSelectedRecentAlbum(); }

void Tfm_MainForm::OpenSelectedRecentAlbum() {
  const int index = lb_RecentlyUsedAlbums->ItemIndex();
  if (index >= 0) OpenAlbum(lb_RecentlyUsedAlbums->Item(index));
}

void Tfm_MainForm::pb_RemoveAlbumFromListClick() {
  const int index = lb_RecentlyUsedAlbums->ItemIndex();
  if (index < 0) {
    MessageBox("Please select an album and click the button again.", "No album selected.",
               MB_OK | MB_ICONWARNING);
    return;
  }
  // The edit holds the full path of the open album, the same string that AddRecentAlbum received,
  // so comparing the texts is enough. Removing the entry changes the list alone; the album stays
  // open.
  if (lb_RecentlyUsedAlbums->Item(index) == eb_AlbumName->Text() &&
      MessageBox("This album is now used by Glimmerand, remove it from the list anyway ? (it "
                 "will not be removed from disk).",
                 "Album in use.", MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  lb_RecentlyUsedAlbums->Delete(index);
  SaveRecentAlbums();
  // Selects the entry that moved up into the gap. With three entries, removing index 0 keeps 0
  // selected, and removing index 2 selects 1; removing the sole entry gives -1, no selection.
  lb_RecentlyUsedAlbums->SetItemIndex(std::min(index, lb_RecentlyUsedAlbums->Count() - 1));
}

// ---- The album's life cycle ------------------------------------------------------

void Tfm_MainForm::OpenAlbum(const std::string& fileName) {
  if (BatchRunning()) return;  // a batch works on the open album
  // While no album is open the name edit holds the name of one to create.
  if (Album && eb_AlbumName->Text() == fileName) return;
  // An album with changes is closed before the new file is read, so that a save reaches the disk
  // first. One without changes stays open until the new album has been read and its version
  // accepted. Modified can also be set with no album open; the close then returns true at once.
  if (Modified && !CloseCurrentAlbum()) return;
  const std::string path = ExpandFileName(fileName);
  // The controls still show an album that was closed on the way here.
  const auto endWithoutAlbum = [this] {
    // UpdateAlbumControls enables the close button only with an album, so an enabled button
    // without one means the controls are out of date. If none was open before, a name typed for a
    // new album survives the failure.
    if (!Album && pb_CloseAlbum->isEnabled()) ShowNoAlbumState();
  };
  if (!FileExists(path)) {
    MessageBox(path +
                   " cannot be opened.\r\rPerhaps you have removed it or moved it to another "
                   "place.",
               "Album not available.", MB_OK | MB_ICONWARNING);
    endWithoutAlbum();
    return;
  }
  // Read into a local pointer, so that an exception or a refused version leaves Album as it is.
  std::unique_ptr<TAlbum> read;
  try {
    read = TAlbum::CreateFromFile(path);
  } catch (...) {
    endWithoutAlbum();
    throw;
  }
  if (!read->IsCurrentVersion()) {
    MessageBox("This album has been created by version " + IntToStr(read->GetVersion()) +
                   " of Glimmerand and cannot be used in this version.",
               "Incorrect album version", MB_OK | MB_ICONERROR);
    endWithoutAlbum();
    return;
  }
  // An album still open at this point had no unsaved changes, so this close does not ask about
  // saving.
  if (Album && !CloseCurrentAlbum()) return;
  Album = std::move(read);
  eb_AlbumName->SetText(path);
  mm_AlbumDescription->SetText(Album->GetDescription());
  UpdateAlbumControls();
  SetCaption("Glimmerand 2003 - " + ExtractFileName(path));
  CreateListProxies();
  RefreshAlbumLists();
  AddRecentAlbum(path);
  ShowThumbnailSize();
  GiveAlbumToNewWindows();
  Modified = false;
}

// True means that no album is open any more and the caller may go on. False means that the album
// is still open: the user cancelled, did not want to continue after a failed save, or a batch is
// running.
bool Tfm_MainForm::CloseCurrentAlbum() {
  AllowAutoReplace = false;
  // The destructor sets the flag back to true on every way out, early returns and exceptions
  // included. It does not remember an earlier value.
  struct TRestore {
    bool& Flag;
    ~TRestore() { Flag = true; }
  } restore{AllowAutoReplace};
  if (!Album) return true;
  if (BatchRunning()) return false;  // a batch works on the album until it returns
  if (Modified) {
    switch (MessageBox("Do you want to save changes in the current album?", "Save album.",
                       MB_YESNOCANCEL | MB_ICONWARNING)) {
      case IDYES:
        // SaveCurrentAlbum also returns true when saving failed but the user chose to continue;
        // the changes are then dropped together with the album.
        if (!SaveCurrentAlbum()) return false;
        break;
      case IDNO: break;
      default: return false;
    }
  }
  Album->RemoveThumbNails();
  RecreateThumbnailWindow();
  // The slide show has to stop and let go of the album before Album.reset() destroys it, or it
  // would be left with a pointer to a deleted object.
  SlideShowWindow->Stop();
  SlideShowWindow->SetAlbum(nullptr);
  Album.reset();
  Modified = false;
  ClearPhotoInfo();
  ClearObjectsTab();
  ClearEventsTab();
  ClearSearchTab();
  return true;
}

// True means that the caller may go on, not that the album is on disk: after a failed save it is
// the user's answer, and Modified stays true. Album must not be null.
bool Tfm_MainForm::SaveCurrentAlbum() {
  Album->SetDescription(mm_AlbumDescription->Text());
  try {
    Album->Save();
  } catch (const Exception&) {
    return MessageBox("Current album could not be saved, continue?", "Error while saving.",
                      MB_YESNO | MB_ICONWARNING) == IDYES;
  }
  Modified = false;
  return true;
}

// Called once Album has been set, after opening as well as creating. The assignment destroys the
// previous slide show window, so a pointer to it must not be kept elsewhere.
void Tfm_MainForm::GiveAlbumToNewWindows() {
  RecreateThumbnailWindow();
  SlideShowWindow = std::make_unique<Tfm_SlideShowWindow>(nullptr);
  UpdateThumbnailControls();
  UpdateSlideShowControls();
}

// Expects Album to be empty already, as UpdateAlbumControls reads it. Modified is cleared last
// because clearing the memo can set it.
void Tfm_MainForm::ShowNoAlbumState() {
  UpdateAlbumControls();
  SetCaption("Glimmerand 2003 - no album opened");
  mm_AlbumDescription->Clear();
  eb_AlbumName->Clear();
  Modified = false;
}

// Derives everything from whether Album is set, so it can be called again at will. An open album
// locks the name and switches off "Create new", which means it has to be closed before another can
// be created.
void Tfm_MainForm::UpdateAlbumControls() {
  const bool open = Album != nullptr;
  pb_CloseAlbum->setEnabled(open);
  pb_SaveAlbum->setEnabled(open);
  pb_CreateNewAlbum->setEnabled(!open);
  eb_AlbumName->SetReadOnly(open);
  SetControlColor(eb_AlbumName, open ? clBtnFace : clWindow);
  ts_ImportAlbums->SetTabVisible(open);
  for (TTabSheet* page : {ts_Photos, ts_Objects, ts_Events, ts_Search}) page->SetTabVisible(open);
  pc_Albums->update();
}

void Tfm_MainForm::CreateListProxies() {
  // Both old proxies go before new ones take over the same edits and list boxes. The proxies point
  // to lists inside the album, so they must be made anew whenever Album is replaced.
  ObjectsProxy.reset();
  EventsProxy.reset();
  ObjectsProxy = std::make_unique<TStringListProxy>(&Album->GetObjects(), eb_ObjectName,
                                                    eb_MergeObject1, eb_MergeObject2,
                                                    eb_MergeObjectResult, lb_AvailableObjects);
  EventsProxy =
      std::make_unique<TStringListProxy>(&Album->GetEvents(), eb_EventName, eb_MergeEvent1,
                                         eb_MergeEvent2, eb_MergeEventResult, lb_AvailableEvents);
}

// Needs an open album and the proxies of that album, so CreateListProxies has to run first.
void Tfm_MainForm::RefreshAlbumLists() {
  ObjectsProxy->FillListBox();
  EventsProxy->FillListBox();
  FillPhotosInAlbum();
}

// May only be called while an album is open, as the pointer is not checked.
char Tfm_MainForm::GetAlbumDrive() { return Album->GetDriveLetter(); }

// ---- Recently used albums ----------------------------------------------------------

void Tfm_MainForm::LoadRecentAlbums() {
  lb_RecentlyUsedAlbums->Clear();
  // A missing amount counts as 0 and a negative one gives no pass through the loop, so both result
  // in an empty list.
  const int amount = std::min(IniFile->ReadInteger(AlbumListSection, "Amount", 0), MaxRecentAlbums);
  for (int k = 1; k <= amount; ++k) {
    const std::string album = IniFile->ReadString(AlbumListSection, "Album" + IntToStr(k), "");
    // A gap in the numbering is skipped: if Album2 is missing, Album1 and Album3 end up next to
    // each other.
    if (!album.empty()) lb_RecentlyUsedAlbums->Add(album);
  }
  EnableRecentAlbums();
}

void Tfm_MainForm::AddRecentAlbum(const std::string& fileName) {
  // The settings file keeps one entry a line.
  if (fileName.find_first_of("\r\n") != std::string::npos) {
    MessageBox("The name of the album " + fileName +
                   " holds a line break, so it cannot be kept in the list of recently used "
                   "albums.",
               "Album not listed.", MB_OK | MB_ICONWARNING);
    return;
  }
  // Keeps the latest album on top and each name once: with A, B, C listed, opening C gives C, A,
  // B. Such a move leaves the count unchanged, so the last entry, index 29, is dropped only when a
  // new name meets a full list.
  const int found = lb_RecentlyUsedAlbums->IndexOf(fileName);
  if (found >= 0) lb_RecentlyUsedAlbums->Delete(found);
  else if (lb_RecentlyUsedAlbums->Count() >= MaxRecentAlbums)
    lb_RecentlyUsedAlbums->Delete(MaxRecentAlbums - 1);
  lb_RecentlyUsedAlbums->Insert(0, fileName);
  lb_RecentlyUsedAlbums->SetItemIndex(0);
  SaveRecentAlbums();
}

void Tfm_MainForm::SaveRecentAlbums() {
  const int count = lb_RecentlyUsedAlbums->Count();
  // Entries above the new count stay in the file, but the amount keeps them from being read: after
  // going from five albums to four, Album5 is still there and ignored.
  IniFile->WriteInteger(AlbumListSection, "Amount", count);
  for (int k = 1; k <= count; ++k)
    IniFile->WriteString(AlbumListSection, "Album" + IntToStr(k),
                         lb_RecentlyUsedAlbums->Item(k - 1));
  EnableRecentAlbums();
}

// Runs after loading and after saving, so code that changes the list must end in SaveRecentAlbums
// to keep these controls in step with the count.
void Tfm_MainForm::EnableRecentAlbums() {
  const bool any = lb_RecentlyUsedAlbums->Count() > 0;
  for (QWidget* control : std::initializer_list<QWidget*>{
           lb_RecentlyUsedAlbums, st_RecentlyUsedalbums, pb_RemoveAlbumFromList, pb_OpenAlbum})
    control->setEnabled(any);
}

}  // namespace glimmerand
