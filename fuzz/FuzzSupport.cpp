/*
 * Initialize creates a private directory, records its path and points the settings location there
 * before constructing the application. TempFile builds on that record, so called earlier it would
 * give a path under the root. An exit handler deletes the directory.
 */
#include "FuzzSupport.h"

#include "Forms.h"

#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace glimmerand::fuzz {

namespace {

std::string& Directory() {
  static std::string dir;
  return dir;
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

void RemoveDirectory() {
  // Depth-first order empties each directory before remove reaches it; symbolic links are not
  // followed.
  if (!Directory().empty()) ::nftw(Directory().c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace

void Initialize(int* argc, char*** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The settings file of a bare name would land in the user's configuration.
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/glimmerand-fuzz-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  Directory() = pattern;
  ::setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
  // Registered after the path string exists and before the application does: at exit the
  // application goes first, then the directory, then the string.
  std::atexit(RemoveDirectory);
  // Lives for the whole run: the readers' pictures need it.
  static std::unique_ptr<TApplication> app = std::make_unique<TApplication>(*argc, *argv);
}

std::string TempFile(const std::string& name) { return Directory() + "/" + name; }

void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    std::perror(path.c_str());
    std::abort();
  }
  std::size_t done = 0;
  // A write may take only part of the bytes, so the next one resumes at done.
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      std::perror(path.c_str());
      std::abort();
    }
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

}  // namespace glimmerand::fuzz
