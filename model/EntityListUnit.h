// An ordered vocabulary of entries with the counter that numbers new ones.
// Names are compared byte for byte and every lookup is a scan from the first
// entry: the first match wins.
#pragma once

#include "EntityUnit.h"
#include "StreamListUnit.h"

namespace glimmerand {

class TEntityList : public TStreamList {
public:
  TEntityList() = default;

  void WriteTo(TWriter& writer) const override;
  void ReadFrom(TReader& reader) override;
  std::unique_ptr<TStreamObject> CreateItem() const override;
  // Returns NextID and then increments it.
  virtual int NewID();

  TEntity* Entity(int index) const { return static_cast<TEntity*>(Get(index)); }

  std::string NameAt(int index) const;
  std::string NameOfID(int id) const;
  int IDOfName(const std::string& name) const;
  int IndexOfName(const std::string& name) const;
  // Appends a new TEntity numbered NextID; a name already present is added again.
  void AddName(const std::string& name);
  // Removes the first entry of that name and frees it.
  void DeleteName(const std::string& name);
  void MoveUp(const std::string& name);
  void MoveDown(const std::string& name);

  int GetNextID() const { return NextID; }

protected:
  // Frees an entry that DeleteName has taken out of the list.
  virtual void FreeDeleted(TStreamObject* item) { delete item; }

  int NextID = 0;
};

}  // namespace glimmerand
