/*
 * Runs a private X display for the tests and starts the program under test on it. An XServer
 * launches Xvfb, reads its display number and, when asked, adds a window manager and an
 * accessibility bus; each start waits until the service answers. Its other methods go through
 * RunCommand, which runs a command line tool such as xdotool or xprop in the environment built by
 * Environment(), apart from the close request, which goes out through SendCloseRequest. Windows
 * are passed around as decimal id strings, with an empty string for no window. A Program takes its
 * environment from an XServer, so the server has to be up first and to outlive it.
 */
#include "XSession.h"

#include <algorithm>

#include "XCloseRequest.h"

#include <QDeadlineTimer>
#include <QThread>

#include <signal.h>
#include <sys/prctl.h>

#include <cstdio>
#include <iostream>
#include <stdexcept>

namespace glimmerand::e2e {

namespace {

// Children die with the test process, also when it is killed at a timeout.
void DieWithParent(QProcess& process) {
  // The modifier runs in the child between fork and exec, and the kernel keeps the setting across
  // the exec. It therefore has to be installed before start().
  process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// Asks with SIGTERM first, so that the process can clean up, and kills it only after three
// seconds. A process that has ended or was never started is left alone.
void Stop(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  process.terminate();
  if (!process.waitForFinished(3000)) {
    process.kill();
    process.waitForFinished(3000);
  }
}

// Blank lines are dropped and a last line without a newline still counts: "12\n\n34" gives "12"
// and "34". Empty output gives an empty list, which callers read as nothing found.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      if (!line.empty()) lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Gives the exit code only of a command that ended by itself; one that does not start, runs out of
// time or crashes gives nullopt. The time limit applies to the start and to the run separately, so
// a call can last longer than timeoutMs.
std::optional<int> RunCommand(const QString& program, const QStringList& arguments,
                              const QProcessEnvironment& environment, int timeoutMs,
                              std::string* output, std::string* errors) {
  QProcess process;
  DieWithParent(process);
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.start(program, arguments);
  if (!process.waitForStarted(timeoutMs)) return std::nullopt;
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished(3000);
    return std::nullopt;
  }
  // Filled before the exit status is looked at, so a command that crashed still hands over what it
  // wrote. After a failed start or a timeout both strings keep what the caller had in them.
  if (output) *output = process.readAllStandardOutput().toStdString();
  if (errors) *errors = process.readAllStandardError().toStdString();
  if (process.exitStatus() != QProcess::NormalExit) return std::nullopt;
  return process.exitCode();
}

// ---- The server -------------------------------------------------------------

XServer::XServer(bool windowManager, bool accessibilityBus) : Server(std::make_unique<QProcess>()) {
  DieWithParent(*Server);
  Server->setProcessChannelMode(QProcess::SeparateChannels);
  Server->setStandardErrorFile(QProcess::nullDevice());
  // The server picks a free display number and writes it to its output.
  Server->start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                 QStringLiteral("tcp")});
  if (!Server->waitForStarted(10000)) throw std::runtime_error("Xvfb does not start");
  QDeadlineTimer deadline(15000);
  std::string number;
  // The number can arrive in pieces, and only the newline says that it is complete: without this
  // check, "9" could be taken for "99". "99\n" becomes the display name ":99".
  while (number.empty() || number.back() != '\n') {
    if (deadline.hasExpired() || !Server->waitForReadyRead(int(deadline.remainingTime()))) {
      // The destructor does not run for a constructor that throws, so the server is ended here.
      Stop(*Server);
      throw std::runtime_error("Xvfb gave no display number");
    }
    number += Server->readAllStandardOutput().toStdString();
  }
  number.pop_back();
  Name = ":" + number;
  // Name has to be set by now, because both helpers start their processes with Environment(),
  // which puts it into DISPLAY.
  if (windowManager) StartWindowManager();
  if (accessibilityBus) StartAccessibilityBus();
}

// Starts two processes in a fixed order: the session bus, whose address is read from its output,
// then the launcher, which needs that address in its environment. It returns once the launcher
// answers a request over the session bus.
void XServer::StartAccessibilityBus() {
  SessionBus = std::make_unique<QProcess>();
  DieWithParent(*SessionBus);
  SessionBus->setStandardErrorFile(QProcess::nullDevice());
  SessionBus->start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"),
                     QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
  if (!SessionBus->waitForStarted(10000)) throw std::runtime_error("dbus-daemon does not start");
  // One deadline for both waits: time spent on the address is no longer there for the
  // accessibility bus.
  QDeadlineTimer deadline(15000);
  std::string address;
  while (address.empty() || address.back() != '\n') {
    if (deadline.hasExpired() || !SessionBus->waitForReadyRead(int(deadline.remainingTime())))
      throw std::runtime_error("dbus-daemon gave no address");
    address += SessionBus->readAllStandardOutput().toStdString();
  }
  address.pop_back();
  // From here on Environment() carries the bus address, which the launcher, dbus-send and programs
  // started later rely on.
  SessionBusAddress = address;

  // The accessibility bus, which the program's controls and the screen
  // reader's side meet on; its launcher answers on the session bus.
  AccessibilityBus = std::make_unique<QProcess>();
  DieWithParent(*AccessibilityBus);
  AccessibilityBus->setProcessEnvironment(Environment());
  AccessibilityBus->setStandardOutputFile(QProcess::nullDevice());
  AccessibilityBus->setStandardErrorFile(QProcess::nullDevice());
  AccessibilityBus->start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"),
                          {QStringLiteral("--launch-immediately")});
  if (!AccessibilityBus->waitForStarted(10000))
    throw std::runtime_error("at-spi-bus-launcher does not start");
  // A started launcher need not have its name on the bus yet, so the request is repeated until it
  // succeeds. The deadline is checked after a failed try, so at least one is made.
  for (;;) {
    const std::optional<int> code =
        RunCommand(QStringLiteral("dbus-send"),
                   {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                    QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                    QStringLiteral("org.a11y.Bus.GetAddress")},
                   Environment(), 5000);
    if (code && *code == 0) return;
    if (deadline.hasExpired()) throw std::runtime_error("no accessibility bus");
    QThread::msleep(50);
  }
}

void XServer::StartWindowManager() {
  WindowManager = std::make_unique<QProcess>();
  DieWithParent(*WindowManager);
  QProcessEnvironment environment = Environment();
  // Its own configuration, the one it is installed with: not a developer's.
  environment.insert(QStringLiteral("HOME"), WindowManagerHome.path());
  // This variable would take precedence over the .config directory under HOME and undo the line
  // above.
  environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
  WindowManager->setProcessEnvironment(environment);
  WindowManager->setStandardOutputFile(QProcess::nullDevice());
  WindowManager->setStandardErrorFile(QProcess::nullDevice());
  WindowManager->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
  if (!WindowManager->waitForStarted(10000)) throw std::runtime_error("openbox does not start");
  // It has taken the screen once it names its check window on the root.
  QDeadlineTimer deadline(15000);
  // The result of xprop is not checked: if it fails, the output stays empty and the loop looks
  // again until the deadline.
  for (;;) {
    std::string output;
    RunCommand(QStringLiteral("xprop"),
               {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, Environment(),
               5000, &output);
    if (output.find("window id") != std::string::npos) return;
    if (deadline.hasExpired() || WindowManager->state() == QProcess::NotRunning)
      throw std::runtime_error("openbox does not manage the screen");
    QThread::msleep(50);
  }
}

// The clients go before what they connect to: the launcher before the session bus, and the X
// server last. The first three pointers are null when the service was not asked for.
XServer::~XServer() {
  if (AccessibilityBus) Stop(*AccessibilityBus);
  if (SessionBus) Stop(*SessionBus);
  if (WindowManager) Stop(*WindowManager);
  Stop(*Server);
}

// Built anew from the test process's environment at each call, so a variable set with qputenv just
// before a start reaches the program.
QProcessEnvironment XServer::Environment() const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DISPLAY"), Q(Name));
  // This and the next variable would describe the desktop the tests were started from, not the
  // display made here.
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.remove(QStringLiteral("XAUTHORITY"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  if (!SessionBusAddress.empty()) {
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), Q(SessionBusAddress));
    // The toolkit shows its controls on the bus without asking whether a
    // screen reader runs.
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
  }
  return environment;
}

// Gives the script's output line by line. A failure also gives an empty list, with the script's
// error text on the test's own error output. An empty pressTab leaves out the --press option.
std::vector<std::string> XServer::AccessibleTree(const std::string& windowRegex,
                                                 const std::string& pressTab) const {
  QStringList arguments{QStringLiteral(GLIMMERAND_E2E_SOURCE "/accessible_tree.py"),
                        Q(windowRegex)};
  if (!pressTab.empty()) arguments << QStringLiteral("--press") << Q(pressTab);
  std::string output, errors;
  const std::optional<int> code = RunCommand(QStringLiteral("/usr/bin/python3"), arguments,
                                             Environment(), 60000, &output, &errors);
  if (!code || *code != 0) {
    std::cerr << "accessible_tree.py: " << errors << "\n";
    return {};
  }
  return Lines(output);
}

// True only for exit code 0; a tool that is not installed, hangs or crashes counts as a failure
// like any other.
bool XServer::Xdotool(const QStringList& arguments, std::string* output, int timeoutMs,
                      std::string* errors) const {
  const std::optional<int> code =
      RunCommand(QStringLiteral("xdotool"), arguments, Environment(), timeoutMs, output, errors);
  return code && *code == 0;
}

// With a timeout of 0 it looks once and returns what is visible now; with a positive one xdotool
// itself waits for a match through --sync. The 10 seconds used for 0 only bound a search that
// hangs or is repeated.
std::vector<std::string> XServer::FindWindows(const std::string& nameRegex, int timeoutMs) const {
  QStringList arguments{QStringLiteral("search")};
  if (timeoutMs > 0) arguments << QStringLiteral("--sync");
  arguments << QStringLiteral("--onlyvisible") << QStringLiteral("--name") << Q(nameRegex);
  QDeadlineTimer deadline(timeoutMs > 0 ? timeoutMs : 10000);
  for (;;) {
    // New in each round: a search killed at its time limit leaves errors empty, so it ends the
    // loop below with an empty list.
    std::string output, errors;
    if (Xdotool(arguments, &output, static_cast<int>(std::max<qint64>(1, deadline.remainingTime())),
                &errors))
      return Lines(output);
    // A window that closes while the search reads it ends the search with an
    // X error and the same exit code as finding none: look again.
    if (errors.find("X Error") == std::string::npos || deadline.hasExpired()) return {};
  }
}

// Takes the first match when several windows fit the pattern, and gives an empty string when none
// shows up in time.
std::string XServer::WaitForWindow(const std::string& nameRegex, int timeoutMs) const {
  const std::vector<std::string> windows = FindWindows(nameRegex, timeoutMs);
  return windows.empty() ? std::string() : windows.front();
}

// Looks before it checks the time, so even a timeout of 0 gets one look.
bool XServer::WaitForNoWindow(const std::string& nameRegex, int timeoutMs) const {
  QDeadlineTimer deadline(timeoutMs);
  while (!FindWindows(nameRegex, 0).empty()) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(50);  // between two looks, not in place of one
  }
  return true;
}

// Sends the keys again as long as the window stays, in case they came before it was ready to take
// them. The keys may thus arrive more than once, so they should be ones that close the window.
bool XServer::AnswerWindow(const std::string& window, const std::string& nameRegex,
                           const std::string& keys, int timeoutMs) const {
  // Gone: that window no longer shows under that name.  Another of the same
  // name (the next box of a chain) does not count.
  auto gone = [&] {
    const std::vector<std::string> shown = FindWindows(nameRegex, 0);
    return std::find(shown.begin(), shown.end(), window) == shown.end();
  };
  QDeadlineTimer deadline(timeoutMs);
  for (;;) {
    if (gone()) return true;
    // Keys go only to that window: a focus that fails sends none.
    if (Focus(window)) Key(keys);
    // One round waits three seconds at most, and less near the end: with 1200 ms left, it waits
    // 1200 ms. The loop then sends the keys again or gives up.
    QDeadlineTimer look(std::min<qint64>(3000, deadline.remainingTime()));
    while (!gone()) {
      if (look.hasExpired()) break;
      QThread::msleep(50);
    }
    if (gone()) return true;
    if (deadline.hasExpired()) return false;
  }
}

// An empty string stands both for a window without a name and for one that could not be read.
std::string XServer::WindowName(const std::string& window) const {
  std::string output;
  if (!Xdotool({QStringLiteral("getwindowname"), Q(window)}, &output)) return std::string();
  if (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

// Raises first, then waits through --sync until the window has the focus, so that a Key or Type
// that follows reaches it.
bool XServer::Focus(const std::string& window) const {
  return Xdotool({QStringLiteral("windowraise"), Q(window)}) &&
         Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), Q(window)});
}

// No window is named, so the keys go to whatever has the focus; call Focus first where that
// matters. The names are xdotool's, such as "alt+F4".
bool XServer::Key(const std::string& keys) const {
  return Xdotool({QStringLiteral("key"), Q(keys)});
}

// Goes to the focused window, as Key does, with 20 ms between the keystrokes.
bool XServer::Type(const std::string& text) const {
  return Xdotool(
      {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), Q(text)});
}

// The point counts from the window's top left corner. The real pointer is moved and pressed there,
// so a window lying over that point takes the click instead.
bool XServer::Click(const std::string& window, int x, int y) const {
  return Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), Q(window),
                  QStringLiteral("--sync"), QString::number(x), QString::number(y),
                  QStringLiteral("click"), QStringLiteral("1")});
}

bool XServer::RequestClose(const std::string& window) const {
  // The id must be a decimal one as FindWindows gives it; std::stoul throws on an empty string, so
  // check the result of WaitForWindow first.
  return SendCloseRequest(Name, std::stoul(window));
}

// Takes the root window, so the picture shows the whole screen with the windows as they overlap.
bool XServer::Screenshot(const std::string& path) const {
  const std::optional<int> code =
      RunCommand(QStringLiteral("import"),
                 {QStringLiteral("-display"), Q(Name), QStringLiteral("-window"),
                  QStringLiteral("root"), Q(path)},
                 Environment(), 20000);
  return code && *code == 0;
}

// Returns xprop's whole line, with name, type and value, so callers look for the '=' or for a word
// in it. A property that is not set gives an empty string.
std::string XServer::Property(const std::string& window, const std::string& name) const {
  std::string output;
  RunCommand(QStringLiteral("xprop"), {QStringLiteral("-id"), Q(window), Q(name)}, Environment(),
             10000, &output);
  if (output.find("not found") != std::string::npos ||
      output.find("no such atom") != std::string::npos)
    return {};
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

// The window manager keeps this list from bottom to top, so a later place means a higher window.
// Without a window manager to set it, the result is empty.
std::vector<std::string> XServer::StackingOrder() const {
  std::string output;
  RunCommand(QStringLiteral("xprop"),
             {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}, Environment(),
             10000, &output);
  // "..._STACKING(WINDOW): window id # 0x400007, 0x600003": the ids, in
  // decimal as xdotool gives them.
  std::vector<std::string> windows;
  // std::stoul stops at the comma after each id, so the rest of the line can be passed whole.
  // "0x400007" becomes "4194311", which compares equal to the id from FindWindows.
  for (std::size_t at = output.find("0x"); at != std::string::npos; at = output.find("0x", at + 2))
    windows.push_back(std::to_string(std::stoul(output.substr(at), nullptr, 16)));
  return windows;
}

// Leaves the four values untouched when xdotool fails; a key absent from its output gives 0.
bool XServer::Geometry(const std::string& window, int& x, int& y, int& width, int& height) const {
  std::string shell;
  if (!Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), Q(window)}, &shell))
    return false;
  auto value = [&](const std::string& key) {
    // The newline in front ties the key to the start of a line, so it cannot match the end of a
    // longer name. The 2 skips that newline and the '=': for "X" the number starts three
    // characters after the match.
    const std::size_t at = shell.find("\n" + key + "=");
    return at == std::string::npos ? 0 : std::stoi(shell.substr(at + key.size() + 2));
  };
  x = value("X");
  y = value("Y");
  width = value("WIDTH");
  height = value("HEIGHT");
  return true;
}

// Widens the window's own area by its borders. A window of 400 by 300 at (100, 120) with the
// extents 1, 1, 20, 5 gives a frame of 402 by 325 at (99, 100).
bool XServer::FrameGeometry(const std::string& window, int& x, int& y, int& width,
                            int& height) const {
  if (!Geometry(window, x, y, width, height)) return false;
  // The frame's extents: left, right, top, bottom.
  const std::string extents = Property(window, "_NET_FRAME_EXTENTS");
  const std::size_t equals = extents.find('=');
  if (equals == std::string::npos) return true;  // no frame
  int left = 0, right = 0, top = 0, bottom = 0;
  if (std::sscanf(extents.c_str() + equals + 1, " %d, %d, %d, %d", &left, &right, &top, &bottom) !=
      4)
    return false;
  x -= left;
  y -= top;
  width += left + right;
  height += top + bottom;
  return true;
}

// ---- The program ------------------------------------------------------------

Program::Program(const XServer& server, const std::string& executable, const QStringList& arguments,
                 const std::string& configDir, const std::string& logFile,
                 const std::string& workingDirectory) {
  // Needed before start(), like the environment, the channels and the directory set below.
  DieWithParent(Process);
  QProcessEnvironment environment = server.Environment();
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Q(configDir));
  // Options already set by whoever runs the tests win over the suppression file.
  if (!environment.contains(QStringLiteral("LSAN_OPTIONS")))
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
                       QStringLiteral("suppressions=" GLIMMERAND_LSAN_SUPPRESSIONS));
  if (RuntimeDir.isValid())
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), RuntimeDir.path());
  Process.setProcessEnvironment(environment);
  // Both output streams end up in the one log file, in the order they were written.
  Process.setProcessChannelMode(QProcess::MergedChannels);
  Process.setStandardOutputFile(Q(logFile));
  if (!workingDirectory.empty()) Process.setWorkingDirectory(Q(workingDirectory));
  Process.start(Q(executable), arguments);
  if (!Process.waitForStarted(10000)) throw std::runtime_error("cannot start " + executable);
}

// Ends a program that a failed test left running.
Program::~Program() { Stop(Process); }

bool Program::Running() const { return Process.state() != QProcess::NotRunning; }

// A program still running at the time limit is stopped and gives nullopt, as does one that
// crashed, so a comparison with 0 fails for both.
std::optional<int> Program::WaitForExit(int timeoutMs) {
  // waitForFinished also returns false for a process that had already ended; Running() tells that
  // case from a timeout, and its exit code is still returned.
  if (!Process.waitForFinished(timeoutMs) && Running()) {
    Stop(Process);
    return std::nullopt;
  }
  if (Process.exitStatus() != QProcess::NormalExit) return std::nullopt;
  return Process.exitCode();
}

}  // namespace glimmerand::e2e
