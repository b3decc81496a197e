#include "PhotoListWindowUnit.h"

#include "Accessibility.h"
#include "AlbumUnit.h"
#include "Forms.h"
#include "ListControls.h"
#include "PhotoWindowUnit.h"
#include "SlideShowWindowUnit.h"
#include "SysUtils.h"
#include "ThumbNailWindowUnit.h"
#include "statuswindowunit.h"

#include <sys/stat.h>

#include <algorithm>

namespace glimmerand {

namespace {

const char* const SameNameAsCurrent =
    "The name of the new album is the same as the name of the current album.\r\r"
    "Please type a different name or select a different directory.";

// The device and inode of an existing file; false when there is none.
bool FileIdentity(const std::string& fileName, dev_t& device, ino_t& inode) {
  struct stat info {};
  if (fileName.empty() || ::stat(NativeFileName(fileName).c_str(), &info) != 0) return false;
  device = info.st_dev;
  inode = info.st_ino;
  return true;
}

}  // namespace

Tfm_PhotoListWindow::Tfm_PhotoListWindow(QWidget* owner, TAlbum* album)
    : TGlobForm(owner), Album(album) {
  setObjectName(QStringLiteral("fm_PhotoListWindow"));
  SetClientSize(380, 306);
  PanelButtons = Make<TPanel>(this, "PanelButtons", 0, 265, 380, 41);
  PanelButtons->SetBevelOuter(bvNone);
  SetAlign(PanelButtons, alBottom);
  lb_Photos = Make<TListBox>(this, "lb_Photos", 0, 0, 380, 265);
  SetAlign(lb_Photos, alClient);
  ButtonShowThumbnailsAlbum =
      Make<TButton>(PanelButtons, "ButtonShowThumbnailsAlbum", 8, 8, 121, 25, "Create &new album");
  ButtonShowThumbnails =
      Make<TButton>(PanelButtons, "ButtonShowThumbnails", 136, 8, 121, 25, "Show &thumbnails");
  ButtonClose = Make<TButton>(PanelButtons, "ButtonClose", 264, 8, 105, 25, "&Close");
  KeepFieldsUnnamed({lb_Photos});
  SaveDialogNewAlbum.DefaultExt = "qal";
  SaveDialogNewAlbum.Options = ofOverwritePrompt | ofPathMustExist;

  lb_Photos->OnClick = [this] { lb_PhotosClick(); };
  ButtonShowThumbnailsAlbum->OnClick = [this] { ButtonShowThumbnailsAlbumClick(); };
  ButtonShowThumbnails->OnClick = [this] { ButtonShowThumbnailsClick(); };
  ButtonClose->OnClick = [this] { ButtonCloseClick(); };
  OnShow = [this] { KeepOwnWindowsUsable(); };
  Create();

  SetCaption("Glimmerand 2003 - Photo's");
  PhotoWindow = std::make_unique<Tfm_PhotoWindow>(nullptr, "Photo Window List");
  NewAlbumFile.clear();
  // No link to the main window: the commands that would change the open
  // album are hidden, and the rest must not mark it modified either.
  ThumbNailWindow = std::make_unique<Tfm_ThumbNailWindow>(owner, nullptr);
  ThumbNailWindow->HideAlbumCommands();
  ThumbNailWindow->Hide();
  ThumbAlbum.reset();
  SetClientWidth(PanelButtons->x() + PanelButtons->width() + 10);
  SetClientHeight(PanelButtons->y() + PanelButtons->height() + 10);
  lb_Photos->resize(ClientWidth(), lb_Photos->height());
  CenterOnScreen();
}

Tfm_PhotoListWindow::~Tfm_PhotoListWindow() {
  PhotoWindow.reset();
  if (ThumbAlbum) ThumbAlbum->RemoveThumbNails();
  for (const auto& retired : RetiredAlbums) retired->RemoveThumbNails();
  ThumbNailWindow.reset();
  ThumbAlbum.reset();
  RetiredAlbums.clear();
}

void Tfm_PhotoListWindow::SetPhotoList(const std::vector<std::string>& paths) {
  lb_Photos->Clear();
  for (const std::string& path : paths) lb_Photos->Add(path);
}

void Tfm_PhotoListWindow::KeepOwnWindowsUsable() {
  // A modal showing disables the windows that exist when it starts, and with
  // the owner those that it owns; the ones this window opens stay usable.
  setEnabled(true);
  for (QWidget* window : std::initializer_list<QWidget*>{PhotoWindow.get(), ThumbNailWindow.get(),
                                                         ThumbNailWindow->PhotoWindow.get(),
                                                         ThumbNailWindow->SlideShowWindow.get()})
    if (window) window->setEnabled(true);
}

void Tfm_PhotoListWindow::lb_PhotosClick() {
  const int index = lb_Photos->ItemIndex();
  if (index < 0) return;
  const std::string path = lb_Photos->Item(index);
  if (!FileExists(path)) {
    PhotoWindow->Hide();
    MessageBox("Cannot find the photo on your computer.", "Photo not found.",
               MB_OK | MB_ICONWARNING);
    return;
  }
  // Just right of this window, also at the photo window's first showing.
  PhotoWindow->PlaceAt(Left() + frameGeometry().width(), Top());
  if (PhotoWindow->ShowPhoto(path)) PhotoWindow->Show();
  else PhotoWindow->Hide();
}

bool Tfm_PhotoListWindow::IsOpenAlbumFile(const std::string& fileName) const {
  const std::string& current = Album->GetFileName();
  if (fileName == current) return true;
  dev_t chosenDevice, currentDevice;
  ino_t chosenInode, currentInode;
  return FileIdentity(fileName, chosenDevice, chosenInode) &&
         FileIdentity(current, currentDevice, currentInode) && chosenDevice == currentDevice &&
         chosenInode == currentInode;
}

void Tfm_PhotoListWindow::ButtonShowThumbnailsAlbumClick() {
  std::string fileName;
  for (;;) {
    SaveDialogNewAlbum.DefaultExt = "qal";
    if (!SaveDialogNewAlbum.Execute()) return;
    fileName = SaveDialogNewAlbum.FileName;
    if (!IsOpenAlbumFile(fileName)) break;
    ShowMessage(SameNameAsCurrent);
  }
  {
    TAlbum newAlbum(fileName);
    CopyFoundPhotos(newAlbum);
    newAlbum.Save();  // a failure reaches the error box; no question follows
  }
  if (MessageDlg("Make the new album the current album?", TMsgDlgType::mtConfirmation,
                 {TMsgButton::Yes, TMsgButton::No}) == mrYes) {
    NewAlbumFile = fileName;
    Close();
  }
}

void Tfm_PhotoListWindow::CopyFoundPhotos(TAlbum& target) {
  TPhotoList copies;
  const TPhotoList& photos = Album->GetPhotos();
  for (int i = 0; i < photos.Count(); ++i) {
    const TPhoto* photo = photos.Photo(i);
    if (photo && photo->GetFound()) copies.Add(photo->Clone().release());
  }
  target.ImportObjects(&Album->GetObjects(), &copies);
  target.ImportEvents(&Album->GetEvents(), &copies);
  target.AddPhotos(&copies);
  target.SetThumbNailWidth(Album->GetThumbNailWidth());
  target.SetThumbNailHeight(Album->GetThumbNailHeight());
}  // the copies that the target did not take are freed with the list

void Tfm_PhotoListWindow::ButtonShowThumbnailsClick() {
  if (ThumbAlbum) {
    // The thumbnail window and a run of an earlier click may still use it:
    // it is freed once neither does.
    ThumbAlbum->RemoveThumbNails();
    RetiredAlbums.push_back(std::move(ThumbAlbum));
  }
  ThumbAlbum = std::make_unique<TAlbum>(Album->GetFileName());
  CopyFoundPhotos(*ThumbAlbum);
  TAlbum* made = ThumbAlbum.get();

  auto statusWindow = std::make_unique<Tfm_StatusWindow>(nullptr);
  statusWindow->Show();
  statusWindow->raise();
  BeginWait();
  struct TEndRun {
    Tfm_PhotoListWindow& Window;
    const TAlbum* Album;
    ~TEndRun() {
      Window.Running.erase(std::find(Window.Running.begin(), Window.Running.end(), Album));
      Window.EndWait();
    }
  };
  {
    Running.push_back(made);
    TEndRun endRun{*this, made};
    ThumbNailWindow->Show();
    ProcessMessages();
    if (made->CountThumbNails() == 0) made->CreateThumbNails(statusWindow.get());
  }
  // A later click during the run has replaced the album made here; the
  // window shows the newest one.
  ThumbNailWindow->SetAlbum(ThumbAlbum.get());
  ThumbNailWindow->ArrangeThumbNails();
  ThumbNailWindow->BringToFront();
  ThumbNailWindow->HideAlbumCommands();
  statusWindow.reset();
  FreeRetiredAlbums();
}

void Tfm_PhotoListWindow::FreeRetiredAlbums() {
  std::erase_if(RetiredAlbums, [this](const std::unique_ptr<TAlbum>& album) {
    const bool inUse = std::find(Running.begin(), Running.end(), album.get()) != Running.end() ||
                       ThumbNailWindow->Album == album.get();
    if (!inUse) album->RemoveThumbNails();  // the pictures go before the photos
    return !inUse;
  });
}

void Tfm_PhotoListWindow::ButtonCloseClick() { Close(); }

}  // namespace glimmerand
