// The Albums tab with large albums, in the main window as the program makes
// it: opening an album of 20,000 photos from the recently used list until the
// window is painted with its lists filled, and importing an album of 20,000
// photos (half of them new) into one of 20,000.
//
//   bench_albums [runs]
//
// Needs a display (run it under xvfb-run).  The settings go to a directory
// of their own; every box is answered with its default button.
#include "Dialogs.h"
#include "Forms.h"
#include "LargeAlbum.h"
#include "ListControls.h"
#include "mainform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace glimmerand;

namespace {

constexpr int kPhotos = 20000;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void Report(const char* what, std::vector<double> times, double targetMs) {
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  std::printf("%-52s best %7.1f ms  median %7.1f ms  (target %.0f ms: %s)\n", what,
              times.front() * 1000, median * 1000, targetMs,
              median * 1000 < targetMs ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("glimmerand-bench-albums-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "config");
  ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  TApplication application(argc, argv);
  TMessageBoxRecorder boxes;  // the default answers: Yes to the import question

  const std::string first = (dir / "first.qal").string();
  const std::string second = (dir / "second.qal").string();
  const std::string other = (dir / "other.qal").string();
  bench::BuildAlbum(first, kPhotos)->Save();
  bench::BuildAlbum(second, kPhotos)->Save();
  bench::BuildAlbum(other, kPhotos, kPhotos / 2)->Save();

  int failures = 0;
  {
    Tfm_MainForm form(nullptr, std::vector<std::string>{});
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
      // The other album of the two each time, so that each click opens one.
      const std::string path = run % 2 ? first : second;
      form.AddRecentAlbum(path);
      form.lb_RecentlyUsedAlbums->SetItemIndex(0);
      const Clock::time_point start = Clock::now();
      form.pb_OpenAlbum->click();
      form.repaint();
      ProcessMessages();
      times.push_back(Seconds(start));
      if (form.lb_PhotosInAlbum->Count() != kPhotos || !boxes.Boxes.empty()) ++failures;
    }
    Report("open 20,000 photos from the recent list", times, 1000);
  }
  {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
      Tfm_MainForm form(nullptr, std::vector<std::string>{first});
      form.lb_SelectedImportAlbums->Add(other);
      boxes.Boxes.clear();
      const Clock::time_point start = Clock::now();
      form.pb_ImportSelectedAlbums->click();
      ProcessMessages();
      times.push_back(Seconds(start));
      if (form.lb_PhotosInAlbum->Count() != kPhotos + kPhotos / 2 || boxes.Boxes.size() != 2 ||
          boxes.Boxes.back().Text != "Number of imported albums is 1.")
        ++failures;
      form.Modified = false;
    }
    Report("import 20,000 photos (half new) into 20,000", times, 2000);
  }
  std::filesystem::remove_all(dir);
  if (failures) std::fprintf(stderr, "%d runs did not end as they should\n", failures);
  return failures ? 1 : 0;
}
