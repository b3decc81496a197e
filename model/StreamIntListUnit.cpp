/*
 * Saves each integer after its base's fields and reads it back in that order, and fills and
 * searches lists by value.
 */
#include "StreamIntListUnit.h"

namespace glimmerand {

void TStreamInt::WriteTo(TWriter& writer) const {
  TStreamObject::WriteTo(writer);
  writer.WriteIntegerValue(Value);
}

void TStreamInt::ReadFrom(TReader& reader) {
  TStreamObject::ReadFrom(reader);
  Value = reader.ReadIntegerValue();
}

std::unique_ptr<TStreamObject> TStreamIntList::CreateItem() const {
  return std::make_unique<TStreamInt>();
}

void TStreamIntList::AddValue(int v) {
  auto item = std::make_unique<TStreamInt>();
  item->SetValue(v);
  // Left in the unique_ptr, the item would be deleted on return and the list would keep a dangling
  // pointer.
  Add(item.release());
}

// The first match wins: in 5, 7, 7 the value 7 gives 1.
int TStreamIntList::IndexOfValue(int v) const {
  const auto& items = List();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (static_cast<TStreamInt*>(items[i])->GetValue() == v) return static_cast<int>(i);
  return -1;
}

void TStreamIntList::AddValues(const TStreamIntList& other) {
  const int count = other.Count();
  for (int i = 0; i < count; ++i) AddValue(other.Int(i)->GetValue());
}

}  // namespace glimmerand
