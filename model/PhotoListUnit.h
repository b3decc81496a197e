// The album's ordered list of photos: a vocabulary list whose items are
// photos, found, deleted and moved by path.
//
// Ownership: a photo may stand in several photo lists at once (an import
// hands an album's photos to another).  Each photo counts the entries of
// photo lists that refer to it.  Taking a photo out of a list (Delete, Put,
// Clear) never frees it: whoever takes it out frees it or hands it on, and
// DeleteName frees it as every vocabulary does.  Destroying a list frees the
// photos that no other photo list still refers to, so a photo taken over by
// another list stays alive with that list.
#pragma once

#include "EntityListUnit.h"
#include "PhotoUnit.h"

namespace glimmerand {

class TPhotoList : public TEntityList {
public:
  TPhotoList() = default;
  ~TPhotoList() override;

  // A new TPhoto.
  std::unique_ptr<TStreamObject> CreateItem() const override;

  TPhoto* Photo(int index) const { return static_cast<TPhoto*>(Get(index)); }

protected:
  void Notify(TStreamObject* item, TListNotification action) override;
};

}  // namespace glimmerand
