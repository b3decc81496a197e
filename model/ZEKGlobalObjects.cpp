/*
 * Frees listed objects through the virtual FreeItem before dropping their entries, and walks the
 * list with one Cursor, so nested First/Next walks of one list disturb each other.
 */
#include "ZEKGlobalObjects.h"

namespace glimmerand {

void TAutoDeleteList::FreeAll() {
  for (int i = 0; i < Count(); ++i) FreeItem(Get(i));
  Clear();
}

void TAutoDeleteList::FreeItem(TStreamObject* item) { delete item; }

TStreamObject* TAutoDeleteList::First() {
  Cursor = 0;
  return Next();
}

TStreamObject* TAutoDeleteList::Next() {
  if (Cursor < 0 || Cursor >= Count()) return nullptr;
  return Get(Cursor++);
}

void TAutoDeleteList::DeleteAt(int index) {
  if (index < 0 || index >= Count()) return;
  FreeItem(Get(index));
  Delete(index);
}

}  // namespace glimmerand
