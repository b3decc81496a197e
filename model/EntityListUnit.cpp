/*
 * Keeps entries in list order and numbers them from a counter, so an entry's ID doesn't depend on
 * its position and survives moves and deletions of others. The edits by name find their position
 * through IndexOfName and leave the list as it is when the name is absent. The counter is stored
 * after the entries, and reading must follow that order.
 */
#include "EntityListUnit.h"

namespace glimmerand {

void TEntityList::WriteTo(TWriter& writer) const {
  TStreamList::WriteTo(writer);
  writer.WriteIntegerValue(NextID);
}

void TEntityList::ReadFrom(TReader& reader) {
  TStreamList::ReadFrom(reader);
  NextID = reader.ReadIntegerValue();
}

std::unique_ptr<TStreamObject> TEntityList::CreateItem() const {
  return std::make_unique<TEntity>();
}

int TEntityList::NewID() { return NextID++; }

std::string TEntityList::NameAt(int index) const { return Entity(index)->GetName(); }

std::string TEntityList::NameOfID(int id) const {
  // IDOfName gives -1 for an unknown name, so that result maps back to an empty name, even if an
  // unnumbered entry is present.
  if (id == -1) return std::string();
  for (TStreamObject* item : List()) {
    auto* entity = static_cast<TEntity*>(item);
    if (entity->GetID() == id) return entity->GetName();
  }
  return std::string();
}

int TEntityList::IDOfName(const std::string& name) const {
  int index = IndexOfName(name);
  return index < 0 ? -1 : Entity(index)->GetID();
}

int TEntityList::IndexOfName(const std::string& name) const {
  const auto& items = List();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (static_cast<TEntity*>(items[i])->GetName() == name) return static_cast<int>(i);
  return -1;
}

void TEntityList::AddName(const std::string& name) {
  auto entity = std::make_unique<TEntity>();
  entity->SetID(NextID);
  entity->SetName(name);
  Add(entity.release());
  ++NextID;
}

void TEntityList::DeleteName(const std::string& name) {
  int index = IndexOfName(name);
  if (index < 0) return;
  // The pointer is fetched before the entry leaves the list. Freeing comes last because
  // TPhotoList's FreeDeleted frees a photo only when no list holds it.
  TStreamObject* item = Get(index);
  Delete(index);
  FreeDeleted(item);
}

void TEntityList::MoveUp(const std::string& name) {
  int index = IndexOfName(name);
  if (index > 0) Move(index, index - 1);
}

void TEntityList::MoveDown(const std::string& name) {
  int index = IndexOfName(name);
  // The last entry stays put: with three entries, index 2 fails 2 < 2.
  if (index >= 0 && index < Count() - 1) Move(index, index + 1);
}

}  // namespace glimmerand
