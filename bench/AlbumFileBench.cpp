// Time and peak memory of saving and opening large albums.
//
//   bench_album [runs] [directory]
//
// For 10,000 and 100,000 photos (a 60-character path, a 40-character
// description and three object IDs each) it builds an album, saves it and
// opens it again; it also imports into the album another one of as many
// photos, half of them new.  Each measurement runs in a process of its own, so that its
// peak memory is its own: the peak is the resident high-water mark of that
// process, reset just before the measured step, next to the resident size the
// step started from.
#include "AlbumUnit.h"
#include "LargeAlbum.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace glimmerand;
using glimmerand::bench::BuildAlbum;

namespace {

long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.compare(0, key.size(), key) == 0) return std::strtol(line.c_str() + key.size(), nullptr, 10);
  return -1;
}

// Lets the high-water mark start again from the present resident size.
void ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

struct Measure {
  double seconds;
  long startKiB;
  long peakKiB;
};

// Runs step in a child process: setup first, then the measured step.
template <typename Setup, typename Step>
Measure InChild(Setup setup, Step step) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) std::exit(2);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    auto state = setup();
    ResetPeak();
    Measure m{};
    m.startKiB = StatusKiB("VmRSS");
    auto begin = std::chrono::steady_clock::now();
    step(state);
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    m.peakKiB = StatusKiB("VmHWM");
    if (::write(pipeFds[1], &m, sizeof m) != sizeof m) ::_exit(3);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  Measure m{};
  bool ok = ::read(pipeFds[0], &m, sizeof m) == sizeof m;
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "a measurement failed\n");
    std::exit(1);
  }
  return m;
}

Measure Best(const std::vector<Measure>& runs) {
  Measure best = runs.front();
  for (const Measure& m : runs)
    if (m.seconds < best.seconds) best = m;
  return best;
}

void Report(const char* what, int photos, const std::vector<Measure>& runs) {
  Measure best = Best(runs);
  double sum = 0;
  for (const Measure& m : runs) sum += m.seconds;
  std::printf("%-6s %7d photos  best %8.1f ms  mean %8.1f ms  RSS at start %7.1f MiB  peak %7.1f MiB\n", what,
              photos, best.seconds * 1000, sum / runs.size() * 1000, best.startKiB / 1024.0, best.peakKiB / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  std::string dir = argc > 2 ? argv[2] : std::string();
  if (dir.empty()) {
    char pattern[] = "/tmp/bench_album.XXXXXX";
    if (!::mkdtemp(pattern)) return 2;
    dir = pattern;
  }
  for (int photos : {10000, 100000}) {
    const std::string fileName = dir + "/album_" + std::to_string(photos) + ".qal";
    std::vector<Measure> saves, opens, imports;
    for (int r = 0; r < runs; ++r)
      saves.push_back(InChild([&] { return BuildAlbum(fileName, photos); },
                              [](std::unique_ptr<TAlbum>& album) { album->Save(); }));
    for (int r = 0; r < runs; ++r)
      opens.push_back(InChild([] { return 0; }, [&](int) {
        std::unique_ptr<TAlbum> album = TAlbum::CreateFromFile(fileName);
        if (album->GetPhotos().Count() != photos) std::exit(4);
      }));
    // Importing an album of as many photos, half of whose paths are new.
    for (int r = 0; r < runs; ++r)
      imports.push_back(InChild(
          [&] { return std::make_pair(BuildAlbum(fileName, photos), BuildAlbum("other.qal", photos, photos / 2)); },
          [&](auto& albums) {
            albums.first->AddPhotos(&albums.second->GetPhotos());
            if (albums.first->GetPhotos().Count() != photos + photos / 2) std::exit(4);
          }));
    std::ifstream file(fileName, std::ios::binary | std::ios::ate);
    std::printf("album of %d photos: %.1f MiB on disk\n", photos, static_cast<double>(file.tellg()) / (1024 * 1024));
    Report("save", photos, saves);
    Report("open", photos, opens);
    Report("import", photos, imports);
    std::remove(fileName.c_str());
  }
  if (argc <= 2) ::rmdir(dir.c_str());
  return 0;
}
