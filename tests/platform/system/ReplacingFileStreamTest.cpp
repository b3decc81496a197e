/*
 * Checks that a save through TReplacingFileStream swaps the target's contents in at Commit and
 * leaves the old file alone otherwise. A test typically seeds a temporary directory, writes
 * through a stream, and then compares both the target's bytes and the directory listing, since a
 * stray new file is as much a failure as wrong contents. Interrupted saves are imitated in two
 * ways: by hand-made files with names of the expected shape, and by KilledSave, whose child
 * process exits without committing. Later saves of the same path must then clear such leftovers
 * without touching those of a running save or of another file.
 */
#include "ReplacingFileStream.h"
#include "SysUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace glimmerand;
using glimmerand::test::ReadWholeFile;
using glimmerand::test::TempDir;
using glimmerand::test::WriteWholeFile;

namespace {

// Hidden names are listed too, so that a new file left behind under a dotted name would also show.
QStringList Entries(const TempDir& dir) {
  return QDir(QString::fromStdString(dir.Path()))
      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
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
    // This plain read succeeds while a TFileStream open is refused, so the hold only stops openers
    // that check for it.
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_THROW(TFileStream(path, TFileStream::fmOpenRead), EFOpenError) << "held without sharing";
    EXPECT_EQ(Entries(dir).size(), 2) << "the new file is written beside the old one";
    stream.Commit();
  }
  EXPECT_EQ(ReadWholeFile(path), "new!");
  EXPECT_EQ(Entries(dir), QStringList{"f.bin"});
  // The hold must not outlive the stream object, so the file can be opened for writing again here.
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

  // With no file to start from, dropping the stream must leave neither an empty target nor a new
  // file.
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
  // The stream is still alive here: Commit itself puts the file in place, not the destructor.
  EXPECT_EQ(ReadWholeFile(path), "abc");
  EXPECT_EQ(Entries(dir), QStringList{"fresh.bin"});
}

TEST(ReplacingFileStream, RemovesTheNewFilesOfSavesThatWereKilled) {
  TempDir dir;
  const std::string path = dir.File("f.bin");
  WriteWholeFile(path, "old");
  const std::string leftover = path + ".saving-4000001-0";    // nobody holds it
  const std::string inProgress = path + ".saving-4000002-3";  // a save that runs
  // Each of these misses the shape of name, ".saving-", number, "-", number: a letter for the
  // first number, no second number, text after it, another file's name, no numbers at all.
  const std::vector<std::string> others = {path + ".saving-x-0", path + ".saving-1-",
                                           path + ".saving-1-0.bak", dir.File("g.bin.saving-1-0"),
                                           dir.File("f.bin.saving-")};
  WriteWholeFile(leftover, "half an album");
  WriteWholeFile(inProgress, "half an album");
  for (const auto& name : others) WriteWholeFile(name, "keep");
  // A flock belongs to the open file description, so this separate open conflicts with the
  // stream's even within one process. It must stay open until the save is done, as closing it
  // drops the lock.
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

namespace {

// The names in the directory, as the system has them.
std::vector<std::string> RawEntries(const TempDir& dir) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.Path().c_str())) {
    while (dirent* entry = ::readdir(d))
      if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
        names.push_back(entry->d_name);
    ::closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A save of the file that a kill ends before its commit: its new file stays.
// False when the save could not even start.
bool KilledSave(const std::string& path) {
  // Flushed before the fork so that the child has no copy of pending output to print a second
  // time.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    try {
      // Neither a destructor nor exit handlers run before _exit, so nothing tidies up the new
      // file, while the system closes its descriptor and with it any lock.
      auto* stream = new TReplacingFileStream(path);  // never destroyed
      stream->Write("half", 4);
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Decoding turns malformed bytes into U+FFFD, so the round trip differs for a name cut inside a
// character: a lone C3 comes back as EF BF BD.
bool ValidUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size())).toUtf8() ==
         QByteArray::fromStdString(text);
}

}  // namespace

// The new file's name fits the directory however long the file's name is (up
// to the longest that the directory takes, 255 bytes here), and is still
// found as a leftover of that file alone.
TEST(ReplacingFileStream, AFileOfTheLongestNameIsSavedAndItsLeftoversFound) {
  const std::string e = "\xE9";  // é in the ANSI code page: two bytes in the native name
  struct Case {
    const char* What;
    std::string Name;  // ANSI
  } cases[] = {
      {"200 bytes", std::string(196, 'a') + ".qal"},
      {"232 bytes", std::string(228, 'a') + ".qal"},
      {"242 bytes", std::string(238, 'a') + ".qal"},
      {"250 bytes", std::string(246, 'a') + ".qal"},
      {"255 bytes", std::string(251, 'a') + ".qal"},
      {"255 bytes of two-byte characters and one",
       [&] {
         // Natively 1 + 125 * 2 + 4 = 255 bytes. The leading x puts the two-byte characters at odd
         // offsets, so a cut after an even number of bytes within them would split one.
         std::string name = "x";
         for (int i = 0; i < 125; ++i) name += e;
         return name + ".qal";
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string native = NativeFileName(c.Name);
    ASSERT_LE(native.size(), 255u);
    TempDir dir;
    const std::string path = dir.File(c.Name);
    // Made by a first save, then saved over.
    for (const char* content : {"first", "second"}) {
      TReplacingFileStream stream(path);
      stream.Write(content, static_cast<std::int64_t>(std::string(content).size()));
      stream.Commit();
    }
    EXPECT_EQ(ReadWholeFile(dir.File(native)), "second");
    EXPECT_EQ(RawEntries(dir), std::vector<std::string>{native});

    ASSERT_TRUE(KilledSave(path));
    const std::vector<std::string> left = RawEntries(dir);
    ASSERT_EQ(left.size(), 2u);
    // The listing is sorted and the new file may fall on either side of the target, so it is
    // picked as the entry that is not the target.
    const std::string& newFile = left[0] == native ? left[1] : left[0];
    EXPECT_EQ(newFile.compare(0, 20, native, 0, 20), 0) << "named after the file: " << newFile;
    EXPECT_TRUE(ValidUtf8(newFile)) << newFile;
    {
      TReplacingFileStream stream(path);
      stream.Write("third", 5);
      stream.Commit();
    }
    EXPECT_EQ(ReadWholeFile(dir.File(native)), "third");
    EXPECT_EQ(RawEntries(dir), std::vector<std::string>{native}) << "the leftover is removed";
  }
}

TEST(ReplacingFileStream, TwoLongNamesThatBeginAlikeKeepTheirLeftoversApart) {
  TempDir dir;
  // Both names are 255 bytes long and differ only in byte 251, so a new file's name that kept just
  // a shortened beginning could not tell them apart.
  const std::string a = std::string(250, 'n') + "a.qal", b = std::string(250, 'n') + "b.qal";
  for (const std::string& name : {a, b}) {
    WriteWholeFile(dir.File(name), "old");
    ASSERT_TRUE(KilledSave(dir.File(name)));
  }
  // Two targets and one leftover for each; the save of a below must bring this down to three.
  ASSERT_EQ(RawEntries(dir).size(), 4u);
  {
    TReplacingFileStream stream(dir.File(a));
    stream.Write("new", 3);
    stream.Commit();
  }
  const std::vector<std::string> left = RawEntries(dir);
  ASSERT_EQ(left.size(), 3u) << "only a's leftover is removed";
  EXPECT_TRUE(std::find(left.begin(), left.end(), a) != left.end());
  EXPECT_TRUE(std::find(left.begin(), left.end(), b) != left.end());
}
