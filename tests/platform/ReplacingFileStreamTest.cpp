/*
 * Saves through a TReplacingFileStream and checks that the name ends up with either the whole new
 * contents or exactly what was there before. The tests run in a TempDir and look at the file's
 * bytes and, in most cases, at the directory listing too, so a side file left behind fails them as
 * surely as wrong contents. Commit() makes the new file take the name; a stream that goes out of
 * scope without it must leave no trace. The inner scopes therefore matter, since they end the
 * stream before the checks that follow.
 */
#include "ReplacingFileStream.h"
#include "SysUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <vector>

using namespace glimmerand;
using glimmerand::test::ReadWholeFile;
using glimmerand::test::TempDir;
using glimmerand::test::WriteWholeFile;

namespace {

// Hidden entries are included, so a side file whose name starts with a dot would be counted too.
QStringList Entries(const TempDir& dir) {
  return QDir(QString::fromStdString(dir.Path())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

TEST(ReplacingFileStream, TheOldFileStaysHeldAndWholeUntilCommit) {
  TempDir dir;
  const std::string path = dir.File("f.bin");
  WriteWholeFile(path, "old");
  {
    TReplacingFileStream stream(path);
    EXPECT_EQ(stream.Write("new!", 4), 4);
    EXPECT_EQ(stream.Position(), 4);
    // A plain read still gets through and sees the old bytes, while another TFileStream is refused
    // below.
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_THROW(TFileStream(path, TFileStream::fmOpenRead), EFOpenError) << "held without sharing";
    EXPECT_EQ(Entries(dir).size(), 2) << "the new file is written beside the old one";
    stream.Commit();
  }
  EXPECT_EQ(ReadWholeFile(path), "new!");
  EXPECT_EQ(Entries(dir), QStringList{"f.bin"});
  EXPECT_NO_THROW(TFileStream(path, TFileStream::fmOpenWrite));
}

TEST(ReplacingFileStream, WithoutCommitNothingChanges) {
  TempDir dir;
  const std::string path = dir.File("f.bin");
  WriteWholeFile(path, "old");
  {
    TReplacingFileStream stream(path);
    stream.Write("new", 3);
  }
  EXPECT_EQ(ReadWholeFile(path), "old");
  EXPECT_EQ(Entries(dir), QStringList{"f.bin"});

  // The same with no old file: merely opening the stream and dropping it must not create the name.
  const std::string fresh = dir.File("fresh.bin");
  { TReplacingFileStream stream(fresh); }
  EXPECT_FALSE(FileExists(fresh));
  EXPECT_EQ(Entries(dir), QStringList{"f.bin"});
}

TEST(ReplacingFileStream, CreatesAMissingFile) {
  TempDir dir;
  const std::string path = dir.File("fresh.bin");
  TReplacingFileStream stream(path);
  stream.Write("abc", 3);
  stream.Commit();
  // The stream is still alive here, so Commit() alone must have put the file in place.
  EXPECT_EQ(ReadWholeFile(path), "abc");
  EXPECT_EQ(Entries(dir), QStringList{"fresh.bin"});
}

TEST(ReplacingFileStream, RemovesTheNewFilesOfSavesThatWereKilled) {
  TempDir dir;
  const std::string path = dir.File("f.bin");
  WriteWholeFile(path, "old");
  const std::string leftover = path + ".saving-4000001-0";    // nobody holds it
  const std::string inProgress = path + ".saving-4000002-3";  // a save that runs
  // Near misses of the side-file pattern, which must survive: letters for the first number, no
  // second number, a suffix after it, another file's name in front, no numbers at all.
  const std::vector<std::string> others = {path + ".saving-x-0", path + ".saving-1-", path + ".saving-1-0.bak",
                                           dir.File("g.bin.saving-1-0"), dir.File("f.bin.saving-")};
  WriteWholeFile(leftover, "half an album");
  WriteWholeFile(inProgress, "half an album");
  for (const auto& name : others) WriteWholeFile(name, "keep");
  // A flock belongs to the open file description, so this lock conflicts with one tried through
  // another open() even in the same process. That lets the test play the other save itself. It
  // stays locked for the stream's whole life.
  int held = ::open(inProgress.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  {
    TReplacingFileStream stream(path);
    stream.Write("new", 3);
    stream.Commit();
  }
  ::close(held);
  EXPECT_EQ(ReadWholeFile(path), "new");
  EXPECT_FALSE(FileExists(leftover));
  EXPECT_TRUE(FileExists(inProgress)) << "held by a save in progress";
  for (const auto& name : others) EXPECT_TRUE(FileExists(name)) << name;
}
