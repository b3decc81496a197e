#include "ReplacingFileStream.h"
#include "SysUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace glimmerand;
using glimmerand::test::ReadWholeFile;
using glimmerand::test::TempDir;
using glimmerand::test::WriteWholeFile;

namespace {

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
  EXPECT_EQ(ReadWholeFile(path), "abc");
  EXPECT_EQ(Entries(dir), QStringList{"fresh.bin"});
}
