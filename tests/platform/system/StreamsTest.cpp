#include "RegularFiles.h"
#include "Streams.h"
#include "SysUtils.h"
#include "TestSupport.h"
#include "ValueStreams.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>

using namespace glimmerand;
using glimmerand::test::TempDir;

namespace {
template <typename E>
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const E& e) {
    return e.what();
  }
  return "(no error)";
}
}  // namespace

TEST(FileStream, OpenAndCreateFailuresNameTheFileAndTheReason) {
  TempDir dir;
  const std::string missingDir = dir.File("nowhere/album.qal");
  EXPECT_EQ(MessageOf<EFCreateError>([&] { TFileStream s(missingDir, TFileStream::fmCreate); }),
            "Cannot create file \"" + missingDir + "\". No such file or directory");
  const std::string missing = dir.File("missing.qal");
  EXPECT_EQ(MessageOf<EFOpenError>([&] { TFileStream s(missing, TFileStream::fmOpenRead); }),
            "Cannot open file \"" + missing + "\". No such file or directory");
  EXPECT_EQ(MessageOf<EFOpenError>([&] { TFileStream s(dir.Path(), TFileStream::fmOpenRead); }),
            "Cannot open file \"" + dir.Path() + "\". Is a directory");
  EXPECT_EQ(MessageOf<EFCreateError>([&] { TFileStream s(dir.Path(), TFileStream::fmCreate); }),
            "Cannot create file \"" + dir.Path() + "\". Is a directory");
}

// Rewriting ends the file at the furthest byte written, also after a seek
// back; the old contents beyond it are gone once the file is closed.
TEST(FileStream, ARewrittenFileEndsWhereTheWritingEnds) {
  TempDir dir;
  const std::string name = dir.File("page.htm");
  test::WriteWholeFile(name, "0123456789");
  {
    TFileStream s(name, TFileStream::fmRewrite);
    EXPECT_EQ(s.Write("abcd", 4), 4);
    s.Seek(1);
    EXPECT_EQ(s.Write("B", 1), 1);
    EXPECT_TRUE(s.Close());
  }
  EXPECT_EQ(test::ReadWholeFile(name), "aBcd");
  {
    TFileStream s(name, TFileStream::fmRewrite);
    EXPECT_EQ(s.Write("longer than before", 18), 18);
  }
  EXPECT_EQ(test::ReadWholeFile(name), "longer than before");
  const std::string fresh = dir.File("new.htm");
  TFileStream(fresh, TFileStream::fmRewrite).Close();
  EXPECT_TRUE(FileExists(fresh));
  EXPECT_EQ(test::ReadWholeFile(fresh), "");
  EXPECT_EQ(MessageOf<EFCreateError>([&] { TFileStream s(dir.Path(), TFileStream::fmRewrite); }),
            "Cannot create file \"" + dir.Path() + "\". Is a directory");
}

// Creating with TLinkAtName::Replace puts the file in the place of a link at
// its name, whatever the link points to; links among the directories of the
// path are followed, and without the option a link is written through.
TEST(FileStream, ALinkAtTheNameIsReplacedOnlyWhenAsked) {
  using Link = TFileStream::TLinkAtName;
  TempDir dir;
  ASSERT_TRUE(ForceDirectories(dir.File("real")));
  ASSERT_EQ(::symlink(dir.File("real").c_str(), dir.File("via").c_str()), 0);
  struct Case {
    const char* Name;
    TFileStream::Mode Mode;
    bool Dangling;
  };
  const Case cases[] = {
      {"created", TFileStream::fmCreate, false},
      {"rewritten", TFileStream::fmRewrite, false},
      {"created dangling", TFileStream::fmCreate, true},
      {"rewritten dangling", TFileStream::fmRewrite, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string name = c.Name;
    const test::LinkInTheWay link(dir.File("real/" + name), dir.File("target " + name), c.Dangling);
    {
      TFileStream s(dir.File("via/") + c.Name, c.Mode, Link::Replace);
      EXPECT_EQ(s.Write("new", 3), 3);
    }
    EXPECT_EQ(link.Problem(), "");
    EXPECT_EQ(test::ReadWholeFile(link.Name()), "new");
  }
  // A link to a directory gives way as well.
  ASSERT_EQ(::symlink(dir.Path().c_str(), dir.File("to a directory").c_str()), 0);
  { TFileStream s(dir.File("to a directory"), TFileStream::fmCreate, Link::Replace); }
  EXPECT_FALSE(DirectoryExists(dir.File("to a directory")));
  EXPECT_TRUE(FileExists(dir.File("to a directory")));
  // Following, the default, writes into the file the link names.
  test::WriteWholeFile(dir.File("target"), "old");
  ASSERT_EQ(::symlink(dir.File("target").c_str(), dir.File("followed").c_str()), 0);
  {
    TFileStream s(dir.File("followed"), TFileStream::fmCreate);
    EXPECT_EQ(s.Write("new", 3), 3);
  }
  EXPECT_EQ(test::ReadWholeFile(dir.File("target")), "new");
  struct stat st;
  ASSERT_EQ(::lstat(dir.File("followed").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(FileStream, AnOpenFileIsHeldWithoutSharing) {
  TempDir dir;
  const std::string name = dir.File("held.qal");
  test::WriteWholeFile(name, "keep me");
  {
    TFileStream holder(name, TFileStream::fmOpenRead);
    EXPECT_EQ(MessageOf<EFOpenError>([&] { TFileStream s(name, TFileStream::fmOpenRead); }),
              "Cannot open file \"" + name + "\". " + SharingViolationMessage());
    EXPECT_EQ(MessageOf<EFCreateError>([&] { TFileStream s(name, TFileStream::fmCreate); }),
              "Cannot create file \"" + name + "\". " + SharingViolationMessage());
    EXPECT_EQ(test::ReadWholeFile(name), "keep me") << "a refused create must not truncate";
  }
  TFileStream again(name, TFileStream::fmOpenRead);
  char buffer[16];
  EXPECT_EQ(again.Read(buffer, sizeof buffer), 7);
}

TEST(FileStream, ValuesReachTheFileAndReadBack) {
  TempDir dir;
  const std::string name = dir.File("values.bin");
  {
    TFileStream out(name, TFileStream::fmCreate);
    TWriter writer(out);
    writer.WriteIntegerValue(300);
    writer.WriteStringValue("Caf\xE9");
    writer.WriteBooleanValue(true);
    writer.FlushBuffer();
  }
  EXPECT_EQ(test::Hex(test::ReadWholeFile(name)), "03 2C 01 14 05 00 00 00 43 61 66 C3 A9 09");
  TFileStream in(name, TFileStream::fmOpenRead);
  TReader reader(in);
  EXPECT_EQ(reader.ReadIntegerValue(), 300);
  EXPECT_EQ(reader.ReadStringValue(), "Caf\xE9");
  EXPECT_TRUE(reader.ReadBooleanValue());
  EXPECT_THROW(reader.ReadBooleanValue(), EReadError);
}

TEST(FileStream, AHugeLengthInASmallFileFailsAtOnce) {
  TempDir dir;
  const std::string name = dir.File("huge.bin");
  test::WriteWholeFile(name, test::Bytes("0C FE FF FF 7F 41 42 43 44 45"));
  TFileStream in(name, TFileStream::fmOpenRead);
  TReader reader(in);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(MessageOf<EReadError>([&] { reader.ReadStringValue(); }), "Stream read error");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(FileStream, AFullDeviceRefusesTheWrite) {
  if (!FileExists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TFileStream out("/dev/full", TFileStream::fmOpenWrite);
  TWriter writer(out);
  writer.WriteStringValue("lost");
  EXPECT_EQ(MessageOf<EWriteError>([&] { writer.FlushBuffer(); }), "Stream write error");
}

namespace {

// Files without end in dir: a named pipe that holds the bytes and whose
// writer keeps it open without writing more, and a link to /dev/zero.
struct EndlessFiles {
  EndlessFiles(const TempDir& dir, const std::string& extension, const std::string& bytes)
      : Pipe(dir.File("pipe" + extension)), Zero(dir.File("zero" + extension)) {
    EXPECT_EQ(::mkfifo(Pipe.c_str(), 0644), 0);
    Writer = ::open(Pipe.c_str(), O_RDWR | O_CLOEXEC);
    EXPECT_GE(Writer, 0);
    EXPECT_EQ(::write(Writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    EXPECT_EQ(::symlink("/dev/zero", Zero.c_str()), 0);
  }
  ~EndlessFiles() { ::close(Writer); }
  EndlessFiles(const EndlessFiles&) = delete;
  EndlessFiles& operator=(const EndlessFiles&) = delete;

  std::string Pipe, Zero;
  int Writer = -1;
};

}  // namespace

// A file opened for reading reads as much as a regular file held when it was
// opened, and nothing of anything else: a named pipe whose idle writer wrote
// a few bytes, a device without end.
TEST(FileStream, AFileOpenedForReadingReadsWhatARegularFileHeldAtTheOpen) {
  TempDir dir;
  const std::string grows = dir.File("grows.qal");
  test::WriteWholeFile(grows, "12345");
  const EndlessFiles endless(dir, ".qal", "abcdefgh");
  const std::string& pipe = endless.Pipe;
  const std::string& zero = endless.Zero;
  struct Case {
    const char* What;
    std::string Path;
    std::string Read;  // all that a read of 64 bytes gives
  } cases[] = {
      {"a regular file that grows after the open", grows, "12345"},
      {"a named pipe with bytes in it and an idle writer", pipe, ""},
      {"a link to /dev/zero", zero, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // In a process of its own: a read that waits on the pipe ends the test
    // instead of stopping it.
    const std::string outcome = test::OutcomeInChild(10, [&] {
      TFileStream stream(c.Path, TFileStream::fmOpenRead);
      if (c.Path == grows) test::WriteWholeFile(grows, "1234567890");
      const std::int64_t size = stream.Size();
      std::string read;
      char buffer[8];
      for (std::int64_t n; (n = stream.Read(buffer, sizeof buffer)) > 0;)
        read.append(buffer, static_cast<std::size_t>(n));
      return "size " + std::to_string(size) + ", read [" + read + "], at " +
             std::to_string(stream.Position());
    });
    const std::string size = std::to_string(c.Read.size());
    EXPECT_EQ(outcome, "size " + size + ", read [" + c.Read + "], at " + size);
  }
}

// The whole-file reader for the readers that take a file at once.
TEST(ReadRegularFile, ReadsARegularFileAsItWasAtTheOpenAndNothingElse) {
  TempDir dir;
  const std::string file = dir.File("help.rtf");
  test::WriteWholeFile(file, "{\\rtf1 text}");
  const EndlessFiles endless(dir, ".rtf", "{\\rtf1");
  const std::string& pipe = endless.Pipe;
  const std::string& zero = endless.Zero;
  struct Case {
    const char* What;
    std::string Path;
    std::int64_t MaxBytes;
    int Error;
    std::string Bytes;
  } cases[] = {
      {"a regular file", file, 1 << 20, 0, "{\\rtf1 text}"},
      {"as large as allowed", file, 12, 0, "{\\rtf1 text}"},
      {"larger than allowed", file, 11, EFBIG, ""},
      {"a missing file", dir.File("missing.rtf"), 1 << 20, ENOENT, ""},
      {"a directory", dir.Path(), 1 << 20, EISDIR, ""},
      {"a named pipe with an idle writer", pipe, 1 << 20, EINVAL, ""},
      {"a link to /dev/zero", zero, 1 << 20, EINVAL, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    std::string bytes = "left over";
    EXPECT_EQ(ReadRegularFile(c.Path, bytes, c.MaxBytes), c.Error);
    EXPECT_EQ(bytes, c.Bytes);
  }
}
