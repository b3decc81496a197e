// A numbered, named entry with a selection mark: a vocabulary entry, and the
// base of photos and thumbnails.
#pragma once

#include "StreamObjectUnit.h"

#include <string>

namespace glimmerand {

class TEntity : public TStreamObject {
public:
  TEntity() = default;

  void WriteTo(TWriter& writer) const override;
  void ReadFrom(TReader& reader) override;
  // Dest takes this entry's ID, Name and selection mark.
  virtual void AssignTo(TEntity& dest) const;

  int GetID() const { return ID; }
  void SetID(int value) { ID = value; }
  const std::string& GetName() const { return Name; }
  void SetName(const std::string& value) { Name = value; }
  void Select() { Selected = true; }
  void Deselect() { Selected = false; }
  bool IsSelected() const { return Selected; }

protected:
  int ID = -1;  // -1: no number
  std::string Name;
  bool Selected = false;
};

}  // namespace glimmerand
