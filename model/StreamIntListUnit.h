// A persistent list of integers, each in a TStreamInt item: a photo's object
// IDs and the ID sets of the search.
#pragma once

#include "StreamListUnit.h"

namespace glimmerand {

class TStreamInt : public TStreamObject {
public:
  TStreamInt() = default;

  void WriteTo(TWriter& writer) const override;
  void ReadFrom(TReader& reader) override;
  virtual void SetValue(int v) { Value = v; }
  virtual int GetValue() const { return Value; }

private:
  int Value = 0;
};

class TStreamIntList : public TStreamList {
public:
  TStreamIntList() = default;

  std::unique_ptr<TStreamObject> CreateItem() const override;

  TStreamInt* Int(int index) const { return static_cast<TStreamInt*>(Get(index)); }

  void AddValue(int v);
  int IndexOfValue(int v) const;
  // Appends the values of other in order; the count is taken when the call
  // starts, so a list added to itself doubles.
  void AddValues(const TStreamIntList& other);
};

}  // namespace glimmerand
