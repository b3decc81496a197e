// Re-points an album's photos from one object or event to another when two
// vocabulary entries are merged.  The vocabularies themselves are left alone.
#pragma once

#include "AlbumUnit.h"

#include <cstdint>

namespace glimmerand {

class TMergeObject {
public:
  TMergeObject() = default;
  TMergeObject(const TMergeObject&) = delete;
  TMergeObject& operator=(const TMergeObject&) = delete;
  virtual ~TMergeObject() = default;

  // The album whose photos are changed; not owned.
  virtual void SetAlbum(TAlbum* album) { Album = album; }
  // 0: events, 1: objects.
  virtual void SetMode(std::uint8_t mode) { Mode = mode; }
  // MergeEvents with mode 0, MergeObjects with mode 1, nothing otherwise.
  virtual void Merge(int fromID, int toID);
  // Every photo with event fromID gets event toID.
  virtual void MergeEvents(int fromID, int toID);
  // On each photo the first object ID fromID becomes toID, or is removed
  // when the photo has toID already.
  virtual void MergeObjects(int fromID, int toID);

  std::uint8_t GetMode() const { return Mode; }
  TAlbum* GetAlbum() const { return Album; }

private:
  std::uint8_t Mode = 0;
  TAlbum* Album = nullptr;
};

}  // namespace glimmerand
