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
#include "AlbumUnit.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "Forms.h"
#include "HTMLGeneratorUnit.h"
#include "SysUtils.h"
#include "WebCollection.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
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

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  TApplication app(argc, argv);
  TMessageBoxRecorder boxes;  // the notice about the index directory is answered at once

  std::vector<double> times;
  for (int photos : {5000, 20000}) {
    QTemporaryDir temp(argc > 1 ? QString(argv[1]) + "/bench_web-XXXXXX"
                                : QDir::tempPath() + "/bench_web-XXXXXX");
    const std::string dir = temp.path().toStdString();
    QDir().mkpath(temp.path() + "/web");
    WriteCollection(dir, photos);

    const std::vector<std::string> albums = CollectionAlbums(dir);
    TProgressBar bar;
    QLineEdit group, item, toDo, current, converting;
    THTMLGenerator generator;
    generator.SetOptions(albums, true, false, "", dir + "/web/", "index.htm", false, false, &bar,
                         &group, &item, &toDo, &current, &converting, false);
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
  }
  std::printf("ratio 20,000 / 5,000 photos: %.2f (target at most 4.5)\n", times[1] / times[0]);
  return 0;
}
