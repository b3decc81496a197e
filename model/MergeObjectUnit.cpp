/*
 * Walks the album's photos and rewrites their event or object IDs in place, with the mode choosing
 * which; without an album nothing happens.
 */
#include "MergeObjectUnit.h"

namespace glimmerand {

void TMergeObject::Merge(int fromID, int toID) {
  if (Mode == 0) MergeEvents(fromID, toID);
  else if (Mode == 1) MergeObjects(fromID, toID);
}

void TMergeObject::MergeEvents(int fromID, int toID) {
  if (!Album) return;
  for (TStreamObject* item : Album->GetPhotos().List()) {
    auto* photo = static_cast<TPhoto*>(item);
    if (photo->GetEventID() == fromID) photo->SetEventID(toID);
  }
}

void TMergeObject::MergeObjects(int fromID, int toID) {
  if (!Album) return;
  for (TStreamObject* item : Album->GetPhotos().List()) {
    TStreamIntList& ids = static_cast<TPhoto*>(item)->GetObjectIDs();
    const int from = ids.IndexOfValue(fromID);
    if (from < 0) continue;
    // Merging 3 into 5 turns IDs 3, 7 into 5, 7, but 3, 5 into just 5. The removed item is freed
    // here, after it has left the list.
    if (ids.IndexOfValue(toID) >= 0) {
      TStreamInt* merged = ids.Int(from);
      ids.Delete(from);
      delete merged;
    } else {
      ids.Int(from)->SetValue(toID);
    }
  }
}

}  // namespace glimmerand
