#include "ThumbNailUnit.h"

#include "ThumbNailImageUnit.h"

#include <stdexcept>

namespace glimmerand {

TThumbNail::TThumbNail() = default;

TThumbNail::~TThumbNail() { FreeImage(); }

void TThumbNail::WriteTo(TWriter& writer) const {
  TEntity::WriteTo(writer);
  writer.WriteIntegerValue(FileSize);
  writer.WriteStringValue(DateStamp);
}

void TThumbNail::ReadFrom(TReader& reader) {
  TEntity::ReadFrom(reader);
  FileSize = reader.ReadIntegerValue();
  DateStamp = reader.ReadStringValue();
}

void TThumbNail::FreeImage() {
  if (!Image) return;
  Image->setParent(nullptr);
  Image.reset();
}

// PLACEHOLDER: the picture operations come with the picture loader.
void TThumbNail::CreateFromPhoto(const TThumbNailInfo&, const std::string&, char) {
  throw std::logic_error("TThumbNail::CreateFromPhoto not built yet");
}
bool TThumbNail::Update(const TThumbNailInfo&, const std::string&, char) {
  throw std::logic_error("TThumbNail::Update not built yet");
}
void TThumbNail::LoadFromJpeg(const TThumbNailInfo&, const std::string&) {
  throw std::logic_error("TThumbNail::LoadFromJpeg not built yet");
}
void TThumbNail::SaveToJpeg(const std::string&) {
  throw std::logic_error("TThumbNail::SaveToJpeg not built yet");
}

}  // namespace glimmerand
