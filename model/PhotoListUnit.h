// The album's ordered list of photos: a vocabulary list whose items are
// photos, found, deleted and moved by path.
//
// Ownership: a photo may stand in several photo lists at once (an import
// hands an album's photos to another).  Each photo counts the entries of
// photo lists that refer to it.  Taking a photo out of a list (Delete, Put,
// Clear) never frees it: whoever takes it out frees it or hands it on, and
// DeleteName frees it as every vocabulary does, unless another photo list
// still holds it: then it lives on with that list, which would otherwise be
// left holding a freed photo.  Destroying a list frees the
// photos that no other photo list still refers to, so a photo taken over by
// another list stays alive with that list.
#pragma once

#include "EntityListUnit.h"
#include "PhotoUnit.h"
#include "ThumbNailInfoUnit.h"

#include <string>

namespace glimmerand {

class TStatusWindowLink;

// The thumbnail directory of an album file: its path without the extension
// (from the last "." of the last component on), then "_thumbnails"; no
// trailing delimiter.
std::string ThumbNailDirectory(const std::string& albumFileName);
// The index of the thumbnail directory.
inline constexpr const char* ThumbNailIndexName = "thumbnails.qtc";
// The saved thumbnail of the photo at position index with path photoPath:
// dir/<index>_<photo file's name with the extension ".jpg">.
std::string ThumbNailFileName(const std::string& dir, int index, const std::string& photoPath);

class TPhotoList : public TEntityList {
public:
  TPhotoList() = default;
  ~TPhotoList() override;

  // A new TPhoto.
  std::unique_ptr<TStreamObject> CreateItem() const override;

  TPhoto* Photo(int index) const { return static_cast<TPhoto*>(Get(index)); }

  // ---- The thumbnails of all photos --------------------------------------
  // The photos whose thumbnail has a picture.
  virtual int CountThumbNails() const;
  // A new picture for every photo, in a run that shows its progress in the
  // status window and stops making pictures once that window is cancelled.
  // Without a status window nothing is made.  Pending messages are processed
  // once per photo; a photo's failure leaves it as it is and the run goes on.
  // The photos are taken from the list afresh after the messages, and the
  // run ends when the list has become shorter than the position in hand.
  virtual void CreateThumbNails(const TThumbNailInfo& info, char driveLetter,
                                TStatusWindowLink* statusWindow);
  // The same run re-making only the pictures that are missing or out of
  // date; an error of one photo ends the run and goes to the caller.  The
  // status window is hidden at the end of both runs, on every path.
  virtual void UpdateThumbNails(const TThumbNailInfo& info, char driveLetter,
                                TStatusWindowLink* statusWindow);
  // Frees every picture; the recorded sizes and stamps stay.
  virtual void RemoveThumbNails();
  // Writes the thumbnail directory of the album file: the index (width,
  // height and the path of each photo with a picture, CR LF lines) and one
  // JPEG per picture.  thumbDir receives the directory.  Files of earlier
  // saves stay.  Errors go to the caller; the index is closed on every path.
  virtual void SaveThumbNails(const TThumbNailInfo& info, const std::string& albumFileName,
                              std::string& thumbDir);
  // Reads the thumbnail directory of the album file: the index's width and
  // height go into info, and each line's path gives its picture to the first
  // photo of that path whose JPEG (under the photo's position) exists.  found
  // tells whether a picture was loaded; thumbDir receives the directory.  No
  // directory or no index loads nothing and raises nothing; a width or height
  // that is no number raises "Invalid numeric input" (EInOutError) and a
  // JPEG that cannot be decoded its error, with the pictures loaded so far
  // kept.  The index is closed on every path.
  virtual void LoadThumbNails(const std::string& albumFileName, bool& found, TThumbNailInfo& info,
                              std::string& thumbDir);

protected:
  void Notify(TStreamObject* item, TListNotification action) override;
  // A photo that another photo list still holds stays alive with that list.
  void FreeDeleted(TStreamObject* item) override;

private:
  void RunThumbNails(bool updating, const TThumbNailInfo& info, char driveLetter,
                     TStatusWindowLink* statusWindow);
};

}  // namespace glimmerand
