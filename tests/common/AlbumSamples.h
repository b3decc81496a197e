// An album whose photos are JPEG files in a temporary directory, for the
// tests of the thumbnail batches, the thumbnail directory and the search.
// Header only: the model's and the windows' tests include it.
#pragma once

#include "AlbumUnit.h"
#include "EntityUnit.h"
#include "Jpeg.h"
#include "PhotoUnit.h"
#include "PictureSamples.h"
#include "TestSupport.h"
#include "ThumbNailImageUnit.h"

#include <memory>
#include <string>
#include <utility>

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

// A mark put into an album: an event entry of its own that notes when the
// album frees it.  It tells whether an album was freed, and whether an album
// is the one marked, by what the albums hold and not by their addresses,
// which the allocator hands out again once an album is freed.
class AlbumMark {
public:
  explicit AlbumMark(TAlbum& album) { album.GetEvents().Add(new Entry(Gone)); }
  // The marked album has freed its vocabularies: it was freed (or emptied).
  bool Freed() const { return *Gone; }
  // Whether album holds the mark.
  static bool On(const TAlbum& album) { return album.GetEvents().IndexOfName(Name) >= 0; }

private:
  static constexpr const char* Name = "(marked by the test)";
  class Entry : public TEntity {
  public:
    explicit Entry(std::shared_ptr<bool> gone) : Gone(std::move(gone)) { SetName(Name); }
    ~Entry() override { *Gone = true; }

  private:
    std::shared_ptr<bool> Gone;
  };
  // Shared with the entry, which may outlive the mark.
  std::shared_ptr<bool> Gone = std::make_shared<bool>(false);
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
