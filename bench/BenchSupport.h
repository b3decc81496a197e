// What the benchmark programs share: a step measured in a process of its own,
// so that its peak memory is its own.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <type_traits>

namespace glimmerand::bench {

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 when missing.
inline long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.compare(0, key.size(), key) == 0)
      return std::strtol(line.c_str() + key.size(), nullptr, 10);
  return -1;
}

// Lets the high-water mark start again from the present resident size.
inline void ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

struct Measure {
  double seconds;
  long startKiB;
  long peakKiB;
  char note[200];  // what a step that returns a text reported
};

// Runs step in a child process: setup first, then the measured step, then,
// not measured, check (nullptr for none), whose text becomes the note.  False
// when the child did not end normally with status 0, or was still running
// after timeoutSeconds (0: no limit) and was killed.
template <typename Setup, typename Step, typename Check>
bool RunInChild(Setup setup, Step step, Check check, Measure& m, unsigned timeoutSeconds) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) std::exit(2);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    auto state = setup();
    if (timeoutSeconds) ::alarm(timeoutSeconds);
    ResetPeak();
    Measure own{};
    own.startKiB = StatusKiB("VmRSS");
    auto begin = std::chrono::steady_clock::now();
    if constexpr (std::is_convertible_v<decltype(step(state)), std::string>) {
      const std::string note = step(state);
      note.copy(own.note, sizeof own.note - 1);
    } else {
      step(state);
    }
    own.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    own.peakKiB = StatusKiB("VmHWM");
    if constexpr (!std::is_null_pointer_v<Check>) {
      const std::string note = check(state);
      note.copy(own.note, sizeof own.note - 1);
    }
    if (::write(pipeFds[1], &own, sizeof own) != sizeof own) ::_exit(3);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  m = Measure{};
  bool ok = ::read(pipeFds[0], &m, sizeof m) == sizeof m;
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <typename Setup, typename Step>
bool RunInChild(Setup setup, Step step, Measure& m, unsigned timeoutSeconds = 0) {
  return RunInChild(setup, step, nullptr, m, timeoutSeconds);
}

// RunInChild for a step that must succeed: the program ends when it does not.
template <typename Setup, typename Step>
Measure InChild(Setup setup, Step step) {
  Measure m{};
  if (!RunInChild(setup, step, m)) {
    std::fprintf(stderr, "a measurement failed\n");
    std::exit(1);
  }
  return m;
}

}  // namespace glimmerand::bench
