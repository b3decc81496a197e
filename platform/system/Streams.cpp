/*
 * Moves bytes to and from a block of memory or a locked file. The file constructor opens, refuses
 * a directory, locks, and only then truncates or fixes the read limit, so a refused lock leaves
 * the content untouched. Pos follows the descriptor's own offset, and Read, Write and Seek move
 * both together. A rewritten file gets its final length in Close, from the End that Write keeps.
 */
#include "Streams.h"

#include "RegularFiles.h"
#include "SysUtils.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace glimmerand {

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count) {
  // A negative count becomes 0; with 10 bytes and Pos 8, a count of 5 reads 2.
  std::int64_t n = std::clamp<std::int64_t>(Size() - Pos, 0, std::max<std::int64_t>(count, 0));
  if (n > 0) std::memcpy(buffer, Bytes.data() + Pos, static_cast<std::size_t>(n));
  Pos += n;
  return n;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
  if (count <= 0) return 0;
  auto end = static_cast<std::size_t>(Pos + count);
  if (end > Bytes.size()) Bytes.resize(end);
  std::memcpy(Bytes.data() + Pos, buffer, static_cast<std::size_t>(count));
  Pos += count;
  return count;
}

namespace {

// Opens the name without following a link at it; a link standing there is
// removed and the open tried again (a few times, should links keep coming).
int OpenReplacingLink(const char* native, int flags) {
  for (int attempt = 0;; ++attempt) {
    const int fd = ::open(native, flags | O_NOFOLLOW, 0666);
    // With O_NOFOLLOW a link at the name fails with ELOOP. Attempts 0 to 3 make at most four opens
    // and three removals.
    if (fd >= 0 || errno != ELOOP || attempt == 3) return fd;
    struct stat st;
    // ELOOP can also come from links among the directories, and then nothing is removed. lstat may
    // have changed errno, so it is set again for the caller.
    if (::lstat(native, &st) != 0 || !S_ISLNK(st.st_mode)) {
      errno = ELOOP;
      return -1;
    }
    if (::unlink(native) != 0 && errno != ENOENT) return -1;
  }
}

}  // namespace

TFileStream::TFileStream(const std::string& fileName, Mode mode, TLinkAtName link)
    : Name(fileName) {
  // O_NONBLOCK keeps a named pipe or a device from blocking the open; it is
  // switched off again once the file is known not to be a directory.
  int flags = O_CLOEXEC | O_NONBLOCK;
  switch (mode) {
    case fmCreate:
    case fmRewrite: flags |= O_WRONLY | O_CREAT; break;
    case fmOpenRead: flags |= O_RDONLY; break;
    case fmOpenWrite: flags |= O_WRONLY; break;
  }
  const bool creating = mode == fmCreate || mode == fmRewrite;
  auto fail = [&](const std::string& reason) {
    if (creating) throw EFCreateError(msg::CannotCreateFile(fileName, reason));
    throw EFOpenError(msg::CannotOpenFile(fileName, reason));
  };
  if (fileName.empty()) fail(SysErrorMessage(ENOENT));
  std::string native = NativeFileName(fileName);
  Fd = creating && link == TLinkAtName::Replace ? OpenReplacingLink(native.c_str(), flags)
                                                : ::open(native.c_str(), flags, 0666);
  if (Fd < 0) fail(SysErrorMessage(errno));
  struct stat st;
  // A constructor that throws gets no destructor call, so each failure from here on closes Fd
  // itself.
  if (::fstat(Fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(Fd);
    Fd = -1;
    fail(SysErrorMessage(EISDIR));
  }
  ::fcntl(Fd, F_SETFL, ::fcntl(Fd, F_GETFL) & ~O_NONBLOCK);
  if (::flock(Fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    ::close(Fd);
    Fd = -1;
    fail(error == EWOULDBLOCK ? SharingViolationMessage() : SysErrorMessage(error));
  }
  // Truncate only once the file is ours, so that a file held elsewhere stays whole.
  if (mode == fmCreate && ::ftruncate(Fd, 0) != 0) {
    int error = errno;
    ::close(Fd);
    Fd = -1;
    fail(SysErrorMessage(error));
  }
  Rewriting = mode == fmRewrite;
  if (mode == fmOpenRead) ReadLimit = ReadableSize(Fd);
}

// Takes the descriptor as it is, without lock, directory check or read limit. Pos starts at 0, so
// the descriptor must stand at the start of its file.
std::unique_ptr<TFileStream> TFileStream::Adopt(const std::string& fileName, int fd) {
  return std::unique_ptr<TFileStream>(new TFileStream(fileName, fd));
}

TFileStream::~TFileStream() { Close(); }

std::int64_t TFileStream::Read(void* buffer, std::int64_t count) {
  // After a Seek beyond the limit the difference is negative, and the next line returns 0.
  if (ReadLimit >= 0) count = std::min(count, ReadLimit - Pos);
  if (Fd < 0 || count <= 0) return 0;
  const std::int64_t done = ReadFully(Fd, buffer, count);
  Pos += done;
  return done;
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count) {
  std::int64_t done = 0;
  const auto* p = static_cast<const char*>(buffer);
  while (Fd >= 0 && done < count) {
    ssize_t n = ::write(Fd, p + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  Pos += done;
  // Going back does not lower End: after 100 bytes, a Seek to 0 and 4 more, Pos is 4 and End still
  // 100.
  if (Pos > End) End = Pos;
  return done;
}

std::int64_t TFileStream::Seek(std::int64_t offset) {
  off_t result = ::lseek(Fd, static_cast<off_t>(offset), SEEK_SET);
  if (result >= 0) Pos = result;
  return Pos;
}

void TFileStream::SkipHole() {
  if (Fd < 0 || ReadLimit < 0 || Pos >= ReadLimit) return;
  off_t data = ::lseek(Fd, static_cast<off_t>(Pos), SEEK_DATA);
  // ENXIO: only a hole follows; other failures (no such support) skip nothing.
  if (data < 0 && errno != ENXIO) return;
  // SEEK_DATA has already moved the descriptor, perhaps past the limit in a file that grew; Seek
  // brings it and Pos together again.
  Seek(data < 0 || data > ReadLimit ? ReadLimit : data);
}

std::int64_t TFileStream::Size() const {
  if (ReadLimit >= 0) return ReadLimit;
  struct stat st;
  if (Fd < 0 || ::fstat(Fd, &st) != 0) return 0;
  return st.st_size;
}

bool TFileStream::Flush() { return Fd >= 0 && ::fsync(Fd) == 0; }

// Fd is cleared first, so a second call does nothing and returns true. The destructor drops the
// result, so a writer that must learn of a failure calls this itself. In a rewrite with 500 old
// bytes and End at 120, the file is cut to 120 while still locked.
bool TFileStream::Close() {
  if (Fd < 0) return true;
  int fd = Fd;
  Fd = -1;
  if (Rewriting) {
    struct stat st;
    if (::fstat(fd, &st) != 0 ||
        (st.st_size > End && ::ftruncate(fd, static_cast<off_t>(End)) != 0)) {
      const int error = errno;
      ::close(fd);
      errno = error;
      return false;
    }
  }
  return ::close(fd) == 0;
}

}  // namespace glimmerand
