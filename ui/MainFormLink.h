// What the thumbnail window asks of the main window that owns it.  The main
// window implements it.
#pragma once

#include <string>

namespace glimmerand {

class TMainFormLink {
public:
  // Shows that photo's information for editing.
  virtual void EditPhotoInformation(const std::string& fileName) = 0;
  // Refills the list of the photos in the album.
  virtual void FillPhotosInAlbum() = 0;
  // The open album has changed, so that closing it offers to save it.
  virtual void SetAlbumModified() = 0;

protected:
  ~TMainFormLink() = default;
};

}  // namespace glimmerand
