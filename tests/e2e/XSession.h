// The end-to-end harness: an X server of its own (Xvfb, no window manager)
// per test, the real program started on it, and the program driven with real
// X input (xdotool).  Every wait is bounded; the program and the server are
// killed when their objects go, and die with the test process.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmerand::e2e {

// Runs a command to its end within timeoutMs; nullopt when it could not start
// or was killed at the timeout.  Standard output is returned in output, the
// error output in errors.
std::optional<int> RunCommand(const QString& program, const QStringList& arguments,
                              const QProcessEnvironment& environment, int timeoutMs,
                              std::string* output = nullptr, std::string* errors = nullptr);

// An Xvfb on the first free display number, without TCP; with a window
// manager (openbox) on it when asked, for the cases about closing,
// activation, stacking and the focus coming back, which only one gives; and
// with a session bus and an accessibility bus of its own when asked, on
// which the program's clients show the controls as a screen reader reads
// them.
class XServer {
public:
  // Throws std::runtime_error when the server, the window manager or the
  // buses do not come up.
  explicit XServer(bool windowManager = false, bool accessibilityBus = false);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  const std::string& Display() const { return Name; }  // ":<n>"
  // The environment of a client of this server.
  QProcessEnvironment Environment() const;

  // The X ids (decimal) of the visible windows whose name matches the
  // regular expression, waiting up to timeoutMs for the first one.  With a
  // timeout of 0 it only looks.
  std::vector<std::string> FindWindows(const std::string& nameRegex, int timeoutMs) const;
  // The first such window, or "" when none appeared in time.
  std::string WaitForWindow(const std::string& nameRegex, int timeoutMs) const;
  // Waits until no visible window's name matches; false at the timeout.
  bool WaitForNoWindow(const std::string& nameRegex, int timeoutMs) const;
  // Focuses the window and sends the keys until that window no longer shows
  // under that name, or the timeout: a busy program may take its focus only
  // after the first keys were sent elsewhere.  A window of the same name that
  // follows it (the next box of a chain) is not answered.  False at the
  // timeout.
  bool AnswerWindow(const std::string& window, const std::string& nameRegex,
                    const std::string& keys, int timeoutMs) const;
  std::string WindowName(const std::string& window) const;

  // Input.  Without a window manager a window gets the focus only when it
  // is given it; the close request is the one a window manager sends.
  bool Focus(const std::string& window) const;
  bool Key(const std::string& keys) const;  // xdotool key names, "Return", "alt+o"
  bool Type(const std::string& text) const;
  bool Click(const std::string& window, int x, int y) const;  // left button, window coordinates
  bool RequestClose(const std::string& window) const;
  // The whole screen into a PNG file.
  bool Screenshot(const std::string& path) const;

  // With a window manager: the managed windows from the bottom of the stack
  // to its top, and a window's frame (its place on the screen, title bar and
  // border included).
  std::vector<std::string> StackingOrder() const;
  // A window's place on the screen and its size, without its frame.
  bool Geometry(const std::string& window, int& x, int& y, int& width, int& height) const;
  bool FrameGeometry(const std::string& window, int& x, int& y, int& width, int& height) const;
  // A window's property as xprop prints it ("" when it has none).
  std::string Property(const std::string& window, const std::string& name) const;

  // xdotool with these arguments; false when it failed or timed out.
  bool Xdotool(const QStringList& arguments, std::string* output = nullptr, int timeoutMs = 10000,
               std::string* errors = nullptr) const;

  // With the accessibility bus: the program's window whose name matches, as
  // tests/e2e/accessible_tree.py prints it (one line for each object: depth,
  // role, name, selected), after pressing the page tab of that name when one
  // is given.  Empty when the window did not show on the bus in time.
  std::vector<std::string> AccessibleTree(const std::string& windowRegex,
                                          const std::string& pressTab = {}) const;

private:
  void StartWindowManager();
  void StartAccessibilityBus();

  std::unique_ptr<QProcess> Server;
  std::unique_ptr<QProcess> WindowManager;
  std::unique_ptr<QProcess> SessionBus;
  std::unique_ptr<QProcess> AccessibilityBus;
  std::string SessionBusAddress;
  QTemporaryDir WindowManagerHome;
  std::string Name;
};

// The program, started on a server with its settings in configDir.  Its
// output (the sanitizers' reports included) goes to logFile.
class Program {
public:
  // It starts in workingDirectory, or in the test's when that is empty.
  Program(const XServer& server, const std::string& executable, const QStringList& arguments,
          const std::string& configDir, const std::string& logFile,
          const std::string& workingDirectory = {});
  ~Program();  // kills it when it still runs
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The exit code once it has ended on its own within timeoutMs; nullopt
  // when it still ran (it is killed then) or crashed.
  std::optional<int> WaitForExit(int timeoutMs);
  bool Running() const;

private:
  QTemporaryDir RuntimeDir;  // XDG_RUNTIME_DIR, which the toolkit wants private
  QProcess Process;
};

}  // namespace glimmerand::e2e
