// Time from starting the program to its main window on the screen: with no
// album, and with an album of 20,000 photos named on the command line, when
// the window is shown with the album's lists filled.
//
//   bench_startup [runs]
//
// Each run is a process of its own, started as the program is: it tests for
// the image library and makes the program's windows as the program does, and
// reports when the main window is first painted, which is after its
// construction (the album opened and the lists filled) has returned.  The time
// runs from just before the process is started to that paint, so the loading
// of the libraries and the toolkit's start count too.  Needs a display (run it
// under xvfb-run).
#include "Forms.h"
#include "LargeAlbum.h"
#include "ListControls.h"
#include "StartUpUnit.h"
#include "mainform.h"

#include <QEvent>
#include <QTimer>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

using namespace glimmerand;

namespace {

constexpr const char* kReportFd = "GLIMMERAND_BENCH_REPORT_FD";
constexpr const char* kPhotos = "GLIMMERAND_BENCH_PHOTOS";  // the photos the window must list
constexpr int kAlbumPhotos = 20000;
using Clock = std::chrono::steady_clock;

// Reports the first paint of the main form, then closes it.
class FirstPaint : public QObject {
public:
  FirstPaint(TApplication& application, int fd, int photos, Clock::time_point start)
      : Application(application), Fd(fd), Photos(photos), Start(start) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!Reported && event->type() == QEvent::Paint && Application.MainForm() &&
        watched == Application.MainForm()) {
      Reported = true;
      double inProcess = std::chrono::duration<double>(Clock::now() - Start).count();
      // A window without the album's photos listed is no measurement.
      auto* main = dynamic_cast<Tfm_MainForm*>(Application.MainForm());
      if (!main || main->lb_PhotosInAlbum->Count() != Photos) inProcess = -1;
      if (::write(Fd, &inProcess, sizeof inProcess) != sizeof inProcess) std::_Exit(3);
      QTimer::singleShot(0, Application.MainForm(), [this] { Application.MainForm()->close(); });
    }
    return false;
  }

private:
  TApplication& Application;
  int Fd;
  int Photos;
  Clock::time_point Start;
  bool Reported = false;
};

// One run of the program inside this process, as the program's own entry
// runs it; its arguments are the program's.
int Child(int argc, char** argv, int fd, int photos) {
  const Clock::time_point start = Clock::now();
  TApplication application(argc, argv);
  if (!ImageLibraryPresent()) return 2;
  FirstPaint watcher(application, fd, photos, start);
  application.installEventFilter(&watcher);
  CreateProgramWindows(application);
  application.Run();
  return 0;
}

struct Run {
  double Seconds;    // from before the process start to the paint
  double InProcess;  // from the start of main to the paint
};

// Starts this program again with the arguments and waits for its report.
bool Measure(const char* self, const std::vector<std::string>& arguments, int photos,
             const std::string& configDir, const std::string& runtimeDir, Run& run) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("XDG_", 0) != 0 && entry.rfind("GLIMMERAND_BENCH_", 0) != 0)
      environment.push_back(entry);
  }
  environment.push_back("XDG_CONFIG_HOME=" + configDir);
  environment.push_back("XDG_RUNTIME_DIR=" + runtimeDir);
  environment.push_back(std::string(kReportFd) + "=" + std::to_string(fds[1]));
  environment.push_back(std::string(kPhotos) + "=" + std::to_string(photos));
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args{self};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const Clock::time_point before = Clock::now();
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, self, nullptr, nullptr, argv.data(), envp.data());
  ::close(fds[1]);
  if (spawned != 0) {
    ::close(fds[0]);
    return false;
  }
  pollfd wait{fds[0], POLLIN, 0};
  bool ok = ::poll(&wait, 1, 60000) == 1 &&
            ::read(fds[0], &run.InProcess, sizeof run.InProcess) == sizeof run.InProcess &&
            run.InProcess >= 0;
  run.Seconds = std::chrono::duration<double>(Clock::now() - before).count();
  ::close(fds[0]);
  if (!ok) ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Report(const char* what, std::vector<Run> runs, double targetMs) {
  std::sort(runs.begin(), runs.end(),
            [](const Run& a, const Run& b) { return a.Seconds < b.Seconds; });
  const Run& best = runs.front();
  const Run& median = runs[runs.size() / 2];
  std::printf(
      "%-34s best %7.1f ms  median %7.1f ms  (in the process from main: median %7.1f ms)"
      "  target %.0f ms: %s\n",
      what, best.Seconds * 1000, median.Seconds * 1000, median.InProcess * 1000, targetMs,
      median.Seconds * 1000 < targetMs ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* fd = std::getenv(kReportFd)) {
    const int report = std::atoi(fd);
    const char* photos = std::getenv(kPhotos);
    return Child(argc, argv, report, photos ? std::atoi(photos) : 0);
  }
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const std::string self = std::filesystem::canonical("/proc/self/exe");
  char pattern[] = "/tmp/bench_startup.XXXXXX";
  if (!::mkdtemp(pattern)) return 2;
  const std::string dir = pattern;
  const std::string albumFile = dir + "/Large album.qal";
  bench::BuildAlbum(albumFile, kAlbumPhotos)->Save();
  // The toolkit wants a private runtime directory, as a desktop session has.
  const std::string runtimeDir = dir + "/runtime";
  std::filesystem::create_directory(runtimeDir);
  std::filesystem::permissions(runtimeDir, std::filesystem::perms::owner_all);

  const struct {
    const char* What;
    std::vector<std::string> Arguments;
    int Photos;
    double TargetMs;
  } cases[] = {
      {"no album: window shown", {}, 0, 500},
      {"20,000 photos: shown and filled", {albumFile}, kAlbumPhotos, 2000},
  };
  int failed = 0;
  for (const auto& c : cases) {
    std::vector<Run> measured;
    for (int r = 0; r < runs; ++r) {
      // Each run with the settings of a first start.
      const std::string config = dir + "/config" + std::to_string(r);
      Run run{};
      if (!Measure(self.c_str(), c.Arguments, c.Photos, config, runtimeDir, run)) {
        std::fprintf(stderr, "%s: a run failed\n", c.What);
        ++failed;
        break;
      }
      measured.push_back(run);
      std::filesystem::remove_all(config);
    }
    if (!measured.empty()) Report(c.What, measured, c.TargetMs);
  }
  std::filesystem::remove_all(dir);
  return failed ? 1 : 0;
}
