#include "TextFiles.h"

#include "SysUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace glimmerand {

namespace {
constexpr std::size_t BufferLimit = 64 * 1024;
}

TTextFileWriter::TTextFileWriter(const std::string& fileName) : Name(fileName) {
  if (fileName.empty()) Fail(ENOENT);
  Fd = ::open(NativeFileName(fileName).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK,
              0666);
  if (Fd < 0) Fail(errno);
  struct stat st;
  if (::fstat(Fd, &st) == 0 && !S_ISREG(st.st_mode)) {
    ::close(Fd);
    Fd = -1;
    Fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  }
  ::fcntl(Fd, F_SETFL, ::fcntl(Fd, F_GETFL) & ~O_NONBLOCK);
}

TTextFileWriter::~TTextFileWriter() {
  if (Fd >= 0) ::close(Fd);
}

void TTextFileWriter::WriteLn(std::string_view line) {
  if (Fd < 0) Fail(EBADF);
  Buffer.append(line);
  Buffer.append("\r\n");
  if (Buffer.size() >= BufferLimit) WriteOut();
}

void TTextFileWriter::Close() {
  if (Fd < 0) return;
  WriteOut();
  const int fd = Fd;
  Fd = -1;
  if (::close(fd) != 0) Fail(errno);
}

void TTextFileWriter::WriteOut() {
  std::size_t done = 0;
  while (done < Buffer.size()) {
    ssize_t n = ::write(Fd, Buffer.data() + done, Buffer.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    if (n == 0) Fail(ENOSPC);
    done += static_cast<std::size_t>(n);
  }
  Buffer.clear();
}

void TTextFileWriter::Fail(int error) {
  Buffer.clear();
  if (Fd >= 0) {
    ::close(Fd);
    Fd = -1;
  }
  throw EInOutError(msg::InOutError(error, Name, SysErrorMessage(error)));
}

}  // namespace glimmerand
