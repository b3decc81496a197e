// Time of the Search tab and of the Objects tab of the main window over
// large albums, offscreen:
// - the search: from the click on "Search for photos" to the photo-list
//   window filled and about to show, over 10,000 and 100,000 photos, one in
//   ten of them found (their files exist: empty files, made in a temporary
//   directory);
// - the Objects tab's list filled from 1,000 and 5,000 objects.
// Linear work shows as a ratio near 10 (search) and 5 (objects) between the
// two sizes.  Targets: under 1 s for the search over 100,000 photos, under
// 200 ms for the list of 5,000 objects.
//
//   bench_vocabulary
#include "AlbumUnit.h"
#include "Dialogs.h"
#include "FormBase.h"
#include "Forms.h"
#include "LargeAlbum.h"
#include "ListControls.h"
#include "PageControl.h"
#include "PhotoListWindowUnit.h"
#include "StringListProxyUnit.h"
#include "SysUtils.h"
#include "mainform.h"

#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

using namespace glimmerand;
using namespace glimmerand::bench;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// Stops the clock as the photo-list window is shown, and closes it.
class Stopwatch : public TModalResponder {
public:
  int Respond(TForm& form) override {
    Stopped = Clock::now();
    if (auto* list = qobject_cast<Tfm_PhotoListWindow*>(&form)) Lines = list->lb_Photos->Count();
    return mrCancel;
  }
  Clock::time_point Stopped;
  int Lines = 0;
};

void BenchSearch(const std::string& dir, int photos) {
  const std::string fileName = dir + "/search" + std::to_string(photos) + ".qal";
  {
    auto album = BuildAlbum(fileName, photos);
    // Every photo of event 0 is found; its file exists.
    TPhotoList& list = album->GetPhotos();
    for (int i = 0; i < list.Count(); ++i) {
      TPhoto& photo = *list.Photo(i);
      photo.SetName(dir + "/p" + std::to_string(i) + ".jpg");
      if (photo.GetEventID() == 0)
        ::close(::open(photo.GetName().c_str(), O_CREAT | O_WRONLY, 0644));
    }
    album->Save();
  }
  Tfm_MainForm form(nullptr, {fileName});
  form.pc_Album->SetActivePage(form.ts_Search);
  form.ts_SearchEnter();
  form.lb_EventsToSearchFor->SetSelected(form.lb_EventsToSearchFor->IndexOf("Event 0"), true);
  Stopwatch stopwatch;
  TModalResponder* previous = SetModalResponder(&stopwatch);
  const Clock::time_point start = Clock::now();
  form.pb_SearchForPhotos->Click();
  SetModalResponder(previous);
  std::printf("search %7d photos: %4d ms to the photo-list window of %d lines\n", photos,
              static_cast<int>(Seconds(start, stopwatch.Stopped) * 1000), stopwatch.Lines);
}

void BenchObjects(const std::string& dir, int objects) {
  const std::string fileName = dir + "/objects" + std::to_string(objects) + ".qal";
  {
    TAlbum album(fileName);
    // Names in no particular order, so that the sorted list has work to do.
    for (int i = 0; i < objects; ++i)
      album.GetObjects().AddName("Object " + std::to_string((i * 7919) % objects));
    album.Save();
  }
  Tfm_MainForm form(nullptr, {fileName});
  form.pc_Album->SetActivePage(form.ts_Objects);
  const Clock::time_point start = Clock::now();
  form.ObjectsProxy->FillListBox();
  const Clock::time_point end = Clock::now();
  std::printf("objects %6d: %4d ms to fill the list (%d lines)\n", objects,
              static_cast<int>(Seconds(start, end) * 1000), form.lb_AvailableObjects->Count());
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  TApplication app(argc, argv);
  TMessageBoxRecorder boxes;  // no box waits for a user
  QTemporaryDir work;
  const std::string dir = work.path().toStdString();
  for (int photos : {10000, 100000}) BenchSearch(dir, photos);
  for (int objects : {1000, 5000}) BenchObjects(dir, objects);
  return 0;
}
