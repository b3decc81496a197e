#include "TestSupport.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace glimmerand::test {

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

TempDir::TempDir() {
  if (!Dir.isValid()) throw std::runtime_error("cannot make a temporary directory");
}

std::string TempDir::Path() const { return Dir.path().toStdString(); }

std::string TempDir::File(const std::string& name) const { return Path() + "/" + name; }

TempConfigDir::TempConfigDir() {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  HadValue = old != nullptr;
  if (old) OldValue = old;
  setenv("XDG_CONFIG_HOME", Path().c_str(), 1);
}

TempConfigDir::~TempConfigDir() {
  if (HadValue) setenv("XDG_CONFIG_HOME", OldValue.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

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
