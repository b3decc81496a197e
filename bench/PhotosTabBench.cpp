// The Photos tab on an album of 20,000 photos: adding a directory of 2,000
// photos, refilling the photo list after a move, and one auto replace while
// the thumbnail window shows every thumbnail, current.
//
//   bench_photos_tab [PHOTOS]      PHOTOS in the album (20000 by default)
//
// The photos are small JPEG files in a temporary directory; the settings go
// to a temporary configuration directory.  One line per measurement:
// "name milliseconds", and the target beside it.
#include "AlbumUnit.h"
#include "Dialogs.h"
#include "FileCtrls.h"
#include "Forms.h"
#include "Jpeg.h"
#include "ListControls.h"
#include "PageControl.h"
#include "PhotoUnit.h"
#include "ThumbNailWindowUnit.h"
#include "mainform.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace glimmerand;

namespace {

double MillisecondsOf(const std::function<void()>& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void Report(const char* name, double ms, double target) {
  std::printf("  %-52s %9.1f ms   target under %.0f ms: %s\n", name, ms, target,
              ms < target ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QTemporaryDir config;
  setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
  TApplication app(argc, argv);
  TMessageBoxRecorder boxes;
  const int count = argc > 1 ? std::atoi(argv[1]) : 20000;
  constexpr int Added = 2000;

  QTemporaryDir work;
  const std::string albumDir = work.filePath(QStringLiteral("album")).toStdString();
  const std::string newDir = work.filePath(QStringLiteral("new")).toStdString();
  QDir().mkpath(QString::fromStdString(albumDir));
  QDir().mkpath(QString::fromStdString(newDir));
  QImage picture(16, 12, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  const std::string albumFile = work.filePath(QStringLiteral("Bench.qal")).toStdString();
  {
    TAlbum album(albumFile);
    for (int i = 0; i < count; ++i) {
      const std::string path = albumDir + "/photo" + std::to_string(i) + ".jpg";
      EncodeJpegFile(picture, path);
      auto photo = std::make_unique<TPhoto>();
      photo->SetID(album.GetPhotos().NewID());
      photo->SetName(path);
      album.GetPhotos().Add(photo.release());
    }
    album.Save();
  }
  for (int i = 0; i < Added; ++i)
    EncodeJpegFile(picture, newDir + "/new" + std::to_string(i) + ".jpg");

  Tfm_MainForm form(nullptr, {albumFile});
  form.pc_Album->SetActivePage(form.ts_Photos);
  form.pc_Photos->SetActivePage(form.ts_PhotosInAlbum);
  std::printf("An album of %d photos:\n", form.Album->GetPhotos().Count());

  form.fl_Photo->SetDirectory(newDir);
  const double add = MillisecondsOf([&] { form.pb_AddAllPhotosClick(); });
  if (form.Album->GetPhotos().Count() != count + Added) {
    std::fprintf(stderr, "the directory was not added\n");
    return 1;
  }
  Report("add all photos of a directory of 2000", add, 2000);

  // A move of a photo that is not shown: the order changes, the list is refilled.
  form.lb_PhotosInAlbum->SetItemIndex(count / 2);
  const double up = MillisecondsOf([&] { form.bb_MovePhotoUpwardsClick(); });
  const double down = MillisecondsOf([&] { form.bb_MovePhotoDownwardsClick(); });
  Report("up click, list refilled", up, 50);
  Report("down click, list refilled", down, 50);

  // Every thumbnail current and shown; then one change typed with auto replace.
  form.pb_CreateThumbnailsClick();
  form.lb_PhotosInAlbum->SetItemIndex(10);
  form.lb_PhotosInAlbumClick();
  form.UpdateAllThumbnails();
  if (!form.ThumbnailWindow->isVisible() || form.Album->CountThumbNails() != count + Added) {
    std::fprintf(stderr, "the thumbnails are not shown\n");
    return 1;
  }
  const double arrange = MillisecondsOf([&] { form.ThumbnailWindow->ArrangeThumbNails(); });
  const double hideShow = MillisecondsOf([&] {
    form.ThumbnailWindow->Hide();
    form.ThumbnailWindow->Show();
  });
  const double update = MillisecondsOf([&] { form.UpdateAllThumbnails(); });
  std::printf("  (arrange %.1f ms, hide and show %.1f ms, update all %.1f ms)\n", arrange, hideShow,
              update);
  const double replace = MillisecondsOf([&] { form.eb_Year->SetText("2003"); });
  Report("one auto replace, thumbnail window shown", replace, 1000);
  form.Modified = false;
  return 0;
}
