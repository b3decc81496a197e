// Time and peak memory of showing rich texts of 1 MB and 4 MB in the help
// control (700 x 500, offscreen): reading, laying out and painting the first
// screen.
//
//   bench_rtf
//
// Each text is one shape repeated: words, paragraphs, a change of size and
// weight at every character, fonts from a table of 4096, one word as long as
// the text (a group with a bold x at a time), groups nested 1,000 deep, and
// plain text of empty lines.
// Each measurement runs in a process of its own, so that its peak memory is
// its own.  Linear work shows as a ratio near 4 between the two sizes.
#include "BenchSupport.h"
#include "Forms.h"
#include "RichEdit.h"

#include <QTextDocument>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace glimmerand;
using namespace glimmerand::bench;

namespace {

std::string Text(const std::string& shape, std::size_t size) {
  std::string text = "{\\rtf1{\\fonttbl";
  if (shape == "fonts")
    for (int i = 0; i < 4096; ++i)
      text += "{\\f" + std::to_string(i) + " Family " + std::to_string(i) + ";}";
  text += "}";
  if (shape == "plain lines") text.clear();
  for (int i = 0; text.size() < size; ++i) {
    if (shape == "words") text += "word ";
    else if (shape == "paragraphs") text += "\\par ";
    else if (shape == "formats")
      text += "\\fs" + std::to_string(2 + i * 7 % 3275) + (i % 2 ? "\\b " : "\\b0 ") + "x";
    else if (shape == "fonts")
      text += "\\f" + std::to_string(i % 4096) + "\\fs" + std::to_string(2 + i * 13 % 3275) + " x";
    else if (shape == "long word") text += "{\\b x}";
    else if (shape == "nested") text += std::string(1000, '{') + "x" + std::string(1000, '}');
    else if (shape == "plain lines") text += "\n";
  }
  return shape == "plain lines" ? text : text + "}";
}

int Argc = 1;
char* Argv[] = {const_cast<char*>("bench_rtf"), nullptr};

struct TShown {
  std::unique_ptr<TApplication> App;
  std::unique_ptr<TRichEdit> Edit;
  std::string Text;
};

// Shows the text in a process of its own.
Measure Show(const std::string& shape, std::size_t size) {
  return InChild(
      [&] {
        TShown shown{std::make_unique<TApplication>(Argc, Argv), std::make_unique<TRichEdit>(),
                     Text(shape, size)};
        shown.Edit->resize(700, 500);
        shown.Edit->show();
        ProcessMessages();
        return shown;
      },
      [](TShown& shown) {
        ReadRichText(*shown.Edit->document(), shown.Text);
        ProcessMessages();
        shown.Edit->grab();
        return std::to_string(shown.Edit->document()->blockCount()) + " paragraphs";
      });
}

}  // namespace

int main() {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  for (const char* shape :
       {"words", "paragraphs", "formats", "fonts", "long word", "nested", "plain lines"}) {
    double seconds[2];
    for (int i = 0; i < 2; ++i) {
      const std::size_t megabytes = i == 0 ? 1 : 4;
      const Measure m = Show(shape, megabytes << 20);
      seconds[i] = m.seconds;
      std::printf("%-11s %zu MB  %7.0f ms  RSS at start %5.1f MiB  peak %6.1f MiB  %s\n", shape,
                  megabytes, m.seconds * 1000, m.startKiB / 1024.0, m.peakKiB / 1024.0, m.note);
    }
    std::printf("%-11s ratio 4 MB / 1 MB: %.1f\n", shape, seconds[1] / seconds[0]);
  }
  return 0;
}
