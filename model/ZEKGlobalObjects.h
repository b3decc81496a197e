// A list whose own operations free the objects it holds.  Destroying the list
// frees nothing: its owner calls FreeAll first.
#pragma once

#include "PointerList.h"
#include "StreamObjectUnit.h"

namespace glimmerand {

class TAutoDeleteList : public TPointerList<TStreamObject> {
public:
  TAutoDeleteList() = default;

  // Frees every object and empties the list; Cursor stays.
  virtual void FreeAll();
  // Frees the object (nullptr is ignored); its entry, if any, stays.
  virtual void FreeItem(TStreamObject* item);
  // Cursor := 0, then Next.
  virtual TStreamObject* First();
  // The object at Cursor, advancing Cursor; nullptr at the end.
  virtual TStreamObject* Next();
  // Frees the object at index and removes its entry; an index out of range does nothing.
  virtual void DeleteAt(int index);

  int Cursor = 0;
};

}  // namespace glimmerand
