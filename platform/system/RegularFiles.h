// How every reader of the program reads a file: only a regular file is read,
// and no further than the size it had when it was opened.
//
// A named pipe, a device (a link to /dev/zero), a socket or a directory has
// nothing to read: it can neither block a reader (the open does not wait for a
// writer, and nothing is read from it) nor feed it without end, and the
// reader gives the error it gives for a file that it cannot read, at once.  A
// regular file that grows while it is read ends where it ended when it was
// opened.
//
// The file streams opened for reading keep to it (TFileStream::fmOpenRead);
// a reader that takes a whole file at once calls ReadRegularFile.
//
// Plain C++ and POSIX without the rest of the platform: the image library
// module uses it too.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

namespace glimmerand {

// The bytes of the open file fd that its reader may read: the size of a
// regular file, taken when the file has just been opened; 0 for anything
// else, and when the size cannot be obtained.
inline std::int64_t ReadableSize(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return static_cast<std::int64_t>(st.st_size);
}

// Reads count bytes from the file's position, again after a signal;
// fewer only at the end of the file or on a failure (errno tells).
inline std::int64_t ReadFully(int fd, void* buffer, std::int64_t count) {
  std::int64_t done = 0;
  auto* p = static_cast<char*>(buffer);
  while (done < count) {
    const ssize_t n = ::read(fd, p + done, static_cast<std::size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

// The content of the file of that native name, up to the size it had when it
// was opened (less when it was cut short meanwhile).  0 when it was read, or
// the reason it was not: the open's errno (ENOENT for a missing file), EISDIR
// for a directory, EINVAL for any other file that is not a regular file,
// EFBIG for one larger than maxBytes, ENOMEM when its bytes cannot be held,
// or the errno of a failed read.  bytes is left empty unless the file was read.
// With firstBytes, only so many bytes from the file's start are read.
inline int ReadRegularFile(const std::string& nativeName, std::string& bytes,
                           std::int64_t maxBytes = std::numeric_limits<std::int64_t>::max(),
                           std::int64_t firstBytes = std::numeric_limits<std::int64_t>::max()) {
  bytes.clear();
  // O_NONBLOCK: the open of a named pipe does not wait for a writer.
  const int fd = ::open(nativeName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno;
  struct stat st;
  int error = 0;
  if (::fstat(fd, &st) != 0) error = errno;
  else if (S_ISDIR(st.st_mode)) error = EISDIR;
  else if (!S_ISREG(st.st_mode)) error = EINVAL;
  else if (st.st_size > maxBytes) error = EFBIG;
  if (!error) {
    try {
      bytes.resize(static_cast<std::size_t>(std::min<std::int64_t>(st.st_size, firstBytes)));
    } catch (const std::bad_alloc&) {
      error = ENOMEM;
    } catch (const std::length_error&) {
      error = ENOMEM;
    }
  }
  if (!error) {
    errno = 0;
    const std::int64_t done = ReadFully(fd, bytes.data(), static_cast<std::int64_t>(bytes.size()));
    if (done < static_cast<std::int64_t>(bytes.size()) && errno != 0) error = errno;
    else bytes.resize(static_cast<std::size_t>(done));
  }
  ::close(fd);
  if (error) std::string().swap(bytes);
  return error;
}

}  // namespace glimmerand
