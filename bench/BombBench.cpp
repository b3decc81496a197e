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
// memory that the read took (the resident high-water mark above what the
// process held when it began) and what the reader made of the file.  The
// earlier finds of the fuzz targets (tests/data/fuzz-regressions) are read
// too.  A file under 1 MB should keep no reader busy for more than a second
// nor make it take more than 256 MiB, and no read should take more than
// 1 GiB: a line beyond that is marked "OVER".
#include "BenchSupport.h"
#include "Forms.h"
#include "HostileReaders.h"
#include "HostileSamples.h"
#include "Jpeg.h"
#include "PhotoListUnit.h"
#include "SysUtils.h"

#include <QDir>
#include <QImage>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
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

std::string LoadIndex() { return LoadIndexOutcome(File("index.qal")); }

struct Bomb {
  std::string Name;
  std::string Path;            // the hostile file, for its size
  std::function<int()> Setup;  // in the measuring process, before the clock starts
  std::function<std::string()> Read;
};

bool AllWithin = true;

void Run(const Bomb& bomb) {
  Measure m{};
  const bool ended = RunInChild(
      bomb.Setup, [&](int) { return bomb.Read(); }, m, 20);
  struct stat st {};
  const bool exists = ::stat(bomb.Path.c_str(), &st) == 0;
  const bool small = exists && S_ISREG(st.st_mode) && st.st_size < (1 << 20);
  const std::string size = !exists               ? "-"
                           : S_ISREG(st.st_mode) ? IntToStr(st.st_size)
                                                 : "not a file";
  if (!ended) {
    AllWithin = false;
    std::printf("%-52s %12s %8s %8s  %s\n", bomb.Name.c_str(), size.c_str(), "-", "-",
                "did not end within 20 s (killed)  OVER");
    return;
  }
  // What the read took beyond what the process held when it began.
  const double tookMiB = (m.peakKiB - m.startKiB) / 1024.0;
  const bool over = (small && (m.seconds > 1 || tookMiB > 256)) || tookMiB > 1024;
  AllWithin = AllWithin && !over;
  std::printf("%-52s %12s %8.0f %8.1f  %s%s\n", bomb.Name.c_str(), size.c_str(), m.seconds * 1000,
              tookMiB, m.note, over ? "  OVER" : "");
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The earlier finds of the fuzz targets, read as their targets read them.
void AddFuzzFinds(std::vector<Bomb>& bombs, const std::string& smallJpeg) {
  static const char* const extensions[8] = {".bmp", ".dib", ".gif", ".jif",
                                            ".jpg", ".rle", ".tga", ".pcx"};
  const std::string root = GLIMMERAND_FUZZ_REGRESSIONS;
  for (const char* target : {"album", "inifile", "picture", "thumbnails"}) {
    QDir dir(QString::fromStdString(root + "/" + target));
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
      const std::string bytes = ReadWhole(root + "/" + target + "/" + name.toStdString());
      const std::string what = std::string(target) + " find " + name.toStdString();
      const std::string t = target;
      if (t == "picture" && !bytes.empty()) {
        const std::string path = File("find" + std::string(extensions[bytes[0] & 7]));
        const bool cover = (bytes[0] & 8) != 0;
        bombs.push_back({what, path,
                         [=] {
                           Write(path, bytes.substr(1));
                           return 0;
                         },
                         [=] { return LoadPictureOutcome(path, cover); }});
      } else if (t == "thumbnails") {
        bombs.push_back({what, File("index_thumbnails/thumbnails.qtc"),
                         [=] {
                           return MakeIndex(smallJpeg,
                                            [&](const std::string& index) { Write(index, bytes); });
                         },
                         LoadIndex});
      } else if (t == "album") {
        bombs.push_back({what, File("find.qal"),
                         [=] {
                           Write(File("find.qal"), bytes);
                           return 0;
                         },
                         [] { return OpenAlbumOutcome(File("find.qal")); }});
      } else if (t == "inifile") {
        bombs.push_back({what, File("find.Ini"),
                         [=] {
                           Write(File("find.Ini"), bytes);
                           return 0;
                         },
                         [] { return ReadSettingOutcome(File("find.Ini")); }});
      }
    }
  }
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
  const std::string smallJpeg = [] {
    const std::string path = File("small.jpg");
    QImage picture(50, 50, QImage::Format_RGB32);
    picture.fill(qRgb(200, 180, 120));
    EncodeJpegFile(picture, path);
    return ReadWhole(path);
  }();
  Write(File("scans.jpg"), scans499);
  Write(File("scans.jif"), scans499);
  Write(File("refine.jpg"), refine499);
  Write(File("few-scans-444.jpg"), EmptyBlocksJpeg(5760, 5760, 3));
  Write(File("rle-4096.bmp"), RleBmp(4096, 4096));
  Write(File("flat-4096.gif"), FlatGif(4096, 4096));
  Write(File("flat-444.jpg"), FlatProgressiveJpeg(5760, 5760));
  Write(File("flat-444.jif"), FlatProgressiveJpeg(4096, 4096));
  SparseBmp(File("sparse-1g.bmp"), 16384, 16383);
  SparseBmp(File("sparse-256m.bmp"), 8192, 8192);
  SparseBmp(File("sparse-64m.bmp"), 4096, 4096);
  Fifo(File("pipe.jpg"));
  Fifo(File("pipe.bmp"));
  Fifo(File("pipe.qal"));
  Fifo(File("pipe.Ini"));
  Link("/dev/zero", File("zero.qal"));
  Link("/dev/zero", File("zero.Ini"));

  auto none = [] { return 0; };
  std::vector<Bomb> bombs = {
      {"JPEG 5760 x 5760, 499 scans", File("scans.jpg"), none,
       [] { return LoadPictureOutcome(File("scans.jpg")); }},
      {"  the same for a thumbnail", File("scans.jpg"), none,
       [] { return LoadPictureOutcome(File("scans.jpg"), true); }},
      {"  the same as .jif (image library)", File("scans.jif"), none,
       [] { return LoadPictureOutcome(File("scans.jif")); }},
      {"JPEG 5760 x 5760, 499 scans, refinements", File("refine.jpg"), none,
       [] { return LoadPictureOutcome(File("refine.jpg")); }},
      {"JPEG 4096 x 4096, 499 scans", File("scans-4096.jpg"), none,
       [] { return LoadPictureOutcome(File("scans-4096.jpg")); }},
      {"JPEG 4096 x 4096, 499 scans, refinements", File("refine-4096.jpg"), none,
       [] { return LoadPictureOutcome(File("refine-4096.jpg")); }},
      {"JPEG 5760 x 5760, progressive 4:4:4, 3 scans", File("few-scans-444.jpg"), none,
       [] { return LoadPictureOutcome(File("few-scans-444.jpg")); }},
      {"JPEG 5760 x 5760, flat, progressive 4:4:4", File("flat-444.jpg"), none,
       [] { return LoadPictureOutcome(File("flat-444.jpg")); }},
      {"JIF 4096 x 4096, flat, progressive 4:4:4", File("flat-444.jif"), none,
       [] { return LoadPictureOutcome(File("flat-444.jif")); }},
      {"GIF 4096 x 4096, one colour", File("flat-4096.gif"), none,
       [] { return LoadPictureOutcome(File("flat-4096.gif")); }},
      {"BMP 4096 x 4096, run-length", File("rle-4096.bmp"), none,
       [] { return LoadPictureOutcome(File("rle-4096.bmp")); }},
      {"BMP 4096 x 4096, 32-bit, sparse", File("sparse-64m.bmp"), none,
       [] { return LoadPictureOutcome(File("sparse-64m.bmp")); }},
      {"BMP 8192 x 8192, 32-bit, sparse", File("sparse-256m.bmp"), none,
       [] { return LoadPictureOutcome(File("sparse-256m.bmp")); }},
      {"BMP 16384 x 16383, 32-bit, sparse", File("sparse-1g.bmp"), none,
       [] { return LoadPictureOutcome(File("sparse-1g.bmp")); }},
      {"JPEG: a named pipe held open by a writer", File("pipe.jpg"),
       [] { return HoldPipe(File("pipe.jpg")); },
       [] { return LoadPictureOutcome(File("pipe.jpg")); }},
      {"BMP: a named pipe held open by a writer", File("pipe.bmp"),
       [] { return HoldPipe(File("pipe.bmp")); },
       [] { return LoadPictureOutcome(File("pipe.bmp")); }},
      {"album: a link to /dev/zero", File("zero.qal"), none,
       [] { return OpenAlbumOutcome(File("zero.qal")); }},
      {"album: a named pipe held open by a writer", File("pipe.qal"),
       [] { return HoldPipe(File("pipe.qal")); },
       [] { return OpenAlbumOutcome(File("pipe.qal")); }},
      {"settings: a link to /dev/zero", File("zero.Ini"), none,
       [] { return ReadSettingOutcome(File("zero.Ini")); }},
      {"settings: a named pipe", File("pipe.Ini"), none,
       [] { return ReadSettingOutcome(File("pipe.Ini")); }},
      {"thumbnail index: 200 lines over a 5760 x 5760 JPEG",
       File("index_thumbnails/thumbnails.qtc"),
       [&] {
         return MakeIndex(claims, [](const std::string& index) {
           std::string text = "40\r\n40\r\n";
           for (int i = 0; i < 200; ++i) text += "/pictures/a.jpg\r\n";
           Write(index, text);
         });
       },
       LoadIndex},
      {"thumbnail index: a link to /dev/zero", File("index_thumbnails/thumbnails.qtc"),
       [&] {
         return MakeIndex(claims, [](const std::string& index) { Link("/dev/zero", index); });
       },
       LoadIndex},
      {"thumbnail index: 1 GB, sparse", File("index_thumbnails/thumbnails.qtc"),
       [&] {
         return MakeIndex(claims, [](const std::string& index) {
           SparseFile(index, "", std::int64_t{1} << 30);
         });
       },
       LoadIndex},
      {"thumbnail index: 1 GB, sparse after its size", File("index_thumbnails/thumbnails.qtc"),
       [&] {
         return MakeIndex(claims, [](const std::string& index) {
           SparseFile(index, "40\r\n40\r\n", std::int64_t{1} << 30);
         });
       },
       LoadIndex},
  };
  AddFuzzFinds(bombs, smallJpeg);
  std::printf("%-52s %12s %8s %8s  %s\n", "hostile file", "bytes", "ms", "MiB", "outcome");
  for (const Bomb& bomb : bombs) Run(bomb);
  std::printf("every read within its limits (files under 1 MB: 1 s and 256 MiB; all: 1 GiB): %s\n",
              AllWithin ? "yes" : "NO");
  if (argc <= 1) {
    const std::string command = "rm -rf '" + Work + "'";
    if (std::system(command.c_str()) != 0) return 1;
  }
  return 0;
}
