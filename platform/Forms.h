// The application object and the screen: the error box at the event loop,
// the application-wide busy cursor, processing pending messages, the
// executable's path and its version.
#pragma once

#include <QApplication>

#include <exception>
#include <string>

namespace glimmerand {

// An application whose event loop shows the message of an error that leaves
// an event handler in the error box, and then goes on with the next event.
class TApplication : public QApplication {
public:
  TApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// The error box: the error's message under the application title, with the
// error icon and OK.  A full stop is added unless the message ends in '.' or
// in a character that comes before it in the code page (a blank, '!', ')').
void ShowException(const std::exception& error);

// Handles every event that is waiting, then returns.
void ProcessMessages();

// The running executable's full path (ANSI).
std::string ExeName();

// The program's file version, "1.0.0.10".
const char* FileVersion();

// ---- The screen cursor -------------------------------------------------
using TCursor = int;
inline constexpr TCursor crDefault = 0;     // no override: each window's own cursor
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
