// Byte streams: a file and a block of memory.
//
// A file is opened for reading or writing and held without sharing while it is open:
// another process of this program that tries to open it fails as it would on
// a sharing violation.  Reads and writes go straight to the file; the value
// writer and reader buffer in front of it.  A file opened for reading reads as
// RegularFiles.h says: a regular file up to the size it had when it was
// opened, anything else (a named pipe, a device) as empty.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace glimmerand {

class TStream {
public:
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;
  virtual ~TStream() = default;

  // The number of bytes read or written; short when the stream ends or refuses.
  virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
  virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
  virtual std::int64_t Position() const = 0;
  virtual std::int64_t Size() const = 0;
};

class TMemoryStream : public TStream {
public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string bytes) : Bytes(std::move(bytes)) {}

  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Position() const override { return Pos; }
  std::int64_t Size() const override { return static_cast<std::int64_t>(Bytes.size()); }

  const std::string& Data() const { return Bytes; }

private:
  std::string Bytes;
  std::int64_t Pos = 0;
};

class TFileStream : public TStream {
public:
  enum Mode {
    fmCreate,     // create or truncate, for writing
    fmOpenRead,   // an existing file, read only; Size() is what can be read of it
    fmOpenWrite,  // an existing file, write only
    // Create or rewrite, for writing: what the file held beyond the end of
    // what is written is cut off when it is closed, so that it ends as one
    // made with fmCreate.  Cutting at the close rather than emptying the file
    // at the open spares a disk write per file on file systems that write a
    // file out at once when it is closed after being emptied (many small
    // files written again, as the pages of a web album).
    fmRewrite,
  };

  // What creating (fmCreate, fmRewrite) does with a symbolic link that stands
  // at the file's own name: write into the file it points to, or remove the
  // link and create the file in its place.  Links among the directories of
  // the path are followed either way.
  enum class TLinkAtName { Follow, Replace };

  // Fails with EFCreateError (fmCreate, fmRewrite) or EFOpenError "Cannot open file "%s". %s".
  TFileStream(const std::string& fileName, Mode mode, TLinkAtName link = TLinkAtName::Follow);
  // A stream over a descriptor opened elsewhere, which it closes.
  static std::unique_ptr<TFileStream> Adopt(const std::string& fileName, int fd);
  ~TFileStream() override;

  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Position() const override { return Pos; }
  std::int64_t Size() const override;
  std::int64_t Seek(std::int64_t offset);  // from the start of the file
  // Reading: moves past a hole that starts at the position (bytes that read
  // as zeros and take no room on the disk) to the data after it, or to the
  // end of what may be read; for a reader that would pass over those zeros
  // anyway, so that a sparse file of any size takes no time.
  void SkipHole();

  // Forces what was written onto the disk; false when the system reports a failure.
  bool Flush();
  // Closes the file (cutting it off first, fmRewrite); false when the system
  // reports a failure.  The destructor closes a file that is still open.
  bool Close();

  const std::string& FileName() const { return Name; }
  int Handle() const { return Fd; }

private:
  TFileStream(const std::string& fileName, int fd) : Name(fileName), Fd(fd) {}

  std::string Name;
  int Fd = -1;
  std::int64_t Pos = 0;
  bool Rewriting = false;
  std::int64_t End = 0;         // fmRewrite: the end of what was written
  std::int64_t ReadLimit = -1;  // fmOpenRead: the bytes that may be read
};

}  // namespace glimmerand
