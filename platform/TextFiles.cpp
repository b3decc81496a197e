/*
 * Moves text between memory and a file stream through a 64 KB buffer. The writer collects lines
 * and passes them on in blocks, so Close has to follow the last line to write what is still held.
 * Reading goes through Peek, which refills the buffer when it is used up; the other read methods
 * thus work across block ends.
 */
#include "TextFiles.h"

#include "SysUtils.h"

#include <cerrno>
#include <climits>

namespace glimmerand {

namespace {

constexpr std::size_t BufferSize = 64 * 1024;

// The file stream's own errors, as input/output errors of a text file.
template <typename Open>
std::unique_ptr<TFileStream> OpenText(Open open) {
  try {
    return open();
  } catch (const EFileStreamError& error) {
    throw EInOutError(error.GetMessage());
  }
}

}  // namespace

TTextFileWriter::TTextFileWriter(const std::string& fileName)
    : File(OpenText([&] {
        using Link = TFileStream::TLinkAtName;
        return std::make_unique<TFileStream>(fileName, TFileStream::fmRewrite, Link::Replace);
      })) {
  Buffer.reserve(BufferSize);
}

TTextFileWriter::~TTextFileWriter() = default;

void TTextFileWriter::WriteLine(std::string_view text) {
  if (!File) throw EInOutError(msg::FileNotOpen);
  Buffer.append(text);
  Buffer.append("\r\n");
  if (Buffer.size() >= BufferSize) FlushBuffer();
}

// On failure the stream is dropped before the error is raised: a later WriteLine reports a closed
// file and Close does nothing. A short write that leaves errno at 0 is told as EIO.
void TTextFileWriter::FlushBuffer() {
  if (Buffer.empty()) return;
  errno = 0;
  const auto size = static_cast<std::int64_t>(Buffer.size());
  if (File->Write(Buffer.data(), size) != size) {
    const int error = errno ? errno : EIO;
    const std::string name = File->FileName();
    File.reset();
    throw EInOutError(msg::CannotWriteFile(name, SysErrorMessage(error)));
  }
  Buffer.clear();
}

void TTextFileWriter::Close() {
  if (!File) return;
  FlushBuffer();
  const std::string name = File->FileName();
  errno = 0;
  const bool closed = File->Close();
  const int error = errno ? errno : EIO;
  File.reset();
  if (!closed) throw EInOutError(msg::CannotWriteFile(name, SysErrorMessage(error)));
}

TTextFileReader::TTextFileReader(const std::string& fileName)
    : File(OpenText([&] { return std::make_unique<TFileStream>(fileName, TFileStream::fmOpenRead); })) {}

// The next byte as 0 to 255, or -1 at the end. A refill sets Next to 0, so an index into Buffer
// taken earlier no longer holds.
int TTextFileReader::Peek() {
  if (Next < Buffer.size()) return static_cast<unsigned char>(Buffer[Next]);
  if (!File) return -1;
  Buffer.resize(BufferSize);
  const std::int64_t n = File->Read(Buffer.data(), static_cast<std::int64_t>(BufferSize));
  Buffer.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  Next = 0;
  return Buffer.empty() ? -1 : static_cast<unsigned char>(Buffer[0]);
}

bool TTextFileReader::Eof() { return Peek() < 0; }

void TTextFileReader::SkipLineEnd() {
  const int c = Peek();
  if (c == '\n') {
    ++Next;
  } else if (c == '\r') {
    ++Next;
    // This Peek may load the next block, so a CR LF pair split between two blocks still counts as
    // one line end.
    if (Peek() == '\n') ++Next;
  }
}

void TTextFileReader::PassLine(std::string* line) {
  for (;;) {
    if (Peek() < 0) return;
    // The rest of the buffer up to a line end, in one piece.
    const std::size_t end = Buffer.find_first_of("\r\n", Next);
    const std::size_t stop = end == std::string::npos ? Buffer.size() : end;
    if (line) line->append(Buffer, Next, stop - Next);
    Next = stop;
    if (end != std::string::npos) break;
  }
  SkipLineEnd();
}

std::string TTextFileReader::ReadLine() {
  std::string line;
  PassLine(&line);
  return line;
}

// Blanks and empty lines before the number are passed over and the rest of its line is dropped: "
// -12 abc" gives -12. The end of the file gives 0; "12a" or a lone sign raises the error.
int TTextFileReader::ReadIntegerLine() {
  int c = Peek();
  while (c >= 0 && c <= ' ') {
    ++Next;
    c = Peek();
  }
  if (c < 0) return 0;
  // The whole word is read, also when it is no number.
  bool valid = true;
  bool negative = false;
  bool digits = false;
  long long value = 0;
  if (c == '-' || c == '+') {
    negative = c == '-';
    ++Next;
    c = Peek();
  }
  for (; c > ' '; ++Next, c = Peek()) {
    if (c < '0' || c > '9') {
      valid = false;
    } else if (valid) {
      digits = true;
      value = value * 10 + (c - '0');
      // INT_MAX + 1 passes here for the sake of -2147483648; without the minus the last check
      // refuses it. Later digits are not added, so value itself cannot overflow.
      if (value > static_cast<long long>(INT_MAX) + 1) valid = false;
    }
  }
  // Done before the check, so that after an error the reader stands at the next line.
  PassLine(nullptr);
  if (negative) value = -value;
  if (!valid || !digits || value > INT_MAX || value < INT_MIN) throw EInOutError(msg::InvalidNumericInput);
  return static_cast<int>(value);
}

}  // namespace glimmerand
