// Hostile files against every reader: how long each keeps the reader busy
// and how much memory it makes the process take.
//
//   bench_bombs [directory]
//
// The files are made in the directory (a temporary one by default): JPEG
// files of a few kilobytes that claim huge pictures and hundreds of scans, a
// thumbnail index whose lines all name one such picture, run-length and
// sparse BMP files, sparse thumbnail indexes, links to /dev/zero and named
// pipes that a writer holds open.  Each is read in a process of its own,
// which is killed after 20 seconds; the line gives the time, the peak
// resident memory and what the reader made of the file.  Files under 1 MB
// should keep no reader busy for more than a second: such a line that takes
// longer is marked "OVER".
#include "AlbumUnit.h"
#include "BenchSupport.h"
#include "Forms.h"
#include "HostileSamples.h"
#include "ImageControl.h"
#include "IniFiles.h"
#include "Jpeg.h"
#include "PhotoListUnit.h"
#include "PhotoUnit.h"
#include "SysUtils.h"
#include "TextFiles.h"
#include "globprocunit.h"

#include <QImage>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace glimmerand;
using namespace glimmerand::bench;
using namespace glimmerand::test;

namespace {

std::string Work;

std::string File(const std::string& name) { return Work + "/" + name; }

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(2);
  }
}

void Link(const std::string& target, const std::string& path) {
  ::unlink(path.c_str());
  if (::symlink(target.c_str(), path.c_str()) != 0) std::exit(2);
}

void Fifo(const std::string& path) {
  ::unlink(path.c_str());
  if (::mkfifo(path.c_str(), 0644) != 0) std::exit(2);
}

// A writer that holds the pipe open and writes nothing, for as long as the
// measuring process lives.
int HoldPipe(const std::string& path) { return ::open(path.c_str(), O_RDWR | O_CLOEXEC); }

template <typename Action>
std::string Outcome(Action action) {
  try {
    return action();
  } catch (const Exception& e) {
    return "error: " + e.GetMessage();
  } catch (const std::exception& e) {
    return std::string("C++ exception: ") + e.what();
  }
}

std::string LoadPicture(const std::string& path) {
  return Outcome([&] {
    TImage image;
    LoadPictureFile(image, path);
    return "picture " + IntToStr(image.Picture().Width()) + " x " + IntToStr(image.Picture().Height());
  });
}

std::string LoadThumbNailPicture(const std::string& path) {
  return Outcome([&] {
    TImage image;
    LoadPictureFileToCover(image, path, 40, 40);
    return "picture " + IntToStr(image.Picture().Width()) + " x " + IntToStr(image.Picture().Height());
  });
}

std::string OpenAlbum(const std::string& path) {
  return Outcome([&] {
    auto album = TAlbum::CreateFromFile(path);
    return "album of " + IntToStr(album->GetPhotos().Count()) + " photos";
  });
}

std::string ReadSetting(const std::string& path) {
  return Outcome([&] { return "value \"" + TIniFile(path).ReadString("SlideShow", "ShowWhat", "default") + "\""; });
}

// The thumbnail directory of the album "index.qal": the index written by
// write and the JPEG of position 0.
int MakeIndex(const std::string& jpeg, const std::function<void(const std::string&)>& write) {
  const std::string dir = File("index_thumbnails");
  ::mkdir(dir.c_str(), 0755);
  Write(dir + "/0_a.jpg", jpeg);
  const std::string index = dir + "/" + ThumbNailIndexName;
  ::unlink(index.c_str());
  write(index);
  return 0;
}

// The index loaded into a list of one photo, "/pictures/a.jpg".
std::string LoadIndex() {
  return Outcome([&] {
    TPhotoList photos;
    auto photo = std::make_unique<TPhoto>();
    photo->SetID(photos.NewID());
    photo->SetName("/pictures/a.jpg");
    photos.Add(photo.release());
    bool found = false;
    TThumbNailInfo info;
    std::string thumbDir;
    photos.LoadThumbNails(File("index.qal"), found, info, thumbDir);
    return std::string(found ? "loaded" : "nothing loaded") + ", size " + IntToStr(info.GetWidth()) + " x " +
           IntToStr(info.GetHeight());
  });
}

struct Bomb {
  std::string Name;
  std::string Path;  // the hostile file, for its size
  std::function<int()> Setup;  // in the measuring process, before the clock starts
  std::function<std::string()> Read;
};

void Run(const Bomb& bomb) {
  Measure m{};
  const bool ended = RunInChild(bomb.Setup, [&](int) { return bomb.Read(); }, m, 20);
  struct stat st {};
  const bool exists = ::stat(bomb.Path.c_str(), &st) == 0;
  const bool small = exists && S_ISREG(st.st_mode) && st.st_size < (1 << 20);
  const std::string size = !exists ? "-" : S_ISREG(st.st_mode) ? IntToStr(st.st_size) : "not a file";
  if (!ended) {
    std::printf("%-52s %12s %9s %9s  %s\n", bomb.Name.c_str(), size.c_str(), "-", "-",
                "did not end within 20 s (killed) OVER");
    return;
  }
  std::printf("%-52s %12s %9.0f %9.1f  %s%s\n", bomb.Name.c_str(), size.c_str(), m.seconds * 1000,
              m.peakKiB / 1024.0, m.note, small && m.seconds > 1 ? "  OVER" : "");
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  TApplication app(argc, argv);
  Work = argc > 1 ? argv[1] : std::string();
  if (Work.empty()) {
    char pattern[] = "/tmp/bench_bombs.XXXXXX";
    if (!::mkdtemp(pattern)) return 2;
    Work = pattern;
  }
  ::mkdir(Work.c_str(), 0755);
  setenv("XDG_CONFIG_HOME", Work.c_str(), 1);

  const std::string scans499 = EmptyBlocksJpeg(5760, 5760, 499);
  const std::string refine499 = EmptyBlocksJpeg(5760, 5760, 499, true);
  Write(File("scans-4096.jpg"), EmptyBlocksJpeg(4096, 4096, 499));
  Write(File("refine-4096.jpg"), EmptyBlocksJpeg(4096, 4096, 499, true));
  const std::string claims = EmptyBlocksJpeg(5760, 5760, 3);
  Write(File("scans.jpg"), scans499);
  Write(File("scans.jif"), scans499);
  Write(File("refine.jpg"), refine499);
  Write(File("few-scans-444.jpg"), EmptyBlocksJpeg(5760, 5760, 3));
  Write(File("rle-4096.bmp"), RleBmp(4096, 4096));
  Write(File("flat-444.jpg"), FlatProgressiveJpeg(5760, 5760));
  Write(File("flat-444.jif"), FlatProgressiveJpeg(4096, 4096));
  SparseBmp(File("sparse-1g.bmp"), 16384, 16383);
  Fifo(File("pipe.jpg"));
  Fifo(File("pipe.bmp"));
  Fifo(File("pipe.qal"));
  Fifo(File("pipe.Ini"));
  Link("/dev/zero", File("zero.qal"));
  Link("/dev/zero", File("zero.Ini"));

  auto none = [] { return 0; };
  const std::vector<Bomb> bombs = {
      {"JPEG 5760 x 5760, 499 scans", File("scans.jpg"), none, [] { return LoadPicture(File("scans.jpg")); }},
      {"  the same for a thumbnail", File("scans.jpg"), none,
       [] { return LoadThumbNailPicture(File("scans.jpg")); }},
      {"  the same as .jif (image library)", File("scans.jif"), none,
       [] { return LoadPicture(File("scans.jif")); }},
      {"JPEG 5760 x 5760, 499 scans, refinements", File("refine.jpg"), none,
       [] { return LoadPicture(File("refine.jpg")); }},
      {"JPEG 4096 x 4096, 499 scans", File("scans-4096.jpg"), none,
       [] { return LoadPicture(File("scans-4096.jpg")); }},
      {"JPEG 4096 x 4096, 499 scans, refinements", File("refine-4096.jpg"), none,
       [] { return LoadPicture(File("refine-4096.jpg")); }},
      {"JPEG 5760 x 5760, progressive 4:4:4, 3 scans", File("few-scans-444.jpg"), none,
       [] { return LoadPicture(File("few-scans-444.jpg")); }},
      {"JPEG 5760 x 5760, flat, progressive 4:4:4", File("flat-444.jpg"), none,
       [] { return LoadPicture(File("flat-444.jpg")); }},
      {"JIF 4096 x 4096, flat, progressive 4:4:4", File("flat-444.jif"), none,
       [] { return LoadPicture(File("flat-444.jif")); }},
      {"BMP 4096 x 4096, run-length", File("rle-4096.bmp"), none, [] { return LoadPicture(File("rle-4096.bmp")); }},
      {"BMP 16384 x 16383, 32-bit, sparse", File("sparse-1g.bmp"), none,
       [] { return LoadPicture(File("sparse-1g.bmp")); }},
      {"JPEG: a named pipe held open by a writer", File("pipe.jpg"), [] { return HoldPipe(File("pipe.jpg")); },
       [] { return LoadPicture(File("pipe.jpg")); }},
      {"BMP: a named pipe held open by a writer", File("pipe.bmp"), [] { return HoldPipe(File("pipe.bmp")); },
       [] { return LoadPicture(File("pipe.bmp")); }},
      {"album: a link to /dev/zero", File("zero.qal"), none, [] { return OpenAlbum(File("zero.qal")); }},
      {"album: a named pipe held open by a writer", File("pipe.qal"), [] { return HoldPipe(File("pipe.qal")); },
       [] { return OpenAlbum(File("pipe.qal")); }},
      {"settings: a link to /dev/zero", File("zero.Ini"), none, [] { return ReadSetting(File("zero.Ini")); }},
      {"settings: a named pipe", File("pipe.Ini"), none, [] { return ReadSetting(File("pipe.Ini")); }},
      {"thumbnail index: 200 lines over a 5760 x 5760 JPEG", File("index_thumbnails/thumbnails.qtc"),
       [&] {
         return MakeIndex(claims, [](const std::string& index) {
           std::string text = "40\r\n40\r\n";
           for (int i = 0; i < 200; ++i) text += "/pictures/a.jpg\r\n";
           Write(index, text);
         });
       },
       LoadIndex},
      {"thumbnail index: a link to /dev/zero", File("index_thumbnails/thumbnails.qtc"),
       [&] { return MakeIndex(claims, [](const std::string& index) { Link("/dev/zero", index); }); }, LoadIndex},
      {"thumbnail index: 1 GB, sparse", File("index_thumbnails/thumbnails.qtc"),
       [&] {
         return MakeIndex(claims, [](const std::string& index) { SparseFile(index, "", std::int64_t{1} << 30); });
       },
       LoadIndex},
      {"thumbnail index: 1 GB, sparse after its size", File("index_thumbnails/thumbnails.qtc"),
       [&] {
         return MakeIndex(claims,
                          [](const std::string& index) { SparseFile(index, "40\r\n40\r\n", std::int64_t{1} << 30); });
       },
       LoadIndex},
  };
  std::printf("%-52s %12s %9s %9s  %s\n", "hostile file", "bytes", "ms", "peak MiB", "outcome");
  for (const Bomb& bomb : bombs) Run(bomb);
  if (argc <= 1) {
    const std::string command = "rm -rf '" + Work + "'";
    if (std::system(command.c_str()) != 0) return 1;
  }
  return 0;
}
