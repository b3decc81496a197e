#include "AlbumUnit.h"

#include "ReplacingFileStream.h"
#include "Streams.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace glimmerand {

namespace {

// Whether the entry that a vocabulary gives an ID is named name, asked once
// per distinct ID: the vocabulary does not change while a photo list is walked.
class TNameMatch {
public:
  TNameMatch(const TEntityList& vocabulary, const std::string& name)
      : Vocabulary(vocabulary), Name(name) {}
  bool operator()(int id) {
    auto [it, added] = Known.try_emplace(id, false);
    if (added) it->second = Vocabulary.NameOfID(id) == Name;
    return it->second;
  }

private:
  const TEntityList& Vocabulary;
  const std::string& Name;
  std::unordered_map<int, bool> Known;
};

// The ID that target gives the name that source gives oldID (target's first
// entry of that name; -1 when it has none), looked up once per distinct ID.
class TIDMap {
public:
  TIDMap(const TEntityList& source, const TEntityList& target) : Source(source), Target(target) {}
  int operator()(int oldID) {
    auto [it, added] = Known.try_emplace(oldID, -1);
    if (added) it->second = Target.IDOfName(Source.NameOfID(oldID));
    return it->second;
  }

private:
  const TEntityList& Source;
  const TEntityList& Target;
  std::unordered_map<int, int> Known;
};

// Adds to target, in source's order, each name of source that target lacks.
void AddMissingNames(const TEntityList& source, TEntityList& target) {
  const int count = source.Count();
  for (int i = 0; i < count; ++i) {
    std::string name = source.NameAt(i);
    if (target.IDOfName(name) == -1) target.AddName(name);
  }
}

}  // namespace

TAlbum::TAlbum(const std::string& fileName) : FileName(fileName) { InitContents(); }

TAlbum::~TAlbum() { FreeContents(); }

void TAlbum::FreeContents() {
  // Vocabulary entries belong to their album alone; photos may be shared
  // with other photo lists, which the photo list takes care of.
  if (Objects) Objects->FreeItems();
  if (Events) Events->FreeItems();
  Objects.reset();
  Events.reset();
  Photos.reset();
  ThumbNailInfo.reset();
}

void TAlbum::InitContents() {
  FreeContents();
  Description.clear();
  Objects = std::make_unique<TEntityList>();
  Events = std::make_unique<TEntityList>();
  Photos = std::make_unique<TPhotoList>();
  ThumbNailInfo = std::make_unique<TThumbNailInfo>();
  Version = 1;
}

std::unique_ptr<TAlbum> TAlbum::CreateFromFile(const std::string& fileName) {
  auto album = std::make_unique<TAlbum>(fileName);
  // Declared after the album, so the file is closed before a partly read
  // album is destroyed.
  TFileStream stream(fileName, TFileStream::fmOpenRead);
  TReader reader(stream);
  album->Version = reader.ReadIntegerValue();
  if (album->Version == 1) album->ReadFrom(reader);
  return album;
}

void TAlbum::Save() {
  TReplacingFileStream stream(FileName);
  {
    TWriter writer(stream);
    writer.WriteIntegerValue(1);
    WriteTo(writer);
    writer.FlushBuffer();
  }
  stream.Commit();
}

void TAlbum::WriteTo(TWriter& writer) const {
  TStreamObject::WriteTo(writer);
  writer.WriteStringValue(Description);
  Objects->WriteTo(writer);
  Events->WriteTo(writer);
  Photos->WriteTo(writer);
  ThumbNailInfo->WriteTo(writer);
}

void TAlbum::ReadFrom(TReader& reader) {
  TStreamObject::ReadFrom(reader);
  Description = reader.ReadStringValue();
  Objects->ReadFrom(reader);
  Events->ReadFrom(reader);
  Photos->ReadFrom(reader);
  ThumbNailInfo->ReadFrom(reader);
}

char TAlbum::GetDriveLetter() const { return FileName.empty() ? ' ' : FileName[0]; }

bool TAlbum::LocatePhotoFile(const std::string& path, std::string& found) const {
  return glimmerand::LocatePhotoFile(path, GetDriveLetter(), found);
}

std::string TAlbum::EventNameOfID(int id) const { return Events->NameOfID(id); }
int TAlbum::EventIDOfName(const std::string& name) const { return Events->IDOfName(name); }
std::string TAlbum::ObjectNameOfID(int id) const { return Objects->NameOfID(id); }
int TAlbum::ObjectIDOfName(const std::string& name) const { return Objects->IDOfName(name); }

void TAlbum::ImportObjects(const TEntityList* sourceObjects, TPhotoList* photos) {
  if (!sourceObjects) return;
  AddMissingNames(*sourceObjects, *Objects);
  if (!photos) return;
  TIDMap map(*sourceObjects, *Objects);
  for (TStreamObject* item : photos->List()) {
    TStreamIntList& ids = static_cast<TPhoto*>(item)->GetObjectIDs();
    for (TStreamObject* id : ids.List()) {
      auto* value = static_cast<TStreamInt*>(id);
      value->SetValue(map(value->GetValue()));
    }
  }
}

void TAlbum::ImportEvents(const TEntityList* sourceEvents, TPhotoList* photos) {
  if (!sourceEvents) return;
  AddMissingNames(*sourceEvents, *Events);
  if (!photos) return;
  TIDMap map(*sourceEvents, *Events);
  for (TStreamObject* item : photos->List()) {
    auto* photo = static_cast<TPhoto*>(item);
    photo->SetEventID(map(photo->GetEventID()));
  }
}

void TAlbum::AddPhotos(TPhotoList* photos) {
  if (!photos) return;
  // The paths present, so that each photo costs one look-up instead of a
  // scan of the album: a photo is appended exactly when IndexOfName would
  // find no photo of its path, counting those appended by this call.
  std::unordered_set<std::string_view> present;
  present.reserve(static_cast<std::size_t>(Photos->Count() + photos->Count()));
  for (TStreamObject* item : Photos->List()) present.insert(static_cast<TPhoto*>(item)->GetName());
  const int count = photos->Count();
  for (int i = 0; i < count; ++i) {
    TPhoto* photo = photos->Photo(i);
    if (present.insert(photo->GetName()).second) Photos->Add(photo);
  }
}

bool TAlbum::FindPhotosWithObject(const std::string& objectName,
                                  std::vector<std::string>& names) const {
  bool result = false;
  TNameMatch matches(*Objects, objectName);
  for (TStreamObject* item : Photos->List()) {
    auto* photo = static_cast<TPhoto*>(item);
    for (TStreamObject* id : photo->GetObjectIDs().List()) {
      if (matches(static_cast<TStreamInt*>(id)->GetValue())) {
        result = true;
        names.push_back(photo->GetName());
      }
    }
  }
  return result;
}

bool TAlbum::FindPhotosWithEvent(const std::string& eventName,
                                 std::vector<std::string>& names) const {
  bool result = false;
  TNameMatch matches(*Events, eventName);
  for (TStreamObject* item : Photos->List()) {
    auto* photo = static_cast<TPhoto*>(item);
    if (matches(photo->GetEventID())) {
      result = true;
      names.push_back(photo->GetName());
    }
  }
  return result;
}

}  // namespace glimmerand
