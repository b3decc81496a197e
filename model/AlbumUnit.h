// The album: its file's path, description, object and event vocabularies,
// photos and thumbnail size, and the album file that holds them.
//
// The album file is a sequence of values: Integer version (1), then what
// WriteTo writes.  The file is open only while Save or CreateFromFile runs,
// held without sharing.
#pragma once

#include "EntityListUnit.h"
#include "PhotoListUnit.h"
#include "StreamObjectUnit.h"
#include "ThumbNailInfoUnit.h"

#include <memory>
#include <string>
#include <vector>

namespace glimmerand {

class TAlbum : public TStreamObject {
public:
  // An empty album of version 1 for the file fileName; no file is touched.
  explicit TAlbum(const std::string& fileName);
  // Frees the vocabularies with their entries, the thumbnail size and the
  // photo list, which frees only the photos that no other photo list holds.
  ~TAlbum() override;

  // Reads the album file.  EFOpenError when it cannot be opened, EReadError
  // when it is not a whole album; the file is closed on every path.  A file
  // of another version gives an empty album of that version.
  static std::unique_ptr<TAlbum> CreateFromFile(const std::string& fileName);

  // Writes the album file as version 1.  The previous file is replaced only
  // once the new one is wholly on the disk; a save that fails leaves it as it
  // was and raises EFCreateError or EWriteError.
  void Save();

  void WriteTo(TWriter& writer) const override;
  void ReadFrom(TReader& reader) override;

  // Paths of the photos that carry the object (or have the event) of that
  // name, appended to names; true when there is at least one.
  virtual bool FindPhotosWithObject(const std::string& objectName,
                                    std::vector<std::string>& names) const;
  virtual bool FindPhotosWithEvent(const std::string& eventName,
                                   std::vector<std::string>& names) const;
  // Empty description, vocabularies and photo list, 40 x 40, version 1.
  virtual void InitContents();

  int GetVersion() const { return Version; }
  bool IsCurrentVersion() const { return Version == 1; }

  const std::string& GetFileName() const { return FileName; }
  const std::string& GetDescription() const { return Description; }
  void SetDescription(const std::string& value) { Description = value; }
  TEntityList& GetObjects() const { return *Objects; }
  TEntityList& GetEvents() const { return *Events; }
  TPhotoList& GetPhotos() const { return *Photos; }

  // The first character of the file name; a blank when there is none.
  char GetDriveLetter() const;
  // The drive-letter fallback with this album's drive letter (see
  // LocatePhotoFile).
  bool LocatePhotoFile(const std::string& path, std::string& found) const;

  std::string EventNameOfID(int id) const;
  int EventIDOfName(const std::string& name) const;
  std::string ObjectNameOfID(int id) const;
  int ObjectIDOfName(const std::string& name) const;

  // The import of another album's vocabularies and photos, called in this
  // order.  ImportObjects and ImportEvents add the source's entries that this
  // album lacks and renumber photos' IDs to this album's; AddPhotos takes
  // over (shares, does not copy) the photos whose path this album lacks.
  // An absent argument does nothing.
  void ImportObjects(const TEntityList* sourceObjects, TPhotoList* photos);
  void ImportEvents(const TEntityList* sourceEvents, TPhotoList* photos);
  void AddPhotos(TPhotoList* photos);

  int GetThumbNailWidth() const { return ThumbNailInfo->GetWidth(); }
  int GetThumbNailHeight() const { return ThumbNailInfo->GetHeight(); }
  void SetThumbNailWidth(int value) { ThumbNailInfo->SetWidth(value); }
  void SetThumbNailHeight(int value) { ThumbNailInfo->SetHeight(value); }

  // The photo list's thumbnail operations with this album's thumbnail size,
  // drive letter and file name.  LoadThumbNails stores the saved size into
  // the caller's info; the album's own size does not change.
  int CountThumbNails() const { return Photos->CountThumbNails(); }
  void CreateThumbNails(TStatusWindowLink* statusWindow) {
    Photos->CreateThumbNails(*ThumbNailInfo, GetDriveLetter(), statusWindow);
  }
  void UpdateThumbNails(TStatusWindowLink* statusWindow) {
    Photos->UpdateThumbNails(*ThumbNailInfo, GetDriveLetter(), statusWindow);
  }
  void RemoveThumbNails() { Photos->RemoveThumbNails(); }
  void SaveThumbNails(std::string& thumbDir) {
    Photos->SaveThumbNails(*ThumbNailInfo, FileName, thumbDir);
  }
  void LoadThumbNails(bool& found, TThumbNailInfo& info, std::string& thumbDir) {
    Photos->LoadThumbNails(FileName, found, info, thumbDir);
  }

private:
  void FreeContents();

  std::string FileName;
  std::string Description;
  std::unique_ptr<TEntityList> Objects;
  std::unique_ptr<TEntityList> Events;
  std::unique_ptr<TPhotoList> Photos;
  std::unique_ptr<TThumbNailInfo> ThumbNailInfo;
  int Version = 1;
};

}  // namespace glimmerand
