// The photo-list window: a modal list of photo paths, each shown in the
// window's own photo window when clicked.  Its two buttons work on the open
// album's photos that the last search marked as found: "Create &new album"
// saves copies of them as a new album file, which the caller may open once
// the window has closed; "Show &thumbnails" shows their thumbnails, made from
// copies in a temporary album, in a thumbnail window of its own.
//
// The temporary album is never saved, and the thumbnail window is given no
// link to the main window, so nothing done there reaches the open album.
#pragma once

#include "Controls.h"
#include "Dialogs.h"
#include "GlobFormUnit.h"

#include <memory>
#include <string>
#include <vector>

namespace glimmerand {

class TAlbum;
class TListBox;
class Tfm_PhotoWindow;
class Tfm_ThumbNailWindow;

class Tfm_PhotoListWindow : public TGlobForm {
  Q_OBJECT
public:
  // owner: the main window, which also owns the thumbnail window; album: the
  // open album, not owned.
  Tfm_PhotoListWindow(QWidget* owner, TAlbum* album);
  // Frees the photo window, then the thumbnail window and the temporary
  // albums, their thumbnail pictures first.
  ~Tfm_PhotoListWindow() override;
  Tfm_PhotoListWindow(const Tfm_PhotoListWindow&) = delete;
  Tfm_PhotoListWindow& operator=(const Tfm_PhotoListWindow&) = delete;

  // The list shows a copy of the paths, in their order.
  void SetPhotoList(const std::vector<std::string>& paths);
  // The new album file to make current; empty unless the user asked for it.
  std::string GetNewAlbumFile() const { return NewAlbumFile; }
  // Copies of the album's found photos, in album order, with the album's
  // vocabularies and thumbnail size, go into target.
  void CopyFoundPhotos(TAlbum& target);

  // Components.
  TListBox* lb_Photos;
  TPanel* PanelButtons;
  TButton* ButtonShowThumbnailsAlbum;
  TButton* ButtonShowThumbnails;
  TButton* ButtonClose;
  TSaveDialog SaveDialogNewAlbum;

  // Handlers.
  void lb_PhotosClick();
  void ButtonShowThumbnailsAlbumClick();
  void ButtonShowThumbnailsClick();
  void ButtonCloseClick();

  TAlbum* Album;                       // not owned
  std::unique_ptr<TAlbum> ThumbAlbum;  // none until the first "Show thumbnails"
  std::unique_ptr<Tfm_ThumbNailWindow> ThumbNailWindow;
  std::string NewAlbumFile;
  std::unique_ptr<Tfm_PhotoWindow> PhotoWindow;

  // The temporary albums that a later "Show thumbnails" replaced and that are
  // not freed yet, because a thumbnail run still works on them.
  int RetiredAlbumCount() const { return static_cast<int>(RetiredAlbums.size()); }

private:
  // The windows that this window opens stay usable while it is modal.
  void KeepOwnWindowsUsable();
  // Frees the replaced temporary albums that no thumbnail run works on and
  // that the thumbnail window no longer shows.
  void FreeRetiredAlbums();
  // Whether fileName names the open album's file: the same name, or the same
  // file reached through a link or another spelling of its path.
  bool IsOpenAlbumFile(const std::string& fileName) const;

  std::vector<std::unique_ptr<TAlbum>> RetiredAlbums;
  std::vector<const TAlbum*> Running;  // albums whose thumbnails are being made
};

}  // namespace glimmerand
