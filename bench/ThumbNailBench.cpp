// Making thumbnails of a picture corpus, and updating thumbnails that are
// all current.
//
//   bench_thumbnails CORPUS WORK [SET...]
//
// CORPUS holds one directory per set of pictures (jpg, bmp, rle, dib, gif,
// tga, pcx, jif); the sets given, or all of them, are measured.  For each set
// and each thumbnail size (40 x 40 and 140 x 140) an album under WORK gets
// every picture of the set, then one timed step runs CreateThumbNails with a
// status window followed by SaveThumbNails, so that the run ends with the
// JPEG files of the thumbnail directory.  Last, UpdateThumbNails runs over
// the JPEG album whose thumbnails are all current, repeated until a second
// has passed.  For the JPEG set, SaveThumbNails and LoadThumbNails are timed
// on their own too, and after each set the peak resident memory so far is
// printed.
//
// One line per measurement, "name photos seconds rate", for the script that
// sets these figures beside those of other programs.
#include "AlbumUnit.h"
#include "Forms.h"
#include "SysUtils.h"
#include "statuswindowunit.h"

#include <QDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace glimmerand;

namespace {

std::vector<std::string> PicturesOf(const std::string& dir) {
  QDir d(QString::fromStdString(dir));
  std::vector<std::string> files;
  for (const QString& name : d.entryList(QDir::Files, QDir::Name))
    files.push_back(dir + "/" + name.toStdString());
  return files;
}

std::unique_ptr<TAlbum> AlbumOf(const std::string& fileName,
                                const std::vector<std::string>& pictures, int size) {
  auto album = std::make_unique<TAlbum>(fileName);
  TPhotoList& list = album->GetPhotos();
  for (const std::string& path : pictures) {
    auto photo = std::make_unique<TPhoto>();
    photo->SetID(list.NewID());
    photo->SetName(path);
    list.Add(photo.release());
  }
  album->SetThumbNailWidth(size);
  album->SetThumbNailHeight(size);
  return album;
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Line(const std::string& name, int photos, double seconds) {
  std::printf("%-24s %6d %9.3f %9.1f\n", name.c_str(), photos, seconds, photos / seconds);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_thumbnails CORPUS WORK [SET...]\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  TApplication app(argc, argv);
  const std::string corpus = argv[1];
  const std::string work = argv[2];
  std::vector<std::string> sets;
  for (int i = 3; i < argc; ++i) sets.push_back(argv[i]);
  if (sets.empty()) sets = {"jpg", "bmp", "rle", "dib", "gif", "tga", "pcx", "jif"};
  QDir().mkpath(QString::fromStdString(work));

  Tfm_StatusWindow status;
  for (const std::string& set : sets) {
    const std::vector<std::string> pictures = PicturesOf(corpus + "/" + set);
    if (pictures.empty()) {
      std::fprintf(stderr, "no pictures in %s/%s\n", corpus.c_str(), set.c_str());
      return 1;
    }
    for (int size : {40, 140}) {
      const std::string albumName = work + "/" + set + "_" + std::to_string(size) + ".qal";
      auto album = AlbumOf(albumName, pictures, size);
      std::string thumbDir;
      const auto start = std::chrono::steady_clock::now();
      album->CreateThumbNails(&status);
      album->SaveThumbNails(thumbDir);
      const double seconds = Since(start);
      if (album->CountThumbNails() != static_cast<int>(pictures.size())) {
        std::fprintf(stderr, "%s: %d of %zu thumbnails made\n", albumName.c_str(),
                     album->CountThumbNails(), pictures.size());
        return 1;
      }
      Line("make " + set + " " + std::to_string(size), static_cast<int>(pictures.size()), seconds);

      if (set == "jpg") {
        const auto saveStart = std::chrono::steady_clock::now();
        album->SaveThumbNails(thumbDir);
        Line("save jpg " + std::to_string(size), static_cast<int>(pictures.size()),
             Since(saveStart));
        album->RemoveThumbNails();
        bool found = false;
        TThumbNailInfo saved;
        const auto loadStart = std::chrono::steady_clock::now();
        album->LoadThumbNails(found, saved, thumbDir);
        const double loadSeconds = Since(loadStart);
        if (!found || album->CountThumbNails() != static_cast<int>(pictures.size())) {
          std::fprintf(stderr, "%s: %d of %zu thumbnails loaded\n", albumName.c_str(),
                       album->CountThumbNails(), pictures.size());
          return 1;
        }
        Line("load jpg " + std::to_string(size), static_cast<int>(pictures.size()), loadSeconds);
      }

      if (set == "jpg" && size == 140) {
        // Every thumbnail is current now: an update decodes nothing.
        int photos = 0;
        const auto updateStart = std::chrono::steady_clock::now();
        do {
          album->UpdateThumbNails(&status);
          photos += static_cast<int>(pictures.size());
        } while (Since(updateStart) < 1.0);
        const double updateSeconds = Since(updateStart);
        if (album->CountThumbNails() != static_cast<int>(pictures.size())) return 1;
        Line("update jpg 140 current", photos, updateSeconds);
      }
    }
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory after %-6s %6ld MB\n", set.c_str(), usage.ru_maxrss / 1024);
  }
  return 0;
}
