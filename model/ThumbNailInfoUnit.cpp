/*
 * Saves width before height as bare integers, so reading them the other way round would swap them
 * unnoticed.
 */
#include "ThumbNailInfoUnit.h"

namespace glimmerand {

void TThumbNailInfo::WriteTo(TWriter& writer) const {
  TStreamObject::WriteTo(writer);
  writer.WriteIntegerValue(Width);
  writer.WriteIntegerValue(Height);
}

void TThumbNailInfo::ReadFrom(TReader& reader) {
  TStreamObject::ReadFrom(reader);
  Width = reader.ReadIntegerValue();
  Height = reader.ReadIntegerValue();
}

}  // namespace glimmerand
