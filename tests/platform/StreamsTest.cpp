/*
 * Runs TFileStream, and TWriter and TReader on top of it, against real files, and checks the bytes
 * on disk, the exact error texts and who may open a file when. A typical test prepares a file in a
 * TempDir, works on it in an inner scope so that the stream is closed, and then reads it back by
 * other means. The writer collects values and hands them to its stream on FlushBuffer(), so that
 * call has to come before the stream closes, and it is also where a device error shows. Errors are
 * compared through MessageOf, which ties the exception type to its text.
 */
#include "Streams.h"
#include "SysUtils.h"
#include "TestSupport.h"
#include "ValueStreams.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>

using namespace glimmerand;
using glimmerand::test::TempDir;

namespace {
template <typename E>
std::string MessageOf(const std::function<void()>& action) {
  // Just E is caught; an exception of another type leaves the function and fails the test. An
  // action that throws nothing gives a text that matches no expected message, so a missing error
  // is reported as a plain mismatch.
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
  // On Linux a read-only open() of a directory succeeds by itself, so this refusal can't be taken
  // for granted in the way the missing file's can.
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
    // After this seek the single byte leaves the position at 2, while the furthest byte written is
    // at 4. Cutting at the position would give "aB", and not cutting at all "aBcd456789"; the
    // right result is "aBcd".
    s.Seek(1);
    EXPECT_EQ(s.Write("B", 1), 1);
    EXPECT_TRUE(s.Close());
  }
  EXPECT_EQ(test::ReadWholeFile(name), "aBcd");
  {
    // No Close() here: the destructor has to finish the file as well. The new text is longer than
    // the old, so the file must also grow.
    TFileStream s(name, TFileStream::fmRewrite);
    EXPECT_EQ(s.Write("longer than before", 18), 18);
  }
  EXPECT_EQ(test::ReadWholeFile(name), "longer than before");
  const std::string fresh = dir.File("new.htm");
  // Nothing is written, yet the file must exist afterwards, with no bytes in it.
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
  // "via" is a link to the directory "real". The cases open their file through "via" but place the
  // link in "real", so they pass only if directory links are still followed while the last name is
  // replaced.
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
  // Followed, the link would count as a directory, so this shows that the link itself is gone and
  // a file has its name.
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
  // lstat() looks at the link itself; stat() would follow it and report the target file.
  ASSERT_EQ(::lstat(dir.File("followed").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(FileStream, AnOpenFileIsHeldWithoutSharing) {
  TempDir dir;
  const std::string name = dir.File("held.qal");
  test::WriteWholeFile(name, "keep me");
  {
    TFileStream holder(name, TFileStream::fmOpenRead);
    // Both streams only read and both live in the same process, and the second is refused all the
    // same.
    EXPECT_EQ(MessageOf<EFOpenError>([&] { TFileStream s(name, TFileStream::fmOpenRead); }),
              "Cannot open file \"" + name + "\". " + SharingViolationMessage());
    // fmCreate empties a file, so it must hold the file before it truncates. Truncating first
    // would destroy the contents and then report the refusal.
    EXPECT_EQ(MessageOf<EFCreateError>([&] { TFileStream s(name, TFileStream::fmCreate); }),
              "Cannot create file \"" + name + "\". " + SharingViolationMessage());
    EXPECT_EQ(test::ReadWholeFile(name), "keep me") << "a refused create must not truncate";
  }
  TFileStream again(name, TFileStream::fmOpenRead);
  char buffer[16];
  // Sixteen bytes are asked for and the file has seven: a short read returns the count and does
  // not throw.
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
  // 300 is 0x012C, stored low byte first as 2C 01 after its type byte 03. The string's length is
  // 5, not 4, because it counts the encoded bytes: the single byte E9 in memory becomes C3 A9 in
  // the file. The last byte is the boolean true.
  EXPECT_EQ(test::Hex(test::ReadWholeFile(name)), "03 2C 01 14 05 00 00 00 43 61 66 C3 A9 09");
  TFileStream in(name, TFileStream::fmOpenRead);
  TReader reader(in);
  EXPECT_EQ(reader.ReadIntegerValue(), 300);
  EXPECT_EQ(reader.ReadStringValue(), "Caf\xE9");
  EXPECT_TRUE(reader.ReadBooleanValue());
  // At the end of the file a read must throw, not return false as if a value were there.
  EXPECT_THROW(reader.ReadBooleanValue(), EReadError);
}

TEST(FileStream, AHugeLengthInASmallFileFailsAtOnce) {
  TempDir dir;
  const std::string name = dir.File("huge.bin");
  // The length bytes FE FF FF 7F, low byte first, claim 0x7FFFFFFE bytes, about 2 GB, and five
  // follow.
  test::WriteWholeFile(name, test::Bytes("0C FE FF FF 7F 41 42 43 44 45"));
  TFileStream in(name, TFileStream::fmOpenRead);
  TReader reader(in);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(MessageOf<EReadError>([&] { reader.ReadStringValue(); }), "Stream read error");
  // The generous limit catches a reader that works through the claimed length before it notices
  // the end of the file.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(FileStream, AFullDeviceRefusesTheWrite) {
  if (!FileExists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // /dev/full accepts being opened but fails each write with "no space left", which gives a write
  // error without filling a disk.
  TFileStream out("/dev/full", TFileStream::fmOpenWrite);
  TWriter writer(out);
  // This must not throw: the value is still in the writer's buffer and reaches the device at the
  // flush below.
  writer.WriteStringValue("lost");
  EXPECT_EQ(MessageOf<EWriteError>([&] { writer.FlushBuffer(); }), "Stream write error");
}
