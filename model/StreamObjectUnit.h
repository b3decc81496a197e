// Base of every persistent object of the album model.  An object writes its
// saved fields, one value after another, and reads them back in the same
// order; a descendant writes its base's fields first.  Nothing is written
// around an object: no class tag, no size, no markers.
#pragma once

#include "ValueStreams.h"

namespace glimmerand {

class TStreamObject {
public:
  TStreamObject() = default;
  TStreamObject(const TStreamObject&) = delete;
  TStreamObject& operator=(const TStreamObject&) = delete;
  virtual ~TStreamObject() = default;

  virtual void SetTag(int value) { Tag = value; }
  virtual int GetTag() const { return Tag; }
  virtual void WriteTo(TWriter& writer) const {}
  virtual void ReadFrom(TReader& reader) {}

protected:
  int Tag = 0;
};

}  // namespace glimmerand
