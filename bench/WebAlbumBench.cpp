// Time of generating the web album of a large collection.
//
//   bench_web [directory]
//
// For 5,000 and 20,000 photos in 4 albums that share a vocabulary of 500
// objects (3 objects a photo), 20 years, 50 events and a description of its
// own for every second photo, it writes the albums and empty photo files,
// then times one generation with every picture included unchanged.  The
// times of the two sizes show how the run grows: four times the photos
// should take about four times as long.
//
// The floor is the cost of writing the site's files once: every file the run
// made (index pages, photo pages, start pages), read back, is written again
// with the same bytes under a fresh directory of the same shape, each opened,
// written and closed as the generator does, in the order the run wrote them
// (by the time each was last changed, then by path).  The directories first
// get the files that stood there when the run started (the albums and the
// photos, in the order they were made), so that each page goes into a
// directory as full as the one the run wrote it into.  Before the run and
// before the floor, what earlier steps wrote is forced onto the disk, so
// that neither pays for the writing out of the other's files.
#include "AlbumUnit.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "Forms.h"
#include "HTMLGeneratorUnit.h"
#include "SysUtils.h"
#include "WebCollection.h"

#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace glimmerand;
using namespace glimmerand::bench;

namespace {

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

struct SiteFile {
  std::string Path;  // relative to the run's directory
  std::string Bytes;
  std::int64_t Changed;  // nanoseconds since the epoch
};

// The files under dir, in the order they were last changed, then by path:
// those the run wrote (".htm") or the others (the albums and the photos).
std::vector<SiteFile> FilesUnder(const QString& dir, bool written) {
  std::vector<SiteFile> files;
  QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (path.endsWith(QStringLiteral(".htm")) != written) continue;
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct stat st;
    if (::stat(path.toStdString().c_str(), &st) != 0) {
      std::perror(path.toStdString().c_str());
      std::exit(1);
    }
    files.push_back({QDir(dir).relativeFilePath(path).toStdString(), std::move(bytes),
                     st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec});
  }
  std::sort(files.begin(), files.end(), [](const SiteFile& a, const SiteFile& b) {
    return a.Changed != b.Changed ? a.Changed < b.Changed : a.Path < b.Path;
  });
  return files;
}

void Write(const SiteFile& f, const std::string& dir) {
  const int fd =
      ::open((dir + "/" + f.Path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 ||
      ::write(fd, f.Bytes.data(), f.Bytes.size()) != static_cast<ssize_t>(f.Bytes.size())) {
    std::perror(f.Path.c_str());
    std::exit(1);
  }
  ::close(fd);
}

// Forces what was written under dir onto the disk.
void Settle(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::syncfs(fd);
    ::close(fd);
  }
}

// Seconds to write the files once under dir, their directories made and the
// files that were there before them written first.
double WriteOnce(const std::vector<SiteFile>& before, const std::vector<SiteFile>& files,
                 const std::string& dir) {
  for (const auto* list : {&before, &files})
    for (const SiteFile& f : *list)
      QDir().mkpath(QString::fromStdString(dir + "/" + f.Path.substr(0, f.Path.rfind('/') + 1)));
  for (const SiteFile& f : before) Write(f, dir);
  Settle(dir);
  const auto start = std::chrono::steady_clock::now();
  for (const SiteFile& f : files) Write(f, dir);
  return Seconds(std::chrono::steady_clock::now() - start);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  TApplication app(argc, argv);
  TMessageBoxRecorder boxes;  // the notice about the index directory is answered at once

  std::vector<double> times;
  // Each size's files are removed at the end only: the file system passes
  // over the inodes freed in the last half minute or so when it makes new
  // files, so a removal just before would slow the next size's run.
  std::vector<std::unique_ptr<QTemporaryDir>> temps;
  for (int photos : {5000, 20000}) {
    temps.push_back(std::make_unique<QTemporaryDir>(argc > 1
                                                        ? QString(argv[1]) + "/bench_web-XXXXXX"
                                                        : QDir::tempPath() + "/bench_web-XXXXXX"));
    const QTemporaryDir& temp = *temps.back();
    const std::string dir = temp.path().toStdString();
    QDir().mkpath(temp.path() + "/web");
    WriteCollection(dir, photos);

    const std::vector<std::string> albums = CollectionAlbums(dir);
    TProgressBar bar;
    QLineEdit group, item, toDo, current, converting;
    THTMLGenerator generator;
    generator.SetOptions(albums, true, false, "", dir + "/web/", "index.htm", false, false, &bar,
                         &group, &item, &toDo, &current, &converting, false);
    Settle(dir);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> notFound = generator.Generate();
    const double seconds = Seconds(std::chrono::steady_clock::now() - start);
    times.push_back(seconds);

    const int pages = static_cast<int>(
        QDir(temp.path() + "/web/GL2003_IndexPages").entryList(QDir::Files).size());
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%6d photos: generate %7.2f s, %5d index pages, %zu not found, peak RSS %ld MB\n",
                photos, seconds, pages, notFound.size(), usage.ru_maxrss / 1024);

    const std::vector<SiteFile> files = FilesUnder(temp.path(), true);
    std::size_t bytes = 0;
    for (const SiteFile& f : files) bytes += f.Bytes.size();
    const double floor = WriteOnce(FilesUnder(temp.path(), false), files, dir + "/floor");
    std::printf(
        "%6d photos: writing the site's %zu files (%.1f MB) once %6.2f s; generate / "
        "that: %.2f (target at most 2.5)\n",
        photos, files.size(), bytes / 1e6, floor, seconds / floor);
  }
  std::printf("ratio 20,000 / 5,000 photos: %.2f (target at most 4.5)\n", times[1] / times[0]);
  return 0;
}
