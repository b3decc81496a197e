#include "StreamListUnit.h"

namespace glimmerand {

void TStreamList::WriteTo(TWriter& writer) const {
  writer.WriteIntegerValue(Count());
  for (TStreamObject* item : List()) {
    item->SetTag(Tag);
    item->WriteTo(writer);
  }
}

void TStreamList::ReadFrom(TReader& reader) {
  const int count = reader.ReadIntegerValue();
  // No room is reserved for the count read: a damaged count must not allocate,
  // it fails at the first item that the stream does not hold.
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<TStreamObject> item = CreateItem();
    item->SetTag(Tag);
    item->ReadFrom(reader);
    Add(item.release());
  }
}

std::unique_ptr<TStreamObject> TStreamList::CreateItem() const {
  return std::make_unique<TStreamObject>();
}

void TStreamList::FreeItems() {
  std::vector<TStreamObject*> items = List();
  Clear();
  for (TStreamObject* item : items) delete item;
}

}  // namespace glimmerand
