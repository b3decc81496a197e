// Time and peak memory of showing rich texts of 1 MB and 4 MB in the help
// control (700 x 500, offscreen): reading, laying out and painting the first
// screen.
//
//   bench_rtf
//
// Each text is one shape repeated: words, paragraphs, a change of size and
// weight at every character, fonts from a table of 4096, one word of a
// million characters, groups nested 1,000 deep, and plain text of empty lines.
// Each measurement runs in a process of its own, so that its peak memory is
// its own.  Linear work shows as a ratio near 4 between the two sizes.
#include "Forms.h"
#include "RichEdit.h"

#include <QTextDocument>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace glimmerand;

namespace {

std::string Text(const std::string& shape, std::size_t size) {
  std::string text = "{\\rtf1{\\fonttbl";
  if (shape == "fonts")
    for (int i = 0; i < 4096; ++i) text += "{\\f" + std::to_string(i) + " Family " + std::to_string(i) + ";}";
  text += "}";
  if (shape == "plain lines") text.clear();
  for (int i = 0; text.size() < size; ++i) {
    if (shape == "words") text += "word ";
    else if (shape == "paragraphs") text += "\\par ";
    else if (shape == "formats") text += "\\fs" + std::to_string(2 + i * 7 % 3275) + (i % 2 ? "\\b " : "\\b0 ") + "x";
    else if (shape == "fonts") text += "\\f" + std::to_string(i % 4096) + "\\fs" + std::to_string(2 + i * 13 % 3275) + " x";
    else if (shape == "long word") text += "{\\b x}";
    else if (shape == "nested") text += std::string(1000, '{') + "x" + std::string(1000, '}');
    else if (shape == "plain lines") text += "\n";
  }
  return shape == "plain lines" ? text : text + "}";
}

long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.compare(0, key.size(), key) == 0) return std::strtol(line.c_str() + key.size(), nullptr, 10);
  return -1;
}

// In a child process: makes the text, shows it and prints the figures;
// returns the seconds it took.
double Measure(int argc, char** argv, const std::string& shape, std::size_t size) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) std::exit(2);
  std::fflush(stdout);  // or the child prints it again
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    TApplication app(argc, argv);
    TRichEdit edit;
    edit.resize(700, 500);
    edit.show();
    ProcessMessages();
    const std::string text = Text(shape, size);
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const long startKiB = StatusKiB("VmRSS");
    const auto begin = std::chrono::steady_clock::now();
    ReadRichText(*edit.document(), text);
    ProcessMessages();
    edit.grab();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("%-11s %4zu MB  %8.0f ms  RSS at start %5.1f MiB  peak %6.1f MiB  %7d paragraphs\n", shape.c_str(),
                size >> 20, seconds * 1000, startKiB / 1024.0, StatusKiB("VmHWM") / 1024.0,
                edit.document()->blockCount());
    std::fflush(stdout);
    if (::write(pipeFds[1], &seconds, sizeof seconds) != sizeof seconds) ::_exit(3);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  double seconds = 0;
  const bool ok = ::read(pipeFds[0], &seconds, sizeof seconds) == sizeof seconds;
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "a measurement failed\n");
    std::exit(1);
  }
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  for (const char* shape : {"words", "paragraphs", "formats", "fonts", "long word", "nested", "plain lines"}) {
    const double small = Measure(argc, argv, shape, std::size_t{1} << 20);
    const double large = Measure(argc, argv, shape, std::size_t{4} << 20);
    std::printf("%-11s ratio 4 MB / 1 MB: %.1f\n", shape, large / small);
  }
  return 0;
}
