#include "PhotoListUnit.h"

namespace glimmerand {

TPhotoList::~TPhotoList() {
  // The entries go with the list without a notification; each one gives up
  // its hold here, and the last hold on a photo frees it.
  for (TStreamObject* item : List()) {
    auto* photo = static_cast<TPhoto*>(item);
    if (photo && --photo->ListHolds == 0) delete photo;
  }
}

std::unique_ptr<TStreamObject> TPhotoList::CreateItem() const { return std::make_unique<TPhoto>(); }

void TPhotoList::Notify(TStreamObject* item, TListNotification action) {
  auto* photo = static_cast<TPhoto*>(item);
  if (action == TListNotification::lnAdded) ++photo->ListHolds;
  else --photo->ListHolds;
}

}  // namespace glimmerand
