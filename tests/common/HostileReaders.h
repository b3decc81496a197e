// What each reader of the program makes of a file, as a short text, for the
// tests and the benchmark of hostile files.  Header only.
#pragma once

#include "AlbumUnit.h"
#include "ImageControl.h"
#include "IniFiles.h"
#include "Jpeg.h"
#include "NViewLib.h"
#include "PhotoListUnit.h"
#include "PhotoUnit.h"
#include "SysUtils.h"
#include "globprocunit.h"

#include <exception>
#include <memory>
#include <string>

namespace glimmerand::test {

// The action's text, or "error: " and the message of what it raised.
template <typename Action>
std::string ReaderOutcome(Action action) {
  try {
    return action();
  } catch (const Exception& e) {
    return "error: " + e.GetMessage();
  } catch (const std::exception& e) {
    return std::string("C++ exception: ") + e.what();
  }
}

inline std::string OpenAlbumOutcome(const std::string& path) {
  return ReaderOutcome([&] {
    return "album of " + IntToStr(TAlbum::CreateFromFile(path)->GetPhotos().Count()) + " photos";
  });
}

// The slide show's first setting, or "default".
inline std::string ReadSettingOutcome(const std::string& path) {
  return ReaderOutcome(
      [&] { return "value " + TIniFile(path).ReadString("Slide Show", "Show what", "default"); });
}

inline std::string DecodeJpegOutcome(const std::string& path) {
  return ReaderOutcome([&] {
    const QImage image = DecodeJpegFile(path);
    return "picture " + IntToStr(image.width()) + " x " + IntToStr(image.height());
  });
}

// A picture file as the program loads it for a photo, or with cover to make
// a thumbnail of 40 x 40.
inline std::string LoadPictureOutcome(const std::string& path, bool cover = false) {
  return ReaderOutcome([&] {
    TImage image;
    if (cover) LoadPictureFileToCover(image, path, 40, 40);
    else LoadPictureFile(image, path);
    return "picture " + IntToStr(image.Picture().Width()) + " x " +
           IntToStr(image.Picture().Height());
  });
}

inline std::string LibraryOutcome(const std::string& path) {
  NViewBitmapHandle bitmap = NViewLibLoad(path, 0);
  const std::string text = bitmap ? "bitmap " + IntToStr(bitmap->Width) : "nothing";
  NViewLibFree(bitmap);
  return text;
}

// The thumbnail index of the album file loaded into a list of one photo,
// "/pictures/a.jpg" (whose thumbnail JPEG is "0_a.jpg"): whether a picture
// was loaded, and the size that the index gives.
inline std::string LoadIndexOutcome(const std::string& albumFileName) {
  return ReaderOutcome([&] {
    TPhotoList photos;
    auto photo = std::make_unique<TPhoto>();
    photo->SetID(photos.NewID());
    photo->SetName("/pictures/a.jpg");
    photos.Add(photo.release());
    bool found = false;
    TThumbNailInfo info;
    std::string thumbDir;
    photos.LoadThumbNails(albumFileName, found, info, thumbDir);
    return std::string(found ? "loaded" : "nothing loaded") + ", " + IntToStr(info.GetWidth()) +
           " x " + IntToStr(info.GetHeight());
  });
}

}  // namespace glimmerand::test
