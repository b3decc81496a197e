// One step of the slide show to a 12-megapixel JPEG, and a repaint of the
// picture shown.
//
//   bench_slideshow [DIR]
//
// The photos are the JPEG files of DIR (the first 10), or, without DIR, five
// pictures of 4000 x 3000 (noise, quality 90) made in a temporary directory.
// A step is the space bar's work from the key to the painted window:
// ShowNext (the file decoded into the picture control) and the paint that
// follows, which scales the picture to the window.  A repaint paints the
// window again with nothing changed.  Both are measured at the window's
// designed size and at 1280 x 960.
//
// One line per measurement: "name count median max" in milliseconds, and the
// target beside it.
#include "AlbumUnit.h"
#include "Forms.h"
#include "Jpeg.h"
#include "SlideShowSettingsUnit.h"
#include "SlideShowWindowUnit.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <QWindow>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace glimmerand;

namespace {

std::vector<std::string> JpegsOf(const std::string& dir, std::size_t most) {
  QDir d(QString::fromStdString(dir));
  std::vector<std::string> files;
  for (const QString& name :
       d.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}, QDir::Files, QDir::Name)) {
    if (files.size() == most) break;
    files.push_back(dir + "/" + name.toStdString());
  }
  return files;
}

// Smooth colour with noise on top, so that the codec has real work.
QImage NoisyPicture(int width, int height, quint32 seed) {
  QImage image(width, height, QImage::Format_RGB32);
  QRandomGenerator random(seed);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int noise = static_cast<int>(random.bounded(64u));
      line[x] = qRgb((x * 255 / width + noise) % 256, (y * 255 / height + noise) % 256,
                     ((x + y) * 127 / (width + height) + noise) % 256);
    }
  }
  return image;
}

// Counts the paints of the picture control, to make sure that each repaint
// measured painted the picture.
class TPaintCounter : public QObject {
public:
  int Paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    return false;
  }
};

double Milliseconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void Report(const char* name, std::vector<double> times, double target) {
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  const double most = times.back();
  std::printf("%-28s %3zu %9.2f %9.2f   target < %.0f ms: %s\n", name, times.size(), median, most,
              target, most < target ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  TApplication app(argc, argv);

  QTemporaryDir made;
  std::vector<std::string> photos;
  if (argc > 1) {
    photos = JpegsOf(argv[1], 10);
  } else {
    for (quint32 i = 0; i < 5; ++i) {
      const std::string path = made.filePath(QStringLiteral("photo%1.jpg").arg(i)).toStdString();
      EncodeJpegFile(NoisyPicture(4000, 3000, i + 1), path);
      photos.push_back(path);
    }
  }
  if (photos.empty()) {
    std::fprintf(stderr, "no JPEG photos\n");
    return 1;
  }

  TAlbum album(made.filePath(QStringLiteral("Bench.qal")).toStdString());
  TPhotoList& list = album.GetPhotos();
  for (const std::string& path : photos) {
    auto photo = std::make_unique<TPhoto>();
    photo->SetID(list.NewID());
    photo->SetName(path);
    list.Add(photo.release());
  }
  const QImage first = DecodeJpegFile(photos[0]);
  std::printf("%zu photos of %d x %d; milliseconds: name count median max\n", photos.size(),
              first.width(), first.height());

  TSlideShowSettings settings("bench_slideshow");  // the space bar
  for (const QSize& size : {QSize(435, 300), QSize(1280, 960)}) {
    Tfm_SlideShowWindow window;
    window.SetAlbum(&album);
    window.SetClientSize(size.width(), size.height());
    window.Start(&settings, 'C');
    // Painting needs the window on the screen.
    for (int k = 0; k < 1000 && !(window.windowHandle() && window.windowHandle()->isExposed());
         ++k) {
      QCoreApplication::processEvents();
      QThread::msleep(1);
    }
    TPaintCounter counter;
    window.im_SlideShowPhoto->installEventFilter(&counter);
    window.repaint();
    std::vector<double> steps, repaints;
    const int rounds = static_cast<int>(std::max<std::size_t>(photos.size(), 5));
    for (int k = 0; k < rounds; ++k) {
      const auto start = std::chrono::steady_clock::now();
      window.ShowNext();
      window.repaint();
      steps.push_back(Milliseconds(start));
      for (int r = 0; r < 20; ++r) {
        const auto paint = std::chrono::steady_clock::now();
        window.repaint();
        repaints.push_back(Milliseconds(paint));
      }
    }
    if (counter.Paints != 1 + rounds * 21) {
      std::fprintf(stderr, "the picture was painted %d times, not %d\n", counter.Paints,
                   1 + rounds * 21);
      return 1;
    }
    const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
    Report(("step " + at).c_str(), steps, 300);
    Report(("repaint " + at).c_str(), repaints, 16);
    window.Stop();
  }
  return 0;
}
