// A file written anew without putting its previous content at risk.
//
// The stream holds the file at its name without sharing (when one exists) and
// writes into a new file beside it.  Commit forces the new file onto the disk
// and only then puts it in the place of the old one.  A stream destroyed
// without a successful Commit removes the new file and leaves the old one as
// it was.
//
// The new file is named after the file: "<name>.saving-<process>-<n>" (when
// that would be too long for the directory, <name> is cut short and ends in
// "~" and a hash of the whole name, so the new file's name always fits), and
// held locked while it is written.  A process killed while it saves leaves
// its new file behind; the next save of that file removes every such file
// that no process holds.
#pragma once

#include "Streams.h"

#include <memory>
#include <string>

namespace glimmerand {

class TReplacingFileStream : public TStream {
public:
  // Fails with EFCreateError "Cannot create file "%s". %s" (fileName, then the
  // system's text) when the file is read-only, held by another process, a
  // directory, or its directory is missing or refuses a new file.
  explicit TReplacingFileStream(const std::string& fileName);
  ~TReplacingFileStream() override;

  std::int64_t Read(void* buffer, std::int64_t count) override { return 0; }
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Position() const override;
  std::int64_t Size() const override;

  // EWriteError "Stream write error" when the new file cannot be forced onto
  // the disk, EFCreateError when it cannot take the old file's place.
  void Commit();

  const std::string& FileName() const { return Name; }

private:
  void Discard();

  std::string Name;        // as given, in the ANSI code page
  std::string NativeName;  // the file's native name
  std::string NewName;     // native name of the file being written
  int HeldFd = -1;         // the existing file, held while the stream lives
  std::unique_ptr<TFileStream> NewFile;
  bool Replaced = false;
};

}  // namespace glimmerand
