// Time of a search and of reading a thumbnail index over large albums.
//
//   bench_search [directory]
//
// For 10,000 and 100,000 photos (50 objects, 10 events, 10 years and
// descriptions of a few kinds) it times:
// - a search with two objects, two events, a year and two words, which finds
//   about one photo in fifty; every photo's file exists (empty files made in
//   the directory, once);
// - the same search over an album whose photos all match and whose files do
//   not exist, so that each found photo costs every fallback of the file look-up;
// - apart from each search, the matching alone (every photo against the same
//   conditions, nothing looked up) and the file look-ups alone, as the search
//   makes them for the photos it finds; each is timed on its own (best of
//   five), so the parts need not add up to the whole;
// - the reading of a thumbnail index that lists every photo (each line is
//   matched against the album's paths; no JPEG exists).
// Linear work shows as a ratio near 10 between the two sizes.
#include "AlbumUnit.h"
#include "SearchEngineUnit.h"
#include "StreamIntListUnit.h"
#include "globprocunit.h"
#include "SysUtils.h"
#include "TextFiles.h"

#include <QCoreApplication>
#include <QDir>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace glimmerand;

namespace {

constexpr int kObjects = 50;
constexpr int kEvents = 10;
constexpr int kYears = 10;

const char* const kDescriptions[] = {
    "A dog on the beach near the old harbour",  "The children building a castle of sand",
    "Our dog asleep in the garden after lunch", "Sunset over the beach with the boats coming in",
    "Grandmother and the cake on her birthday",
};

std::unique_ptr<TAlbum> BuildAlbum(const std::string& fileName, const std::string& photoDir,
                                   int photos, bool varied) {
  auto album = std::make_unique<TAlbum>(fileName);
  for (int i = 0; i < kObjects; ++i) album->GetObjects().AddName("Object " + std::to_string(i));
  for (int i = 0; i < kEvents; ++i) album->GetEvents().AddName("Event " + std::to_string(i));
  TPhotoList& list = album->GetPhotos();
  list.Capacity(photos);
  for (int i = 0; i < photos; ++i) {
    auto photo = std::make_unique<TPhoto>();
    photo->SetID(list.NewID());
    photo->SetName(photoDir + "/img_" + std::to_string(i) + ".jpg");
    auto object = [&](int n) { return album->ObjectIDOfName("Object " + std::to_string(n)); };
    auto event = [&](int n) { return album->EventIDOfName("Event " + std::to_string(n)); };
    if (varied) {
      photo->SetYear(std::to_string(1994 + i % kYears));
      photo->SetDescription(kDescriptions[(i / 3) % 5]);
      photo->SetEventID(event(i % kEvents));
      for (int k = 0; k < 3; ++k)
        photo->GetObjectIDs().AddValue(object((i * 7 + k * 11) % kObjects));
    } else {
      photo->SetYear("1996");
      photo->SetDescription(kDescriptions[0]);
      photo->SetEventID(event(2));
      photo->GetObjectIDs().AddValue(object(4));
    }
    list.Add(photo.release());
  }
  return album;
}

// Empty files for the photos of BuildAlbum, made once.
void MakePhotoFiles(const std::string& photoDir, int photos) {
  QDir().mkpath(QString::fromStdString(photoDir));
  for (int i = 0; i < photos; ++i) {
    const std::string path = photoDir + "/img_" + std::to_string(i) + ".jpg";
    if (::access(path.c_str(), F_OK) == 0) continue;
    int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
  }
}

template <typename Step>
double Seconds(Step step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <typename Step>
double Best(int runs, Step step) {
  double best = 1e9;
  for (int r = 0; r < runs; ++r) best = std::min(best, Seconds(step));
  return best;
}

struct Figures {
  double Search = 0;
  double Matching = 0;
  double Checks = 0;
  std::size_t Found = 0;
};

// A list of IDs that frees its items.
class IDList : public TStreamIntList {
public:
  ~IDList() override { FreeItems(); }
};

// The search, and apart from it the file look-ups it makes for the photos it
// marked as found.
Figures TimeSearch(TAlbum& album) {
  Figures f;
  std::vector<std::string> results;
  f.Search = Best(5, [&] {
    results.clear();
    TSearchEngine().Search(album, {"Object 4", "Object 15"}, {"Event 2", "Event 5"}, "1996",
                           "beach dog", ObjectModeAny, sfAnd | sfYear | sfWords, results);
  });
  std::vector<const TPhoto*> found;
  for (TStreamObject* item : album.GetPhotos().List())
    if (static_cast<TPhoto*>(item)->GetFound()) found.push_back(static_cast<TPhoto*>(item));
  f.Found = found.size();

  // The matching alone, with the conditions as the search makes them.
  IDList objectIDs, eventIDs;
  for (const char* name : {"Object 4", "Object 15"}) objectIDs.AddValue(album.ObjectIDOfName(name));
  for (const char* name : {"Event 2", "Event 5"}) eventIDs.AddValue(album.EventIDOfName(name));
  const std::vector<std::string> words = ExtractWords("beach dog", 1);
  std::size_t matched = 0;
  const TSearchEngine engine;
  f.Matching = Best(5, [&] {
    matched = 0;
    for (TStreamObject* item : album.GetPhotos().List())
      if (engine.MatchPhoto(*static_cast<TPhoto*>(item), objectIDs, eventIDs, "1996", words,
                            ObjectModeAny, sfAnd | sfYear | sfWords))
        ++matched;
  });
  if (matched != found.size()) {
    std::fprintf(stderr, "the matching found %zu photos, the search %zu\n", matched, found.size());
    std::exit(1);
  }
  std::size_t located = 0;
  f.Checks = Best(5, [&] {
    located = 0;
    std::string path;
    for (const TPhoto* photo : found)
      if (TSearchEngine::LocateFoundPhoto(album, photo->GetName(), path)) ++located;
  });
  if (located != results.size()) {
    std::fprintf(stderr, "the look-ups found %zu files, the search %zu\n", located, results.size());
    std::exit(1);
  }
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::string dir = argc > 1 ? argv[1] : "/tmp";
  const int sizes[] = {10000, 100000};
  double mixed[2] = {}, all[2] = {}, load[2] = {};
  for (int k = 0; k < 2; ++k) {
    const std::string albumName = dir + "/bench_search_" + std::to_string(sizes[k]) + ".qal";
    const std::string photoDir = dir + "/search-photos";
    MakePhotoFiles(photoDir, sizes[k]);

    auto album = BuildAlbum(albumName, photoDir, sizes[k], true);
    const Figures m = TimeSearch(*album);
    mixed[k] = m.Search;
    std::printf(
        "%7d photos: search %7.1f ms; alone: matching %6.1f ms, file look-ups %7.1f ms (%zu "
        "found, files exist)\n",
        sizes[k], m.Search * 1000, m.Matching * 1000, m.Checks * 1000, m.Found);

    auto everyone = BuildAlbum(albumName, dir + "/no-such-photos", sizes[k], false);
    const Figures a = TimeSearch(*everyone);
    all[k] = a.Search;
    std::printf(
        "%7d photos: search %7.1f ms; alone: matching %6.1f ms, file look-ups %7.1f ms (%zu "
        "found, no file exists)\n",
        sizes[k], a.Search * 1000, a.Matching * 1000, a.Checks * 1000, a.Found);

    const std::string thumbDir = ThumbNailDirectory(albumName);
    ForceDirectories(thumbDir);
    {
      TTextFileWriter index(thumbDir + "/thumbnails.qtc");
      index.WriteLine("40");
      index.WriteLine("40");
      for (int i = 0; i < sizes[k]; ++i) index.WriteLine(album->GetPhotos().Photo(i)->GetName());
      index.Close();
    }
    bool found = false;
    TThumbNailInfo info;
    std::string out;
    load[k] = Seconds([&] { album->LoadThumbNails(found, info, out); });
    DeleteFile(thumbDir + "/thumbnails.qtc");
    ::rmdir(NativeFileName(thumbDir).c_str());
    std::printf("%7d photos: thumbnail index read %7.1f ms\n", sizes[k], load[k] * 1000);
  }
  std::printf("ratio 100,000 / 10,000: search %.1f and %.1f, index read %.1f\n",
              mixed[1] / mixed[0], all[1] / all[0], load[1] / load[0]);
  return 0;
}
