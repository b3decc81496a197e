// Showing long texts in the edits and memos of the windows: a photo whose
// description (or year) is one long text, shown as the user shows it.
//
//   bench_longtext [CHARACTERS [TIMEOUT]]
//
// For CHARACTERS (1,000,000 by default) and a quarter of them, each text
// shape in each control, in a process of its own:
// - the Photos tab's description memo and its year edit: a click on the photo
//   in the "Photos in album" list;
// - the thumbnail window's description memo and its year edit: the photo's
//   thumbnail becoming selected (ShowPhotoInfo);
// each followed by the pending events (the layout that the scroll bars
// cause, the painting).  The shapes: one line without a blank, words of five
// characters and a blank, and words of TMemo::UnbreakableRun - 1 characters
// and a blank, the longest that a memo still breaks at word boundaries.  A
// measurement that is not over after TIMEOUT seconds (100) is stopped and
// shown as such.
//
// One line per measurement: control, shape, characters, milliseconds, the
// lines the control laid the text out in and whether it holds the whole
// text; then, per control and shape, the ratio of the two sizes (linear work
// shows as about 4) and, for the line without a blank at the full size, the
// verdict against the target: under 500 ms, the whole text held.
#include "AlbumUnit.h"
#include "BenchSupport.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Forms.h"
#include "Jpeg.h"
#include "ListControls.h"
#include "NoMainForm.h"
#include "PageControl.h"
#include "PhotoUnit.h"
#include "ThumbNailWindowUnit.h"
#include "mainform.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace glimmerand;
using namespace glimmerand::bench;

namespace {

enum class TControl { PhotosMemo, PhotosYear, ThumbnailMemo, ThumbnailYear };
constexpr TControl Controls[] = {TControl::PhotosMemo, TControl::PhotosYear,
                                 TControl::ThumbnailMemo, TControl::ThumbnailYear};

const char* Name(TControl control) {
  switch (control) {
    case TControl::PhotosMemo: return "Photos tab, description memo";
    case TControl::PhotosYear: return "Photos tab, year edit";
    case TControl::ThumbnailMemo: return "thumbnail window, description memo";
    case TControl::ThumbnailYear: return "thumbnail window, year edit";
  }
  return "";
}

bool IsMemo(TControl control) {
  return control == TControl::PhotosMemo || control == TControl::ThumbnailMemo;
}

// Words of wordLength characters, each followed by a blank; 0: no blank.
struct TShape {
  const char* Name;
  std::size_t WordLength;
};
// The last: the longest words that a memo still breaks at word boundaries.
constexpr TShape Shapes[] = {
    {"no blank", 0}, {"5-character words", 5}, {"longest words", TMemo::UnbreakableRun - 1}};

std::string Text(const TShape& shape, std::size_t size) {
  std::string text(size, 'x');
  if (shape.WordLength > 0)
    for (std::size_t i = shape.WordLength; i < size; i += shape.WordLength + 1) text[i] = ' ';
  return text;
}

int Argc = 1;
char* Argv[] = {const_cast<char*>("bench_longtext"), nullptr};

// What a child process holds: the application, an album file with one photo
// whose description or year is the text, and the window that shows it.
struct TShown {
  TControl Control;
  std::string Text;
  std::unique_ptr<QTemporaryDir> Work;
  std::unique_ptr<TApplication> App;
  std::unique_ptr<TMessageBoxRecorder> Boxes;
  std::string PhotoPath;
  std::unique_ptr<TAlbum> Album;  // the thumbnail window's
  std::unique_ptr<NoMainForm> Link;
  std::unique_ptr<Tfm_MainForm> MainForm;
  std::unique_ptr<Tfm_ThumbNailWindow> ThumbnailWindow;

  QWidget* Shown() const {
    switch (Control) {
      case TControl::PhotosMemo: return MainForm->mm_PhotoDescription;
      case TControl::PhotosYear: return MainForm->eb_Year;
      case TControl::ThumbnailMemo: return ThumbnailWindow->MemoDescription;
      case TControl::ThumbnailYear: return ThumbnailWindow->EditYear;
    }
    return nullptr;
  }
};

void Settle() {
  for (int i = 0; i < 3; ++i) ProcessMessages();
}

TShown Prepare(TControl control, std::string text) {
  TShown shown;
  shown.Control = control;
  shown.Text = std::move(text);
  shown.Work = std::make_unique<QTemporaryDir>();
  setenv("XDG_CONFIG_HOME", shown.Work->path().toLocal8Bit().constData(), 1);
  shown.App = std::make_unique<TApplication>(Argc, Argv);
  shown.Boxes = std::make_unique<TMessageBoxRecorder>();
  const std::string work = shown.Work->path().toStdString();
  shown.PhotoPath = work + "/photo.jpg";
  QImage picture(16, 12, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  EncodeJpegFile(picture, shown.PhotoPath);

  auto album = std::make_unique<TAlbum>(work + "/Bench.qal");
  auto photo = std::make_unique<TPhoto>();
  photo->SetID(album->GetPhotos().NewID());
  photo->SetName(shown.PhotoPath);
  if (IsMemo(control)) photo->SetDescription(shown.Text);
  else photo->SetYear(shown.Text);
  album->GetPhotos().Add(photo.release());

  if (control == TControl::PhotosMemo || control == TControl::PhotosYear) {
    album->Save();
    album.reset();
    shown.MainForm =
        std::make_unique<Tfm_MainForm>(nullptr, std::vector<std::string>{work + "/Bench.qal"});
    shown.MainForm->show();
    if (!QTest::qWaitForWindowExposed(shown.MainForm.get())) std::exit(4);
    shown.MainForm->pc_Album->SetActivePage(shown.MainForm->ts_Photos);
    shown.MainForm->pc_Photos->SetActivePage(shown.MainForm->ts_PhotosInAlbum);
    shown.MainForm->lb_PhotosInAlbum->SetItemIndex(0);
  } else {
    shown.Album = std::move(album);
    shown.Link = std::make_unique<NoMainForm>();
    shown.ThumbnailWindow = std::make_unique<Tfm_ThumbNailWindow>(nullptr, shown.Link.get());
    shown.ThumbnailWindow->show();
    if (!QTest::qWaitForWindowExposed(shown.ThumbnailWindow.get())) std::exit(4);
    shown.ThumbnailWindow->SetAlbum(shown.Album.get());
  }
  Settle();
  return shown;
}

void Show(TShown& shown) {
  if (shown.MainForm) shown.MainForm->lb_PhotosInAlbumClick();
  else shown.ThumbnailWindow->ShowPhotoInfo(shown.PhotoPath);
  Settle();
}

// The lines the text was laid out in, and whether the control holds it whole.
std::string Check(const TShown& shown) {
  QWidget* control = shown.Shown();
  if (auto* memo = qobject_cast<TMemo*>(control)) {
    const int lines = memo->document()->firstBlock().layout()->lineCount();
    return std::to_string(lines) + " lines, " +
           (memo->Text() == shown.Text ? "whole" : "NOT whole");
  }
  return std::string("1 line, ") +
         (static_cast<TEdit*>(control)->Text() == shown.Text ? "whole" : "NOT whole");
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::size_t size = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;
  const unsigned timeout = argc > 2 ? std::atoi(argv[2]) : 100;
  const std::size_t sizes[] = {size / 4, size};
  for (TControl control : Controls) {
    for (const TShape& shape : Shapes) {
      double seconds[2] = {-1, -1};
      bool whole = true;
      for (int i = 0; i < 2; ++i) {
        Measure m{};
        const std::string text = Text(shape, sizes[i]);
        const bool finished =
            RunInChild([&] { return Prepare(control, text); }, Show, Check, m, timeout);
        if (finished) {
          seconds[i] = m.seconds;
          whole = whole && std::string(m.note).find("NOT whole") == std::string::npos;
          std::printf("  %-36s %-20s %8zu  %9.1f ms  %s\n", Name(control), shape.Name, sizes[i],
                      m.seconds * 1000, m.note);
        } else {
          std::printf("  %-36s %-20s %8zu  stopped after %u s\n", Name(control), shape.Name,
                      sizes[i], timeout);
        }
        std::fflush(stdout);
      }
      if (seconds[0] > 0 && seconds[1] > 0)
        std::printf("  %-36s %-20s ratio %zu / %zu: %.1f\n", Name(control), shape.Name, sizes[1],
                    sizes[0], seconds[1] / seconds[0]);
      if (shape.WordLength == 0)
        std::printf("  %-36s %-20s target under 500 ms for %zu: %s\n", Name(control), shape.Name,
                    sizes[1], seconds[1] > 0 && seconds[1] < 0.5 && whole ? "met" : "NOT met");
    }
  }
  return 0;
}
