// Arranging many thumbnails in the thumbnail window.
//
//   bench_thumbnailwindow [COUNT [REPEATS]]
//
// An album of COUNT photos (20000 by default), each with a 40 x 40 thumbnail
// (a 50 x 50 picture) loaded from one saved thumbnail JPEG, in a shown
// thumbnail window.  Measured, each REPEATS times (5), the median:
// - the first arrangement of a new window, which takes every thumbnail into
//   its scroll box;
// - arranging again, with every thumbnail in place;
// - a resize of the window, which scrolls to the top and arranges;
// each on its own and with the pending events (painting) handled after it.
// Beside these, once each: removing every other thumbnail, and destroying a
// window that shows them all (it gives every thumbnail back to its photo).
//
// One line per measurement, "name count milliseconds", then the verdict
// against the target of 200 ms for arranging 20000 thumbnails.
#include "AlbumUnit.h"
#include "Forms.h"
#include "Jpeg.h"
#include "NoMainForm.h"
#include "ThumbNailWindowUnit.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace glimmerand;

namespace {

double Milliseconds(const std::function<void()>& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  return std::chrono::duration<double, std::milli>(elapsed).count();
}

// Handles the pending events, and those they post (the painting), until none
// are left.
void Settle() {
  for (int i = 0; i < 3; ++i) ProcessMessages();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void Report(const char* name, int count, const std::vector<double>& times) {
  std::printf("%-34s %6d %9.1f\n", name, count, Median(times));
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 20000;
  const int repeats = std::max(1, argc > 2 ? std::atoi(argv[2]) : 5);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QTemporaryDir work;
  setenv("XDG_CONFIG_HOME", work.path().toLocal8Bit().constData(), 1);
  TApplication app(argc, argv);

  const std::string jpeg = work.path().toStdString() + "/thumb.jpg";
  QImage picture(50, 50, QImage::Format_RGB32);
  picture.fill(QColor(120, 160, 200));
  EncodeJpegFile(picture, jpeg);
  TThumbNailInfo info;  // 40 x 40
  TAlbum album(work.path().toStdString() + "/Bench.qal");
  TPhotoList& photos = album.GetPhotos();
  for (int i = 0; i < count; ++i) {
    auto photo = std::make_unique<TPhoto>();
    photo->SetID(photos.NewID());
    photo->SetName("/photos/photo" + std::to_string(i) + ".jpg");
    photo->LoadThumbNail(info, jpeg);
    photos.Add(photo.release());
  }

  bench::NoMainForm mainForm;
  auto shown = [](Tfm_ThumbNailWindow& window) {
    window.show();
    if (QTest::qWaitForWindowExposed(&window)) return true;
    std::fprintf(stderr, "the window was not shown\n");
    return false;
  };
  std::vector<double> first, firstPainted, again, againPainted, resized, destroyed;
  for (int r = 0; r < repeats; ++r) {
    // A new window each time; the one before gave the thumbnails back.
    auto window = std::make_unique<Tfm_ThumbNailWindow>(nullptr, &mainForm);
    if (!shown(*window)) return 1;
    window->SetAlbum(&album);
    first.push_back(Milliseconds([&] { window->ArrangeThumbNails(); }));
    Settle();
    if (window->ThumbNailCount != count) {
      std::fprintf(stderr, "%d of %d thumbnails placed\n", window->ThumbNailCount, count);
      return 1;
    }
    window->SetAlbum(nullptr);
    destroyed.push_back(Milliseconds([&] { window.reset(); }));
  }
  for (int r = 0; r < repeats; ++r) {
    Tfm_ThumbNailWindow window(nullptr, &mainForm);
    if (!shown(window)) return 1;
    window.SetAlbum(&album);
    firstPainted.push_back(Milliseconds([&] {
      window.ArrangeThumbNails();
      Settle();
    }));
    for (int k = 0; k < 3; ++k) {
      again.push_back(Milliseconds([&] { window.ArrangeThumbNails(); }));
      againPainted.push_back(Milliseconds([&] {
        window.ArrangeThumbNails();
        Settle();
      }));
      const int width = k % 2 ? 625 : 600;
      resized.push_back(Milliseconds([&] {
        window.SetClientSize(width, 455);
        Settle();
      }));
    }
    window.SetAlbum(nullptr);
  }
  // Last, in a window of its own: every other thumbnail selected and removed
  // (this frees half of the pictures).
  double removed = 0;
  {
    Tfm_ThumbNailWindow window(nullptr, &mainForm);
    if (!shown(window)) return 1;
    window.SetAlbum(&album);
    window.ArrangeThumbNails();
    for (int i = 0; i < count; i += 2) photos.Photo(i)->GetThumbNailImage()->Select();
    Settle();
    removed = Milliseconds([&] {
      window.RemoveSelectedThumbNails();
      Settle();
    });
    window.SetAlbum(nullptr);
  }

  std::printf("%-34s %6s %9s\n", "measurement (median)", "count", "ms");
  Report("arrange, first (into the box)", count, first);
  Report("arrange, first, with painting", count, firstPainted);
  Report("arrange again", count, again);
  Report("arrange again, with painting", count, againPainted);
  Report("resize, with painting", count, resized);
  Report("remove every other one (once)", count, {removed});
  Report("destroy the window", count, destroyed);
  const double worst = std::max(
      {Median(first), Median(firstPainted), Median(again), Median(againPainted), Median(resized)});
  std::printf("arranging: slowest %.1f ms for %d thumbnails: %s (target under 200 ms for 20000)\n",
              worst, count, worst < 200.0 * count / 20000 ? "within" : "OVER");
  return 0;
}
