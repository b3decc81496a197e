// Saving an album over an existing one from a child process that is killed at
// a random moment, or that runs out of file space: afterwards the album file
// is the old album or the new one, whole, and nothing of the save is left.
#include "AlbumUnit.h"
#include "ModelTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

using namespace glimmerand;
using glimmerand::test::ReadWholeFile;
using glimmerand::test::TempDir;

namespace {

constexpr int kNewPhotos = 100000;

std::unique_ptr<TAlbum> MakeAlbum(const std::string& path, const std::string& description,
                                  int photos) {
  auto album = std::make_unique<TAlbum>(path);
  album->SetDescription(description);
  album->GetObjects().AddName("Anna");
  album->GetEvents().AddName("Summer");
  TPhotoList& list = album->GetPhotos();
  list.Capacity(photos);
  for (int i = 0; i < photos; ++i) {
    auto photo = std::make_unique<TPhoto>();
    photo->SetID(list.NewID());
    photo->SetName("/home/user/pictures/" + description + "/" + std::to_string(i) + ".jpg");
    photo->SetDescription("Photo " + std::to_string(i));
    photo->SetEventID(0);
    photo->GetObjectIDs().AddValue(0);
    list.Add(photo.release());
  }
  return album;
}

// The album file's bytes as a save writes them: the version (Integer 1), then
// the album.
std::string FileBytes(const TAlbum& album) { return test::Bytes("02 01") + test::Written(album); }

QStringList Entries(const TempDir& dir) {
  return QDir(QString::fromStdString(dir.Path()))
      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Runs save in a child process; the child ends with 0 when it returns, 1 when
// it raises.
pid_t SaveInChild(TAlbum& album, const std::function<void()>& before = {}) {
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    if (before) before();
    try {
      album.Save();
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  return pid;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// The album at path: the old one or the new one, by content.  The first time
// each is seen it is also opened; the same bytes open the same way again.
void ExpectOldOrNew(const std::string& path, const std::string& oldBytes,
                    const std::string& newBytes, int& oldSeen, int& newSeen) {
  const std::string bytes = ReadWholeFile(path);
  const bool isOld = bytes == oldBytes, isNew = bytes == newBytes;
  EXPECT_TRUE(isOld || isNew) << "the album file holds " << bytes.size()
                              << " bytes of neither album";
  if ((isOld && oldSeen++ == 0) || (isNew && newSeen++ == 0)) {
    std::unique_ptr<TAlbum> album;
    ASSERT_NO_THROW(album = TAlbum::CreateFromFile(path));
    EXPECT_EQ(album->GetDescription(), isNew ? "new" : "old");
    EXPECT_EQ(album->GetPhotos().Count(), isNew ? kNewPhotos : 3);
  }
}

}  // namespace

TEST(AlbumCrash, AKilledSaveLeavesTheOldAlbumOrTheNewOneWhole) {
  TempDir dir;
  const std::string path = dir.File("album.qal");
  auto oldAlbum = MakeAlbum(path, "old", 3);
  auto newAlbum = MakeAlbum(path, "new", kNewPhotos);
  const std::string oldBytes = FileBytes(*oldAlbum), newBytes = FileBytes(*newAlbum);

  // How long a whole save takes here, so that the kills fall before, during
  // and after each of its steps.
  oldAlbum->Save();
  auto start = std::chrono::steady_clock::now();
  int status = WaitFor(SaveInChild(*newAlbum));
  auto whole = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(ReadWholeFile(path), newBytes);

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const auto wholeMicroseconds =
      std::chrono::duration_cast<std::chrono::microseconds>(whole).count();
  std::uniform_int_distribution<long> delay(0, wholeMicroseconds + wholeMicroseconds / 5);
  int oldSeen = 0, newSeen = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // The next save starts from the old album and removes what a kill left.
    oldAlbum->Save();
    ASSERT_EQ(Entries(dir), QStringList{"album.qal"});
    ASSERT_EQ(ReadWholeFile(path), oldBytes);

    pid_t pid = SaveInChild(*newAlbum);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(pid, SIGKILL);
    WaitFor(pid);
    ExpectOldOrNew(path, oldBytes, newBytes, oldSeen, newSeen);
    // A kill may leave the half-written new file: only it, beside the album.
    for (const QString& name : Entries(dir)) {
      if (name != "album.qal") {
        EXPECT_TRUE(name.startsWith("album.qal.saving-")) << name.toStdString();
      }
    }
  }
  oldAlbum->Save();
  EXPECT_EQ(Entries(dir), QStringList{"album.qal"});
  std::printf("[          ] 20 kills in a save of %lld ms: %d left the old album, %d the new one\n",
              static_cast<long long>(wholeMicroseconds / 1000), oldSeen, newSeen);
}

TEST(AlbumCrash, ASaveThatRunsOutOfFileSpaceFailsAndKeepsTheOldAlbum) {
  TempDir dir;
  const std::string path = dir.File("album.qal");
  auto oldAlbum = MakeAlbum(path, "old", 3);
  auto newAlbum = MakeAlbum(path, "new", kNewPhotos);
  oldAlbum->Save();
  const std::string oldBytes = ReadWholeFile(path);

  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit;
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 256 * 1024;  // far less than the new album needs
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string message = "saved";
    try {
      newAlbum->Save();
    } catch (const EWriteError& e) {
      message = "EWriteError: " + e.GetMessage();
    } catch (const Exception& e) {
      message = "Exception: " + e.GetMessage();
    }
    ssize_t written = ::write(pipeFds[1], message.data(), message.size());
    ::_exit(written == static_cast<ssize_t>(message.size()) ? 0 : 1);
  }
  ::close(pipeFds[1]);
  std::string message;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    message.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipeFds[0]);
  int status = WaitFor(pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(message, "EWriteError: Stream write error");
  EXPECT_EQ(ReadWholeFile(path), oldBytes);
  EXPECT_EQ(Entries(dir), QStringList{"album.qal"});
  std::unique_ptr<TAlbum> album;
  ASSERT_NO_THROW(album = TAlbum::CreateFromFile(path));
  EXPECT_EQ(album->GetPhotos().Count(), 3);
}
