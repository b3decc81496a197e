#include "ReplacingFileStream.h"

#include "SysUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace glimmerand {

namespace {

// The directory of a native file name ("." for a bare name) and the name in it.
std::string DirectoryOf(const std::string& nativeFileName) {
  std::string::size_type slash = nativeFileName.rfind('/');
  return slash == std::string::npos ? std::string(".")
         : slash == 0               ? std::string("/")
                                    : nativeFileName.substr(0, slash);
}

std::string NameOf(const std::string& nativeFileName) {
  std::string::size_type slash = nativeFileName.rfind('/');
  return slash == std::string::npos ? nativeFileName : nativeFileName.substr(slash + 1);
}

// Forces a directory entry that was just changed onto the disk.  Some file
// systems refuse this for directories; the file itself is on the disk then,
// so a refusal is not a failure of the save.
void SyncDirectory(const std::string& nativeFileName) {
  int fd = ::open(DirectoryOf(nativeFileName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// What the names of the new files for the file named name (in dir) begin
// with, before ".saving-": the name itself.  When a new file's name would then
// be longer than the longest name the directory takes, as much of the name as
// leaves room, then "~" and 16 hexadecimal digits of a hash of the whole name,
// so that the new files of two long names that begin alike are never taken
// for each other's.
std::string NewFileBase(const std::string& dir, const std::string& name) {
  long longest = ::pathconf(dir.c_str(), _PC_NAME_MAX);
  if (longest <= 0) longest = NAME_MAX;
  // ".saving-", a process number, "-" and a number below 1000, with room to spare.
  constexpr std::size_t suffix = 8 + 10 + 1 + 4;
  constexpr std::size_t hash = 1 + 16;
  const auto limit = static_cast<std::size_t>(longest);
  if (name.size() + suffix <= limit) return name;
  std::size_t keep = limit > suffix + hash ? limit - suffix - hash : 0;
  // Not in the middle of a UTF-8 character.
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  std::uint64_t fnv = 0xCBF29CE484222325ull;  // FNV-1a
  for (unsigned char c : name) fnv = (fnv ^ c) * 0x100000001B3ull;
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(fnv));
  return name.substr(0, keep) + "~" + digits;
}

// Whether name is that of a new file that a stream for a file whose new
// files begin with base writes: base + ".saving-" + a process number + "-" +
// a number.
bool IsNewFileName(const std::string& name, const std::string& base) {
  const std::string prefix = base + ".saving-";
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  std::size_t i = prefix.size(), digits = 0;
  while (i < name.size() && name[i] >= '0' && name[i] <= '9') ++i, ++digits;
  if (digits == 0 || i == name.size() || name[i] != '-') return false;
  digits = 0;
  for (++i; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) ++digits;
  return digits > 0 && i == name.size();
}

// Removes the new files that earlier saves of the file left behind when their
// process ended before it could remove them (a kill, a power cut).  The
// writer of such a file holds it locked while it lives, so a file that
// nobody holds is left over; one that is held belongs to a save in progress
// and stays.  Runs while the existing file is held, so no other save of it
// starts meanwhile.
void RemoveLeftoverNewFiles(const std::string& nativeFileName) {
  const std::string dir = DirectoryOf(nativeFileName);
  const std::string base = NewFileBase(dir, NameOf(nativeFileName));
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (dirent* entry = ::readdir(d)) {
    if (!IsNewFileName(entry->d_name, base)) continue;
    int fd = ::openat(::dirfd(d), entry->d_name,
                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlinkat(::dirfd(d), entry->d_name, 0);
    ::close(fd);
  }
  ::closedir(d);
}

}  // namespace

TReplacingFileStream::TReplacingFileStream(const std::string& fileName) : Name(fileName) {
  auto fail = [&](int error) {
    Discard();
    throw EFCreateError(msg::CannotCreateFile(
        fileName, error == EWOULDBLOCK ? SharingViolationMessage() : SysErrorMessage(error)));
  };
  if (fileName.empty()) fail(ENOENT);
  NativeName = NativeFileName(fileName);
  // Save through a link into the file it names, so that the link stays a link
  // and the file that others see through it is the one replaced.
  if (char* real = ::realpath(NativeName.c_str(), nullptr)) {
    NativeName = real;
    std::free(real);
  }

  // The existing file must be one that could be written in place, and it is
  // held until the new one has replaced it.  O_NONBLOCK keeps a named pipe
  // from stopping the program.
  mode_t mode = 0666;
  bool keepMode = false;
  HeldFd = ::open(NativeName.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (HeldFd < 0) {
    if (errno != ENOENT) fail(errno);
  } else {
    struct stat st;
    if (::fstat(HeldFd, &st) != 0) fail(errno);
    if (!S_ISREG(st.st_mode)) fail(EISDIR);
    if (::flock(HeldFd, LOCK_EX | LOCK_NB) != 0) fail(errno);
    mode = st.st_mode & 07777;
    keepMode = true;
    RemoveLeftoverNewFiles(NativeName);
  }

  // Beside the file, named after it (shortened when its name is long).
  const std::string name = NameOf(NativeName);
  const std::string prefix = NativeName.substr(0, NativeName.size() - name.size()) +
                             NewFileBase(DirectoryOf(NativeName), name) + ".saving-" +
                             std::to_string(::getpid()) + "-";
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    std::string candidate = prefix + std::to_string(attempt);
    fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd >= 0) {
      // Held at once: a file that nobody holds is taken for a leftover.
      ::flock(fd, LOCK_EX | LOCK_NB);
      NewName = candidate;
    } else if (errno != EEXIST || attempt >= 1000) {
      fail(errno);
    }
  }
  NewFile = TFileStream::Adopt(fileName, fd);
  if (keepMode) ::fchmod(fd, mode);
}

TReplacingFileStream::~TReplacingFileStream() { Discard(); }

void TReplacingFileStream::Discard() {
  NewFile.reset();
  if (!Replaced && !NewName.empty()) ::unlink(NewName.c_str());
  NewName.clear();
  if (HeldFd >= 0) ::close(HeldFd);
  HeldFd = -1;
}

std::int64_t TReplacingFileStream::Write(const void* buffer, std::int64_t count) {
  return NewFile ? NewFile->Write(buffer, count) : 0;
}

std::int64_t TReplacingFileStream::Position() const { return NewFile ? NewFile->Position() : 0; }

std::int64_t TReplacingFileStream::Size() const { return NewFile ? NewFile->Size() : 0; }

void TReplacingFileStream::Commit() {
  if (!NewFile || !NewFile->Flush() || !NewFile->Close()) throw EWriteError(msg::StreamWrite);
  if (::rename(NewName.c_str(), NativeName.c_str()) != 0)
    throw EFCreateError(msg::CannotCreateFile(Name, SysErrorMessage(errno)));
  Replaced = true;
  SyncDirectory(NativeName);
  Discard();
}

}  // namespace glimmerand
