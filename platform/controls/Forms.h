// The application object and the screen: the error box at the event loop,
// the application-wide busy cursor, processing pending messages, the
// executable's path and its version.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace glimmerand {

// An application whose event loop shows the message of an error that leaves
// an event handler in the error box, and then goes on with the next event.
//
// The toolkit's own code is built without exception clean-ups: an error that
// unwinds through it (a mouse or key event's dispatch, a button's click) skips
// its destructors and leaks.  So the program's handlers catch at their own
// edge: signals are connected through Connect, and overridden event functions
// wrap their bodies in HandleEvent; both show the error in the error box.
// notify() stays the last resort for anything that still escapes.
//
// The application owns the windows made with CreateForm.  The first of them
// is the main form: closing it ends the message loop, whatever other window
// is open; closing any other window does not.
//
// The arguments after the program's name are the program's own
// (CommandLineArguments): the toolkit is given the program's name alone, so
// that none of them (-reverse, -style, -platform, ...) changes how it runs.
// The toolkit's settings come from the environment (QT_QPA_PLATFORM).
class TApplication : public QApplication {
public:
  TApplication(int& argc, char** argv);
  // Destroys the forms it still owns.
  ~TApplication() override;
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  bool notify(QObject* receiver, QEvent* event) override;

  // Makes a form that the application owns; the first one becomes the main
  // form once its constructor has returned.
  template <typename Form, typename... Args>
  Form* CreateForm(Args&&... args) {
    auto* form = new Form(std::forward<Args>(args)...);
    Adopt(form);
    return form;
  }
  QWidget* MainForm() const { return Main; }

  // Runs the message loop until the main form closes (at once when it has
  // closed already, or when there is none), then destroys the forms it owns,
  // the last made first.
  void Run();
  // Ends the message loop, also one that has not started yet.
  void Terminate();

private:
  void Adopt(QWidget* form);
  void DestroyForms() noexcept;

  std::vector<QPointer<QWidget>> Forms;
  QPointer<QWidget> Main;
  bool TerminateRequested = false;
};

// The error box: the error's message under the application title, with the
// error icon and OK; a native message (IsNativeMessage) shows its names as
// they are.  A full stop is added unless the message ends in '.' or in a
// character that comes before it in the code page (a blank, '!', ')').
void ShowException(const std::exception& error) noexcept;
// The error box for an error that is no Exception and no std::exception.
void ShowUnknownException() noexcept;

// Runs an event handler's body; an error that leaves it is shown in the
// error box and goes no further.
template <typename Body>
void HandleEvent(Body&& body) noexcept {
  try {
    body();
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowUnknownException();
  }
}
// Calls a handler with the signal's arguments, or with none when it takes none.
template <typename Handler, typename... Args>
void CallHandler(const Handler& handler, Args&&... args) {
  if constexpr (std::is_invocable_v<const Handler&, Args...>) handler(std::forward<Args>(args)...);
  else handler();
}
// QObject::connect for the program's handlers, with HandleEvent around them.
// The handler takes the signal's arguments, or none.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection Connect(Sender* sender, Signal signal, const QObject* context,
                                Handler handler) {
  // The return type is given, so that the toolkit's count of the arguments
  // the slot takes need not instantiate the body with fewer of them.
  return QObject::connect(sender, signal, context, [handler](auto&&... args) -> void {
    HandleEvent([&] { CallHandler(handler, std::forward<decltype(args)>(args)...); });
  });
}

// Handles every event that is waiting, then returns.
void ProcessMessages();
// Called at the start of every ProcessMessages, when set.  For diagnostics
// and tests; the program sets none.
void SetProcessMessagesObserver(std::function<void()> observer);

// The running executable's full path (ANSI).
std::string ExeName();

// The arguments the program was started with, after its name, exactly as
// they were given (native names, which the code page may not hold).
const std::vector<std::string>& CommandLineArguments();

// The program's file version, "1.0.0.10".
const char* FileVersion();

// ---- The screen cursor -------------------------------------------------
using TCursor = int;
inline constexpr TCursor crDefault = 0;  // no override: each window's own cursor
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crHourGlass = -11;

// One cursor for the whole application; reading it back gives the value last
// set.  Any value other than crDefault overrides every window's cursor.
class TScreen {
public:
  TCursor Cursor() const { return Current; }
  void SetCursor(TCursor cursor);

private:
  TCursor Current = crDefault;
  bool Overriding = false;
};

TScreen& Screen();

}  // namespace glimmerand
