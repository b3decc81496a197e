// A large album for the benchmarks: photos with a 60-character path, a
// 40-character description, a year, an event and three objects each.
// Header only.
#pragma once

#include "AlbumUnit.h"
#include "PhotoUnit.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace glimmerand::bench {

constexpr int kObjects = 50;
constexpr int kEvents = 10;

inline std::string Padded(const std::string& head, std::size_t width, char fill) {
  std::string text = head;
  text.resize(width, fill);
  return text;
}

inline std::unique_ptr<TAlbum> BuildAlbum(const std::string& fileName, int photos,
                                          int firstNumber = 0) {
  auto album = std::make_unique<TAlbum>(fileName);
  album->SetDescription("A large album");
  for (int i = 0; i < kObjects; ++i) album->GetObjects().AddName("Object " + std::to_string(i));
  for (int i = 0; i < kEvents; ++i) album->GetEvents().AddName("Event " + std::to_string(i));
  TPhotoList& list = album->GetPhotos();
  list.Capacity(photos);
  for (int i = 0; i < photos; ++i) {
    auto photo = std::make_unique<TPhoto>();
    photo->SetID(list.NewID());
    // 60 characters: a directory, a zero-padded number and ".jpg".
    std::string number = std::to_string(firstNumber + i);
    std::string path =
        Padded("/home/user/pictures/2003/summer holiday/img", 56 - number.size(), '_') + number +
        ".jpg";
    std::string description = Padded("On the beach near the harbour, photo " + number, 40, '.');
    if (path.size() != 60 || description.size() != 40) std::exit(5);
    photo->SetName(path);
    photo->SetDescription(description);
    photo->SetYear("2003");
    photo->SetEventID(i % kEvents);
    for (int k = 0; k < 3; ++k) photo->GetObjectIDs().AddValue((i + k * 7) % kObjects);
    list.Add(photo.release());
  }
  return album;
}

}  // namespace glimmerand::bench
