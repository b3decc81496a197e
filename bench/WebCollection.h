// The collection that the web album benchmarks publish: albums of photos
// that share a vocabulary of 500 objects (3 objects a photo), 20 years, 50
// events and a description of its own for every second photo, with an empty
// file for every photo.  Header only.
#pragma once

#include "AlbumUnit.h"
#include "PhotoUnit.h"

#include <QDir>
#include <QString>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace glimmerand::bench {

constexpr int kAlbums = 4;
constexpr int kObjects = 500;
constexpr int kEvents = 50;
constexpr int kYears = 20;

inline void WriteCollection(const std::string& dir, int photos) {
  const int perAlbum = photos / kAlbums;
  for (int a = 0; a < kAlbums; ++a) {
    const std::string photoDir = dir + "/photos" + std::to_string(a) + "/";
    QDir().mkpath(QString::fromStdString(photoDir));
    TAlbum album(dir + "/album" + std::to_string(a) + ".qal");
    for (int i = 0; i < kObjects; ++i) album.GetObjects().AddName("Object " + std::to_string(i));
    for (int i = 0; i < kEvents; ++i) album.GetEvents().AddName("Event " + std::to_string(i));
    for (int i = 0; i < perAlbum; ++i) {
      const int n = a * perAlbum + i;
      auto photo = std::make_unique<TPhoto>();
      photo->SetID(album.GetPhotos().NewID());
      const std::string path = photoDir + "img" + std::to_string(n) + ".jpg";
      std::ofstream(path).put('\0');
      photo->SetName(path);
      photo->SetYear(std::to_string(1990 + n % kYears));
      photo->SetDescription(n % 2 ? "Photo number " + std::to_string(n) : "On the beach");
      photo->SetEventID(n % kEvents);
      for (int k = 0; k < 3; ++k) photo->GetObjectIDs().AddValue((n * 7 + k * 131) % kObjects);
      album.GetPhotos().Add(photo.release());
    }
    album.Save();
  }
}

// The album files that WriteCollection wrote into dir.
inline std::vector<std::string> CollectionAlbums(const std::string& dir) {
  std::vector<std::string> albums;
  for (int a = 0; a < kAlbums; ++a) albums.push_back(dir + "/album" + std::to_string(a) + ".qal");
  return albums;
}

}  // namespace glimmerand::bench
