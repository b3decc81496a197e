#include "Forms.h"

#include "AnsiCodePage.h"
#include "Dialogs.h"
#include "SysUtils.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

#include <algorithm>

#include <malloc.h>
#include <signal.h>

namespace glimmerand {

namespace {

// Pictures are decoded on several threads at once.  With an allocator arena
// for each thread, every thread would keep the memory of the largest picture
// it ever held: two arenas keep the program's memory near what is in use.
// Within them, the blocks of a picture (up to 32 MB, a picture of 2800 x 2800
// at the most) are kept for the next picture rather than given back and
// faulted in anew, which made the decoding threads wait on each other; a
// larger block is mapped for itself and given back when it is freed.  Set
// before any thread of the program allocates.
int LimitedArenas() {
  mallopt(M_ARENA_MAX, 2);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  return mallopt(M_TRIM_THRESHOLD, 512 << 20);
}

// The command line as the toolkit sees it: the program's name alone.  It
// lives as long as the application, as the toolkit wants.
int ToolkitArgc = 0;
char* ToolkitArgv[2] = {nullptr, nullptr};

std::vector<std::string>& ProgramArguments() {
  static std::vector<std::string> arguments;
  return arguments;
}

int& SplitCommandLine(int argc, char** argv) {
  ToolkitArgc = argc > 0 ? 1 : 0;
  ToolkitArgv[0] = argc > 0 ? argv[0] : nullptr;
  ProgramArguments().assign(argv + ToolkitArgc, argv + std::max(argc, ToolkitArgc));
  return ToolkitArgc;
}

}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication((LimitedArenas(), SplitCommandLine(argc, argv)), ToolkitArgv) {
  // A write past the file-size limit (ulimit -f) fails with EFBIG and its
  // writer reports it as any failed write, instead of the signal ending the
  // program with the user's edits unsaved.
  ::signal(SIGXFSZ, SIG_IGN);
  // The main form decides when the program ends, not the last window closed.
  setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() { DestroyForms(); }

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    const bool handled = QApplication::notify(receiver, event);
    // A close that the main form accepted (its close action did not keep it).
    if (event->type() == QEvent::Close && Main && receiver == Main.data() && event->isAccepted())
      Terminate();
    return handled;
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowUnknownException();
  }
  return false;
}

void TApplication::Adopt(QWidget* form) {
  Forms.emplace_back(form);
  if (Forms.size() == 1) {
    Main = form;
    // A main form that is freed (its close action caFree) ends the loop too.
    QObject::connect(form, &QObject::destroyed, this, [this] { Terminate(); });
  }
}

void TApplication::Run() {
  if (Main && !TerminateRequested) exec();
  DestroyForms();
  TerminateRequested = false;
}

void TApplication::Terminate() {
  TerminateRequested = true;
  // Only loops that run are ended: told to end with none running (the main
  // form closed before Run, or freed after the loop), Qt would end every
  // loop started later at once, a modal window's among them.
  if (QThread::currentThread()->loopLevel() > 0) exit(0);
}

void TApplication::DestroyForms() noexcept {
  while (!Forms.empty()) {
    QPointer<QWidget> form = Forms.back();
    Forms.pop_back();
    delete form.data();  // a form that freed itself is gone already
  }
  Main = nullptr;
}

void ShowException(const std::exception& error) noexcept {
  try {
    std::string text = error.what();
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    const auto* own = dynamic_cast<const Exception*>(&error);
    if (own && own->IsNativeMessage())
      NativeMessageBox(text, ApplicationTitle(), MB_OK | MB_ICONSTOP);
    else MessageBox(text, ApplicationTitle(), MB_OK | MB_ICONSTOP);
  } catch (...) {
    // The box itself failed (no memory): nothing more can be shown.
  }
}

void ShowUnknownException() noexcept { ShowException(Exception("Unknown error")); }

namespace {
std::function<void()>& ProcessMessagesObserver() {
  static std::function<void()> observer;
  return observer;
}
}  // namespace

void ProcessMessages() {
  if (const auto& observer = ProcessMessagesObserver()) observer();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void SetProcessMessagesObserver(std::function<void()> observer) {
  ProcessMessagesObserver() = std::move(observer);
}

std::string ExeName() {
  std::string ansi;
  Utf8ToAnsi(QCoreApplication::applicationFilePath().toStdString(), ansi);
  return ansi;
}

const std::vector<std::string>& CommandLineArguments() { return ProgramArguments(); }

const char* FileVersion() { return GLIMMERAND_VERSION; }

namespace {
Qt::CursorShape Shape(TCursor cursor) {
  return cursor == crHourGlass ? Qt::WaitCursor : Qt::ArrowCursor;
}
}  // namespace

void TScreen::SetCursor(TCursor cursor) {
  Current = cursor;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  if (cursor == crDefault) {
    if (Overriding) QGuiApplication::restoreOverrideCursor();
    Overriding = false;
  } else if (Overriding) {
    QGuiApplication::changeOverrideCursor(QCursor(Shape(cursor)));
  } else {
    QGuiApplication::setOverrideCursor(QCursor(Shape(cursor)));
    Overriding = true;
  }
}

TScreen& Screen() {
  static TScreen screen;
  return screen;
}

}  // namespace glimmerand
