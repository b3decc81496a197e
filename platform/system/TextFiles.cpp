#include "TextFiles.h"

#include "SysUtils.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

namespace glimmerand {

namespace {

constexpr std::size_t BufferSize = 64 * 1024;

// The first CR or LF of the n bytes at p, or p + n: a search for each of the
// two through memory, which passes over a line of any length at the speed of
// memory.
const char* FindLineEnd(const char* p, std::size_t n) {
  const auto* cr = static_cast<const char*>(std::memchr(p, '\r', n));
  const auto* lf =
      static_cast<const char*>(std::memchr(p, '\n', cr ? static_cast<std::size_t>(cr - p) : n));
  return lf ? lf : cr ? cr : p + n;
}

// The file stream's own errors, as input/output errors of a text file.
template <typename Open>
std::unique_ptr<TFileStream> OpenText(Open open) {
  try {
    return open();
  } catch (const EFileStreamError& error) {
    throw EInOutError(error.GetMessage());
  }
}

// The first byte after p that is neither a blank nor a control character
// (above ' '), or end; eight bytes at a time while there are none, so that a
// long run of them (the zeros of a hole in a sparse file) passes quickly.
const char* SkipBlanks(const char* p, const char* end) {
  for (std::uint64_t word; end - p >= 8; p += 8) {
    std::memcpy(&word, p, 8);
    // A byte above 0x20 sets its top bit in the sum, or had it set already.
    if (((word + 0x5F5F5F5F5F5F5F5Full) | word) & 0x8080808080808080ull) break;
  }
  while (p < end && static_cast<unsigned char>(*p) <= ' ') ++p;
  return p;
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
    : File(OpenText(
          [&] { return std::make_unique<TFileStream>(fileName, TFileStream::fmOpenRead); })) {}

int TTextFileReader::Peek(bool skipping) {
  if (Next < Buffer.size()) return static_cast<unsigned char>(Buffer[Next]);
  if (!File) return -1;
  if (skipping) File->SkipHole();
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
    if (Peek() == '\n') ++Next;
  }
}

void TTextFileReader::PassLine(std::string* line, std::size_t maxLength, bool* tooLong) {
  for (;;) {
    if (Peek(line == nullptr) < 0) return;
    // The rest of the buffer up to a line end, in one piece.
    const char* begin = Buffer.data() + Next;
    const char* end = FindLineEnd(begin, Buffer.size() - Next);
    const auto length = static_cast<std::size_t>(end - begin);
    if (line && line->size() + length > maxLength) {
      *tooLong = true;
      std::string().swap(*line);
      line = nullptr;
    }
    if (line) line->append(begin, length);
    Next += length;
    if (Next < Buffer.size()) break;
  }
  SkipLineEnd();
}

std::string TTextFileReader::ReadLine() {
  std::string line;
  bool tooLong = false;
  PassLine(&line, std::string::npos, &tooLong);
  return line;
}

bool TTextFileReader::ReadLine(std::string& line, std::size_t maxLength) {
  line.clear();
  bool tooLong = false;
  PassLine(&line, maxLength, &tooLong);
  return !tooLong;
}

int TTextFileReader::ReadIntegerLine() {
  // Blanks, control characters and line ends before the number, a buffer at a time.
  int c;
  for (;;) {
    Next = static_cast<std::size_t>(
        SkipBlanks(Buffer.data() + Next, Buffer.data() + Buffer.size()) - Buffer.data());
    c = Peek(true);
    if (c < 0 || c > ' ') break;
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
  }
  // Up to the next blank or line end, a buffer at a time.
  while (Peek() > ' ') {
    for (; Next < Buffer.size() && static_cast<unsigned char>(Buffer[Next]) > ' '; ++Next) {
      const char digit = Buffer[Next];
      if (digit < '0' || digit > '9') {
        valid = false;
      } else if (valid) {
        digits = true;
        value = value * 10 + (digit - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) valid = false;
      }
    }
  }
  PassLine(nullptr, 0, nullptr);
  if (negative) value = -value;
  if (!valid || !digits || value > INT_MAX || value < INT_MIN)
    throw EInOutError(msg::InvalidNumericInput);
  return static_cast<int>(value);
}

}  // namespace glimmerand
