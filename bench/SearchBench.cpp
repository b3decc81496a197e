// Time of a search and of reading a thumbnail index over large albums.
//
//   bench_search [directory]
//
// For 10,000 and 100,000 photos it times a search that finds every photo by
// its year and words (each found photo's file is looked for), and the reading
// of a thumbnail index that lists every photo (each line is matched against
// the album's paths; no JPEG exists).  Linear work shows as a ratio near 10
// between the two sizes.
#include "AlbumUnit.h"
#include "SearchEngineUnit.h"
#include "SysUtils.h"
#include "TextFiles.h"

#include <QCoreApplication>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace glimmerand;

namespace {

std::unique_ptr<TAlbum> BuildAlbum(const std::string& fileName, int photos) {
  auto album = std::make_unique<TAlbum>(fileName);
  album->GetObjects().AddName("Sea");
  album->GetEvents().AddName("Holiday");
  TPhotoList& list = album->GetPhotos();
  list.Capacity(photos);
  for (int i = 0; i < photos; ++i) {
    auto photo = std::make_unique<TPhoto>();
    photo->SetID(list.NewID());
    photo->SetName("/home/user/pictures/2003/summer holiday/img_" + std::to_string(i) + ".jpg");
    photo->SetYear("2003");
    photo->SetDescription("A dog on the beach near the old harbour");
    photo->GetObjectIDs().AddValue(0);
    photo->SetEventID(0);
    list.Add(photo.release());
  }
  return album;
}

template <typename Step>
double Seconds(Step step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::string dir = argc > 1 ? argv[1] : "/tmp";
  const int sizes[] = {10000, 100000};
  double search[2] = {}, load[2] = {};
  for (int k = 0; k < 2; ++k) {
    const std::string albumName = dir + "/bench_search_" + std::to_string(sizes[k]) + ".qal";
    auto album = BuildAlbum(albumName, sizes[k]);
    std::vector<std::string> results;
    search[k] = Seconds([&] {
      TSearchEngine().Search(*album, {"Sea"}, {"Holiday"}, "2003", "beach dog", ObjectModeAny,
                             sfAnd | sfYear | sfWords, results);
    });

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
    std::printf("%7d photos: search %.3f s, index read %.3f s\n", sizes[k], search[k], load[k]);
  }
  std::printf("ratio 100,000 / 10,000: search %.1f, index read %.1f\n", search[1] / search[0], load[1] / load[0]);
  return 0;
}
