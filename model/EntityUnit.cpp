/*
 * Stores and copies an entry's ID, name and selection mark; ReadFrom must take the values in the
 * order in which WriteTo puts them, after the base class's part.
 */
#include "EntityUnit.h"

namespace glimmerand {

void TEntity::WriteTo(TWriter& writer) const {
  TStreamObject::WriteTo(writer);
  writer.WriteIntegerValue(ID);
  writer.WriteStringValue(Name);
  writer.WriteBooleanValue(Selected);
}

void TEntity::ReadFrom(TReader& reader) {
  TStreamObject::ReadFrom(reader);
  ID = reader.ReadIntegerValue();
  Name = reader.ReadStringValue();
  Selected = reader.ReadBooleanValue();
}

void TEntity::AssignTo(TEntity& dest) const {
  dest.SetID(ID);
  dest.SetName(Name);
  if (Selected) dest.Select();
  else dest.Deselect();
}

}  // namespace glimmerand
