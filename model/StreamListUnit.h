// The persistent list: its items are written as a count followed by each item,
// and read back through the list's own item factory.  Like every list of the
// model it holds references and frees nothing when it is cleared or destroyed.
#pragma once

#include "PointerList.h"
#include "StreamObjectUnit.h"

#include <memory>

namespace glimmerand {

class TStreamList : public TPointerList<TStreamObject> {
public:
  TStreamList() = default;

  virtual void WriteTo(TWriter& writer) const;
  // Appends what it reads to the items already held.  An item whose reading
  // fails is not appended; the error goes to the caller.
  virtual void ReadFrom(TReader& reader);
  virtual void SetTag(int value) { Tag = value; }
  virtual int GetTag() const { return Tag; }
  // A new object of the list's item class.
  virtual std::unique_ptr<TStreamObject> CreateItem() const;

  // Frees every item and empties the list; for the owner of items that no
  // other list refers to (a vocabulary, a photo's object IDs).
  void FreeItems();

protected:
  int Tag = 0;
};

}  // namespace glimmerand
