/*
 * Keeps a photo's own data and hands its picture work to the thumbnail it owns, giving it the
 * photo's path as the source. Saving and loading pass through the same fields in one fixed order,
 * after the base part. The free functions at the end find a photo's file, first at the stored
 * path, then under another drive letter.
 */
#include "PhotoUnit.h"

#include "SysUtils.h"

namespace glimmerand {

TPhoto::TPhoto()
    : ObjectIDs(std::make_unique<TStreamIntList>()), ThumbNail(std::make_unique<TThumbNail>()) {}

// The list does not free its entries with itself, so they are freed here while it still exists.
TPhoto::~TPhoto() { ObjectIDs->FreeItems(); }

void TPhoto::WriteTo(TWriter& writer) const {
  TEntity::WriteTo(writer);
  writer.WriteStringValue(Description);
  writer.WriteStringValue(Year);
  writer.WriteIntegerValue(EventID);
  ObjectIDs->WriteTo(writer);
  ThumbNail->WriteTo(writer);
}

// Must read in the order WriteTo writes; a field moved in only one of them would misread the
// values after it.
void TPhoto::ReadFrom(TReader& reader) {
  TEntity::ReadFrom(reader);
  Description = reader.ReadStringValue();
  Year = reader.ReadStringValue();
  EventID = reader.ReadIntegerValue();
  ObjectIDs->ReadFrom(reader);
  ThumbNail->ReadFrom(reader);
}

std::unique_ptr<TPhoto> TPhoto::Clone() const {
  auto clone = std::make_unique<TPhoto>();
  CopyTo(*clone);
  return clone;
}

void TPhoto::CopyTo(TPhoto& dest) const {
  AssignTo(dest);
  dest.Description = Description;
  dest.Year = Year;
  dest.EventID = EventID;
  // AddValues appends: copying ID 3 into a photo that has 1 and 2 leaves 1, 2, 3. Clone gets an
  // equal list because its new photo starts with none.
  dest.ObjectIDs->AddValues(*ObjectIDs);
}

void TPhoto::SaveThumbNail(const std::string& fileName) { ThumbNail->SaveToJpeg(fileName); }

void TPhoto::LoadThumbNail(const TThumbNailInfo& info, const std::string& fileName) {
  ThumbNail->LoadFromJpeg(info, fileName);
}

bool TPhoto::HasThumbNail() const { return ThumbNail->HasImage(); }

void TPhoto::CreateThumbNail(const TThumbNailInfo& info, char driveLetter,
                             const TDecodedAhead& decoded) {
  ThumbNail->CreateFromPhoto(info, Name, driveLetter, decoded);
}

TThumbNailImage* TPhoto::GetThumbNailImage() const { return ThumbNail->GetImage(); }

void TPhoto::RemoveThumbNail() { ThumbNail->RemoveImage(); }

void TPhoto::UpdateThumbNail(const TThumbNailInfo& info, char driveLetter,
                             const TDecodedAhead& decoded) {
  ThumbNail->Update(info, Name, driveLetter, decoded);
}

std::string DriveLetterPath(const std::string& path, char driveLetter) {
  if (path.empty()) return path;
  std::string fallback = path;
  // With E, D:\a.jpg becomes E:\a.jpg; the empty check above keeps index 0 valid.
  fallback[0] = driveLetter;
  return fallback;
}

bool LocatePhotoFile(const std::string& path, char driveLetter, std::string& found) {
  if (path.empty()) return false;
  if (FileExists(path)) {
    found = path;
    return true;
  }
  return LocateByDriveLetter(path, driveLetter, found);
}

bool LocateByDriveLetter(const std::string& path, char driveLetter, std::string& found) {
  // A blank stands for "no drive": the album has no file name.
  if (path.empty() || driveLetter == ' ') return false;
  std::string fallback = DriveLetterPath(path, driveLetter);
  // The same path (its first character is the drive letter) was looked for.
  if (fallback == path || !FileExists(fallback)) return false;
  found = fallback;
  return true;
}

}  // namespace glimmerand
