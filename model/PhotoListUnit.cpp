#include "PhotoListUnit.h"

#include "Forms.h"
#include "StatusWindowLink.h"
#include "SysUtils.h"
#include "TextFiles.h"
#include "Jpeg.h"
#include "ThumbNailDecodeAhead.h"
#include "WorkAhead.h"

#include <QImage>

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace glimmerand {

std::string ThumbNailDirectory(const std::string& albumFileName) {
  return ChangeFileExt(albumFileName, "") + "_thumbnails";
}

std::string ThumbNailFileName(const std::string& dir, int index, const std::string& photoPath) {
  return dir + PathDelim + IntToStr(index) + "_" +
         ChangeFileExt(ExtractFileName(photoPath), ".jpg");
}

TPhotoList::~TPhotoList() {
  // The entries go with the list without a notification; each one gives up
  // its hold here, and the last hold on a photo frees it.
  for (TStreamObject* item : List()) {
    auto* photo = static_cast<TPhoto*>(item);
    if (photo && --photo->ListHolds == 0) delete photo;
  }
}

std::unique_ptr<TStreamObject> TPhotoList::CreateItem() const { return std::make_unique<TPhoto>(); }

void TPhotoList::FreeDeleted(TStreamObject* item) {
  auto* photo = static_cast<TPhoto*>(item);
  if (photo->ListHolds == 0) delete photo;
}

void TPhotoList::Notify(TStreamObject* item, TListNotification action) {
  auto* photo = static_cast<TPhoto*>(item);
  if (action == TListNotification::lnAdded) ++photo->ListHolds;
  else --photo->ListHolds;
}

int TPhotoList::CountThumbNails() const {
  int count = 0;
  for (TStreamObject* item : List())
    if (static_cast<TPhoto*>(item)->HasThumbNail()) ++count;
  return count;
}

void TPhotoList::RemoveThumbNails() {
  for (TStreamObject* item : List()) {
    auto* photo = static_cast<TPhoto*>(item);
    if (photo->HasThumbNail()) photo->RemoveThumbNail();
  }
}

void TPhotoList::CreateThumbNails(const TThumbNailInfo& info, char driveLetter,
                                  TStatusWindowLink* statusWindow) {
  RunThumbNails(false, info, driveLetter, statusWindow);
}

void TPhotoList::UpdateThumbNails(const TThumbNailInfo& info, char driveLetter,
                                  TStatusWindowLink* statusWindow) {
  RunThumbNails(true, info, driveLetter, statusWindow);
}

void TPhotoList::RunThumbNails(bool updating, const TThumbNailInfo& info, char driveLetter,
                               TStatusWindowLink* statusWindow) {
  // Without a window the run would walk its positions doing nothing.
  if (!statusWindow) return;
  TStatusWindowLink& status = *statusWindow;
  const int count = Count();
  auto showNumberToGo = [&status] {
    status.SetNumberToGoCaption(IntToStr(status.ProgressMax() - status.ProgressPosition()));
  };
  status.SetProgressMin(0);
  status.SetProgressMax(count);
  showNumberToGo();
  status.Show();
  // The pictures of the photos ahead are decoded on the workers meanwhile;
  // the run uses one only when it still fits the photo in hand.  The workers
  // start with the first picture to decode ahead: an update over current
  // thumbnails starts none.
  const int workers = ThumbNailWorkerCount();
  std::unique_ptr<TThumbNailDecodeAhead> ahead;
  int nextRequest = 0;
  auto requestAhead = [&] {
    for (; nextRequest < Count(); ++nextRequest) {
      TPhoto* photo = Photo(nextRequest);
      // An update may find the picture current: only one that must be made
      // anew whatever the file says is decoded ahead.
      if (updating && photo->GetThumbNail().HasImageOfSize(info)) continue;
      std::string located;
      if (!LocatePhotoFile(photo->GetName(), driveLetter, located)) continue;
      if (!ahead) ahead = std::make_unique<TThumbNailDecodeAhead>(workers);
      // The photos are asked for in order: the next waits for room.
      if (!ahead->Request(nextRequest, located, info.GetWidth(), info.GetHeight())) break;
    }
  };
  try {
    for (int i = 0; i < count; ++i) {
      // Once cancelled, the remaining positions are passed over untouched.
      if (status.IsCancelled()) {
        if (ahead) ahead->DropAll();
        continue;
      }
      // Commands handled at an earlier photo may have removed photos.
      if (i >= Count()) break;
      if (workers > 1) requestAhead();
      status.SetMessageCaption((updating ? "Updating thumbnail of " : "Creating thumbnail of ") +
                               Photo(i)->GetName() + ".");
      status.StepProgress();
      showNumberToGo();
      // Repaints the windows; a Cancel clicked meanwhile counts from the
      // next photo on.
      ProcessMessages();
      if (i >= Count()) break;
      TPhoto* photo = Photo(i);
      TDecodedAhead decoded;
      if (ahead)
        decoded = [&ahead, i](const std::string& fileName, int width, int height) {
          return ahead->Take(i, fileName, width, height);
        };
      if (updating) {
        photo->UpdateThumbNail(info, driveLetter, decoded);
      } else {
        // A photo whose picture cannot be made is passed over silently.
        try {
          photo->CreateThumbNail(info, driveLetter, decoded);
        } catch (...) {
        }
      }
    }
  } catch (...) {
    status.Hide();
    throw;
  }
  status.Hide();
}

void TPhotoList::SaveThumbNails(const TThumbNailInfo& info, const std::string& albumFileName,
                                std::string& thumbDir) {
  const std::string dir = ThumbNailDirectory(albumFileName);
  // A directory that cannot be made shows as an index that cannot be written.
  ForceDirectories(dir);
  thumbDir = dir;
  const int count = Count();
  {
    TTextFileWriter index(dir + PathDelim + ThumbNailIndexName);
    index.WriteLine(IntToStr(info.GetWidth()));
    index.WriteLine(IntToStr(info.GetHeight()));
    for (int i = 0; i < count; ++i)
      if (Photo(i)->HasThumbNail()) index.WriteLine(Photo(i)->GetName());
    index.Close();
  }
  const int workers = ThumbNailWorkerCount();
  // The JPEGs are encoded ahead on the workers and written here, in order, so
  // that an error stops the writing where it would stop without them.
  std::unique_ptr<TWorkAhead<std::string>> encoded;
  if (workers > 1) encoded = std::make_unique<TWorkAhead<std::string>>(workers);
  int nextRequest = 0;
  for (int i = 0; i < count; ++i) {
    for (; encoded && nextRequest < count && !encoded->Full(); ++nextRequest) {
      QImage pixels = Photo(nextRequest)->ThumbNail->PixelsToSave();
      if (!pixels.isNull())
        encoded->Request(nextRequest, [pixels = std::move(pixels)]() -> std::optional<std::string> {
          return EncodeJpeg(pixels);
        });
    }
    TPhoto* photo = Photo(i);
    if (!photo->HasThumbNail()) continue;
    const std::string fileName = ThumbNailFileName(dir, i, photo->GetName());
    if (std::optional<std::string> bytes = encoded ? encoded->Take(i) : std::nullopt)
      WriteJpegFile(ChangeFileExt(fileName, ".jpg"), *bytes);
    else photo->SaveThumbNail(fileName);
  }
}

namespace {

// The positions of the photos of each path, so that an index line finds its
// photos without a scan of the list: First gives a path's first position,
// Next[i] the following position of the same path (-1 after the last).
class TPathPositions {
public:
  explicit TPathPositions(const TPhotoList& photos)
      : Next(static_cast<std::size_t>(photos.Count()), -1) {
    First.reserve(Next.size());
    for (int i = photos.Count() - 1; i >= 0; --i) {
      auto [it, added] = First.try_emplace(photos.Photo(i)->GetName(), i);
      if (!added) {
        Next[static_cast<std::size_t>(i)] = it->second;
        it->second = i;
      }
    }
  }
  int FirstOf(std::string_view path) const {
    auto it = First.find(path);
    return it == First.end() ? -1 : it->second;
  }
  int NextOf(int position) const { return Next[static_cast<std::size_t>(position)]; }

private:
  std::unordered_map<std::string_view, int> First;
  std::vector<int> Next;
};

}  // namespace

void TPhotoList::LoadThumbNails(const std::string& albumFileName, bool& found, TThumbNailInfo& info,
                                std::string& thumbDir) {
  found = false;
  const std::string dir = ThumbNailDirectory(albumFileName);
  thumbDir = dir;
  if (!DirectoryExists(dir)) return;
  const std::string indexName = dir + PathDelim + ThumbNailIndexName;
  if (!FileExists(indexName)) return;
  TTextFileReader index(indexName);
  info.SetWidth(index.ReadIntegerLine());
  info.SetHeight(index.ReadIntegerLine());
  if (index.Eof()) return;
  // The photos do not change while the index is read.
  const TPathPositions positions(*this);
  // A line longer than every photo's path names none: it is passed over
  // without being kept.
  std::size_t longest = 0;
  for (int i = 0; i < Count(); ++i) longest = std::max(longest, Photo(i)->GetName().size());
  // The positions loaded so far: a line that names one again would only
  // decode the same file into the same picture.
  std::vector<bool> loaded(static_cast<std::size_t>(Count()), false);
  // What the lines give, in their order: the position whose JPEG a line
  // loads, and that JPEG.
  struct TLoad {
    int Position;
    std::string FileName;
  };
  std::vector<TLoad> loads;
  std::string line;
  while (!index.Eof()) {
    if (!index.ReadLine(line, longest)) continue;
    // The first photo of that path whose JPEG exists takes the line.
    for (int i = positions.FirstOf(line); i >= 0; i = positions.NextOf(i)) {
      std::string candidate = ThumbNailFileName(dir, i, line);
      if (FileExists(candidate)) {
        if (!loaded[static_cast<std::size_t>(i)]) loads.push_back({i, std::move(candidate)});
        loaded[static_cast<std::size_t>(i)] = true;
        break;
      }
    }
  }
  // The JPEGs are decoded ahead on the workers and shown here, in order: an
  // error ends the loading where it would end without them.
  const int workers = ThumbNailWorkerCount();
  std::unique_ptr<TWorkAhead<QImage>> decoded;
  if (workers > 1 && loads.size() > 1) decoded = std::make_unique<TWorkAhead<QImage>>(workers, 4);
  std::size_t nextRequest = 0;
  for (std::size_t k = 0; k < loads.size(); ++k) {
    for (; decoded && nextRequest < loads.size() && !decoded->Full(); ++nextRequest)
      decoded->Request(static_cast<int>(nextRequest),
                       [fileName = loads[nextRequest].FileName]() -> std::optional<QImage> {
                         return TThumbNail::DecodeJpeg(fileName);
                       });
    const TLoad& load = loads[k];
    TPhoto* photo = Photo(load.Position);
    if (std::optional<QImage> picture = decoded ? decoded->Take(static_cast<int>(k)) : std::nullopt)
      photo->ThumbNail->ShowDecodedJpeg(info, std::move(*picture));
    else photo->LoadThumbNail(info, load.FileName);
    // A line that names a loaded photo again finds it too, but can only
    // follow a load that succeeded.
    found = true;
  }
}

}  // namespace glimmerand
