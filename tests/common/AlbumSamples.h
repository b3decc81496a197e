// An album whose photos are JPEG files in a temporary directory, for the
// tests of the thumbnail batches, the thumbnail directory and the search.
// Header only: the model's and the windows' tests include it.
#pragma once

#include "AlbumUnit.h"
#include "Jpeg.h"
#include "PhotoUnit.h"
#include "PictureSamples.h"
#include "TestSupport.h"
#include "ThumbNailImageUnit.h"

#include <memory>
#include <string>

namespace glimmerand::test {

class SampleAlbum {
public:
  // photos JPEG photos "photo0.jpg", "photo1.jpg" ... and the album file name
  // dir/albumName (the file itself is not written).
  explicit SampleAlbum(int photos, const std::string& albumName = "Trip.qal")
      : Album(std::make_unique<TAlbum>(Dir.File(albumName))) {
    for (int i = 0; i < photos; ++i) AddPhoto("photo" + std::to_string(i) + ".jpg");
  }

  // Appends a photo of that path; a JPEG is written there unless the path
  // is already a file or write is false.
  TPhoto& AddPhoto(const std::string& name, bool write = true) {
    const std::string path = name.empty() || name[0] == '/' ? name : Dir.File(name);
    if (write && !path.empty() && !FileExists(path)) EncodeJpegFile(TwoColourPicture(64, 48), path);
    auto photo = std::make_unique<TPhoto>();
    TPhotoList& photos = Album->GetPhotos();
    photo->SetID(photos.NewID());
    photo->SetName(path);
    photos.Add(photo.get());
    return *photo.release();
  }

  TPhotoList& Photos() const { return Album->GetPhotos(); }
  TPhoto& Photo(int i) const { return *Photos().Photo(i); }
  int Count() const { return Photos().Count(); }

  TempDir Dir;
  std::unique_ptr<TAlbum> Album;
};

// The width of the photo's thumbnail bitmap; 0 without a picture.
inline int PictureWidth(const TPhoto& photo) {
  const TThumbNailImage* image = photo.GetThumbNailImage();
  return image ? image->Picture().Width() : 0;
}

// A thumbnail size, for passing as an Info argument.
struct SizeInfo {
  SizeInfo(int width, int height) {
    Info.SetWidth(width);
    Info.SetHeight(height);
  }
  operator const TThumbNailInfo&() const { return Info; }
  TThumbNailInfo Info;
};

}  // namespace glimmerand::test
