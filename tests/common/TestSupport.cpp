/*
 * Converts bytes to and from hex text, changes process-wide settings for the life of an object,
 * and runs an action in a forked child that hands its result back as text. The guard objects save
 * the old file size limit, signal handler or environment variable in their constructor and put it
 * back in their destructor, so nested guards must end in reverse order. OutcomeUnderFileSizeLimit
 * builds on OutcomeInChild, so its limit ends with the child.
 */
#include "TestSupport.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace glimmerand::test {

// Tokens are split at whitespace and read in base 16, so "2C" gives 44. A token that does not
// start as a number makes std::stoi throw.
std::string Bytes(const std::string& hex) {
  std::string out;
  std::istringstream in(hex);
  std::string token;
  while (in >> token) out += static_cast<char>(std::stoi(token, nullptr, 16));
  return out;
}

std::string Hex(const std::string& bytes) {
  std::string out;
  char buf[4];
  // Unsigned, so that byte E4 prints as "E4" and is not sign-extended to "FFFFFFE4".
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02X", c);
    if (!out.empty()) out += ' ';
    out += buf;
  }
  return out;
}

FileSizeLimit::FileSizeLimit(unsigned long long bytes) {
  struct rlimit limit;
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return;
  SavedCurrent = limit.rlim_cur;
  // Only the soft limit is lowered. The hard limit stays, which lets the destructor raise the soft
  // one again without privileges.
  limit.rlim_cur = bytes;
  // The write fails instead of the process ending with SIGXFSZ.
  SavedHandler = ::signal(SIGXFSZ, SIG_IGN);
  Set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit() {
  struct rlimit limit;
  if (Set && ::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
    limit.rlim_cur = SavedCurrent;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ::signal(SIGXFSZ, SavedHandler);
}

std::string OutcomeInChild(unsigned seconds, const std::function<std::string()>& action) {
  int fds[2];
  if (::pipe(fds) != 0) return "(no pipe)";
  // Output still buffered at the fork would exist in both processes and could be printed twice.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return "(no child)";
  if (pid == 0) {
    ::close(fds[0]);
    ::alarm(seconds);
    std::string text;
    try {
      text = action();
    } catch (const std::exception& e) {
      text = std::string("(exception: ") + e.what() + ")";
    } catch (...) {
      text = "(exception)";
    }
    // A pipe may take only part of the text at a time. A failed write ends the child with status
    // 2, which the parent reports as an abnormal end.
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
      if (n <= 0) ::_exit(2);
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  // Read to the end before waiting: a child whose text overfills the pipe blocks until someone
  // reads, so waiting first would hang until the alarm.
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
    return "(still at work after " + std::to_string(seconds) + " s)";
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "(the child ended abnormally)";
  return text;
}

std::string OutcomeUnderFileSizeLimit(unsigned long long bytes,
                                      const std::function<std::string()>& action) {
  return OutcomeInChild(30, [&] {
    struct rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("(no file size limit)");
    limit.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("(no file size limit)");
    return action();
  });
}

TempDir::TempDir() {
  if (!Dir.isValid()) throw std::runtime_error("cannot make a temporary directory");
}

std::string TempDir::Path() const { return Dir.path().toStdString(); }

std::string TempDir::File(const std::string& name) const { return Path() + "/" + name; }

TempConfigDir::TempConfigDir() {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  HadValue = old != nullptr;
  // Copied before setenv, which may invalidate the pointer from getenv.
  if (old) OldValue = old;
  setenv("XDG_CONFIG_HOME", Path().c_str(), 1);
}

TempConfigDir::~TempConfigDir() {
  if (HadValue) setenv("XDG_CONFIG_HOME", OldValue.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

// A file that cannot be opened gives "", the same as an empty one.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

LinkInTheWay::LinkInTheWay(std::string name, std::string target, bool dangling)
    : Link(std::move(name)), Target(std::move(target)), Dangling(dangling) {
  if (!Dangling) WriteWholeFile(Target, "precious " + Link);
  if (::symlink(Target.c_str(), Link.c_str()) != 0) throw std::runtime_error("cannot link " + Link);
}

std::string LinkInTheWay::Problem() const {
  // lstat examines the link itself, where stat would follow it and report the target.
  struct stat st;
  if (::lstat(Link.c_str(), &st) != 0) return Link + " is gone";
  if (S_ISLNK(st.st_mode)) return Link + " is still a link";
  if (!S_ISREG(st.st_mode)) return Link + " is no file";
  if (Dangling) {
    if (::lstat(Target.c_str(), &st) == 0) return "a file appeared at " + Target;
  } else if (ReadWholeFile(Target) != "precious " + Link) {
    return Target + " was changed";
  }
  return "";
}

}  // namespace glimmerand::test
