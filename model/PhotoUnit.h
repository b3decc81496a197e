// One photo of an album, named by the path of its file, with what the user
// says about it and its thumbnail.
#pragma once

#include "EntityUnit.h"
#include "StreamIntListUnit.h"
#include "ThumbNailInfoUnit.h"
#include "ThumbNailUnit.h"

#include <memory>
#include <string>

namespace glimmerand {

class TThumbNailImage;

class TPhoto : public TEntity {
public:
  TPhoto();
  // Frees the object IDs and the thumbnail with its image control.
  ~TPhoto() override;

  // The entry part, Description, Year, EventID, the object IDs and the
  // thumbnail's saved part.  Object IDs read are appended to the list.
  void WriteTo(TWriter& writer) const override;
  void ReadFrom(TReader& reader) override;

  // A new photo with this one's entry part, description, year, event and
  // object IDs, a thumbnail of its own without picture, and Found false.
  std::unique_ptr<TPhoto> Clone() const;
  // Dest takes ID, Name, the selection mark, Description, Year and EventID;
  // this photo's object IDs are appended to Dest's.  Dest's thumbnail and
  // Found mark stay as they are.
  void CopyTo(TPhoto& dest) const;

  const std::string& GetDescription() const { return Description; }
  void SetDescription(const std::string& value) { Description = value; }
  const std::string& GetYear() const { return Year; }
  void SetYear(const std::string& value) { Year = value; }
  int GetEventID() const { return EventID; }
  void SetEventID(int value) { EventID = value; }
  // The photo's own list: callers add to it and change its values in place.
  TStreamIntList& GetObjectIDs() { return *ObjectIDs; }
  const TStreamIntList& GetObjectIDs() const { return *ObjectIDs; }
  bool GetFound() const { return Found; }
  void SetFound(bool value) { Found = value; }

  // The thumbnail's picture operations, passed on as they are.
  void SaveThumbNail(const std::string& fileName);
  void LoadThumbNail(const TThumbNailInfo& info, const std::string& fileName);
  bool HasThumbNail() const;
  void CreateThumbNail(const TThumbNailInfo& info, char driveLetter,
                       const TDecodedAhead& decoded = {});
  TThumbNailImage* GetThumbNailImage() const;
  const TThumbNail& GetThumbNail() const { return *ThumbNail; }
  // Frees the image control; the recorded file size and date stamp stay.
  void RemoveThumbNail();
  void UpdateThumbNail(const TThumbNailInfo& info, char driveLetter,
                       const TDecodedAhead& decoded = {});

private:
  friend class TPhotoList;

  std::string Description;
  std::string Year;
  int EventID = -1;  // -1: no event
  std::unique_ptr<TStreamIntList> ObjectIDs;
  std::unique_ptr<TThumbNail> ThumbNail;
  bool Found = false;  // set by the search; not saved
  int ListHolds = 0;   // how many entries of photo lists refer to this photo
};

// The drive-letter fallback that every user of a stored photo path applies.
// The path with its first character replaced by driveLetter; empty for an
// empty path.
std::string DriveLetterPath(const std::string& path, char driveLetter);
// Where the photo's file is: the stored path when a file exists there, else
// DriveLetterPath when a file exists there.  False (and found left alone)
// when the photo is missing, the path is empty, or driveLetter is the blank
// of an album without a file name and the stored path does not exist.
bool LocatePhotoFile(const std::string& path, char driveLetter, std::string& found);
// The second half of LocatePhotoFile, for a path already found missing:
// DriveLetterPath when a file exists there and it is another path.
bool LocateByDriveLetter(const std::string& path, char driveLetter, std::string& found);

}  // namespace glimmerand
