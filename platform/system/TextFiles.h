// Text files of lines in the ANSI code page, each line ended by CR LF, read
// and written through a buffer.  The file is held without sharing while it is
// open and closed on every path.
//
// Failures are input/output errors (EInOutError).
#pragma once

#include "Streams.h"

#include <memory>
#include <string>
#include <string_view>

namespace glimmerand {

class TTextFileWriter {
public:
  // Creates the file or rewrites it: it ends where the writing ends, also
  // when a write fails (TFileStream::fmRewrite).  The files written so are
  // the program's own (pages, indexes), so a symbolic link at that name is
  // replaced by the file rather than written through.
  explicit TTextFileWriter(const std::string& fileName);
  // Closes the file without reporting; Close reports.
  ~TTextFileWriter();
  TTextFileWriter(const TTextFileWriter&) = delete;
  TTextFileWriter& operator=(const TTextFileWriter&) = delete;

  // The text and CR LF.
  void WriteLine(std::string_view text);
  // Writes what is still buffered and closes the file.
  void Close();

private:
  void FlushBuffer();

  std::unique_ptr<TFileStream> File;
  std::string Buffer;
};

class TTextFileReader {
public:
  // Opens an existing file for reading.
  explicit TTextFileReader(const std::string& fileName);
  TTextFileReader(const TTextFileReader&) = delete;
  TTextFileReader& operator=(const TTextFileReader&) = delete;

  bool Eof();
  // Skips blanks, control characters and line ends, reads a decimal integer
  // (an optional sign and digits) up to the next blank or line end, and then
  // passes over the rest of its line.  At the end of the file the number is
  // 0.  A text that is not a number, or one outside the Integer range,
  // raises "Invalid numeric input".
  int ReadIntegerLine();
  // The rest of the current line, of any length, without its line end (CR LF,
  // LF or CR); "" at the end of the file.
  std::string ReadLine();
  // The same into line, for a reader that has no use for a line longer than
  // maxLength bytes: such a line is passed over without being kept, and the
  // result is false with line empty.
  bool ReadLine(std::string& line, std::size_t maxLength);
  void Close() { File.reset(); }

private:
  // The next byte without taking it; -1 at the end of the file.  A reader
  // that is skipping (blanks before a number, a line it does not keep) passes
  // over a hole of the file, whose zeros it would skip anyway.
  int Peek(bool skipping = false);
  void SkipLineEnd();
  // Passes over the rest of the line and its line end, appending the text to
  // line when one is given, as long as it holds no more than maxLength bytes;
  // beyond that it is emptied and *tooLong set.
  void PassLine(std::string* line, std::size_t maxLength, bool* tooLong);

  std::unique_ptr<TFileStream> File;
  std::string Buffer;
  std::size_t Next = 0;
};

}  // namespace glimmerand
