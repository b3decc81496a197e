// Text files written line by line: single-byte text in the program's code
// page, each line ended by CR LF.  The file is created or truncated when the
// writer is made and closed by Close or, at the latest, by the destructor.
//
// Every failure (the file cannot be created, a line cannot be written, the
// close reports an error) raises EInOutError with the file's name and the
// system's reason.
#pragma once

#include <string>
#include <string_view>

namespace glimmerand {

class TTextFileWriter {
public:
  explicit TTextFileWriter(const std::string& fileName);
  // Closes a file that is still open; a failure there is not reported.
  ~TTextFileWriter();
  TTextFileWriter(const TTextFileWriter&) = delete;
  TTextFileWriter& operator=(const TTextFileWriter&) = delete;

  // The line and CR LF.
  void WriteLn(std::string_view line);
  // Writes what is still held and closes the file.
  void Close();

  const std::string& FileName() const { return Name; }

private:
  void WriteOut();
  [[noreturn]] void Fail(int error);

  std::string Name;
  int Fd = -1;
  std::string Buffer;
};

}  // namespace glimmerand
