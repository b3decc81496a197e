// Time of generating the web album through the main window's HTML tab,
// against the generator alone on the same collection and options.
//
//   bench_web_tab [directory]
//
// 5,000 photos in 4 albums (the collection of bench_web), every picture
// included unchanged, the pages beside the photos.  The two ways run in
// turn, five times each; the best time of each is compared.  The tab only
// checks, hands over and reports: its time should stay within 5% of the
// generator's.
#include "ComCtrls.h"
#include "Dialogs.h"
#include "FormBase.h"
#include "Forms.h"
#include "HTMLGeneratorUnit.h"
#include "ListControls.h"
#include "Shell.h"
#include "WebCollection.h"
#include "mainform.h"
#include "selectdirectorywindow.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace glimmerand;
using namespace glimmerand::bench;

namespace {

constexpr int kPhotos = 5000;
constexpr int kRounds = 5;

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

template <typename Run>
double Timed(Run run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return Seconds(std::chrono::steady_clock::now() - start);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  TApplication app(argc, argv);
  TMessageBoxRecorder boxes;
  TModalRecorder modals;
  TDocumentOpenRecorder browser;
  QTemporaryDir config(QDir::tempPath() + QStringLiteral("/bench_web_tab-config-XXXXXX"));
  setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
  Tfm_SelectdirectoryWindow directoryWindow;
  fm_SelectdirectoryWindow = &directoryWindow;

  QTemporaryDir temp(argc > 1
                         ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/bench_web_tab-XXXXXX")
                         : QDir::tempPath() + QStringLiteral("/bench_web_tab-XXXXXX"));
  const std::string dir = temp.path().toStdString();
  const std::string web = dir + "/web/";
  QDir().mkpath(QString::fromStdString(web));
  WriteCollection(dir, kPhotos);
  const std::vector<std::string> albums = CollectionAlbums(dir);

  Tfm_MainForm form(nullptr, {});
  for (const auto& album : albums) form.lb_HTMLSelectedAlbums->Add(album);
  form.rb_IncludeAllPictures->SetChecked(true);
  form.eb_DirectoryStartPage->SetText(web);
  form.eb_NameStartPage->SetText("index.htm");

  const std::size_t boxesBefore = boxes.Boxes.size();  // a missing help text is reported
  std::vector<double> alone, tab;
  for (int round = 0; round < kRounds; ++round) {
    alone.push_back(Timed([&] {
      TProgressBar bar;
      QLineEdit group, item, toDo, current, converting;
      THTMLGenerator generator;
      generator.SetOptions(albums, true, false, "", web, "index.htm", false, false, &bar, &group,
                           &item, &toDo, &current, &converting, false);
      generator.Generate();
    }));
    tab.push_back(Timed([&] {
      boxes.Answer(mrYes);  // overwrite
      boxes.Answer(mrOk);   // the index directory
      boxes.Answer(mrNo);   // view
      form.bt_HTMLGenerate->click();
    }));
  }
  const double best = *std::min_element(alone.begin(), alone.end());
  const double bestTab = *std::min_element(tab.begin(), tab.end());
  std::printf("%d photos: generator alone %.3f s, through the tab %.3f s (best of %d)\n", kPhotos,
              best, bestTab, kRounds);
  std::printf("ratio tab / alone: %.3f (target at most 1.05)\n", bestTab / best);
  // One box for each run alone, three for each through the tab.
  if (boxes.Boxes.size() - boxesBefore != static_cast<std::size_t>(4 * kRounds)) {
    std::printf("unexpected boxes: %zu\n", boxes.Boxes.size() - boxesBefore);
    return 1;
  }
  fm_SelectdirectoryWindow = nullptr;
  return 0;
}
