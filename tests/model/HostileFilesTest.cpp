// Files that are no regular files, or far larger than what they hold, given to
// every reader: the album, the thumbnail index, the settings file and the
// pictures.  Each reader must end at once with what it makes of an empty
// file.  Every read runs in a process of its own, so that a reader that
// never ends (or takes all the memory) fails the test instead of stopping it.
#include "AlbumSamples.h"
#include "HostileReaders.h"
#include "HostileSamples.h"
#include "PhotoListUnit.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

using namespace glimmerand;
using namespace glimmerand::test;

namespace {

struct Reader {
  const char* What;
  std::string Path;  // where the hostile file goes
  std::function<std::string()> Read;
};

// Ways for a file not to be an ordinary one.  Each makes it at path and
// returns a descriptor to close afterwards (-1 for none).
struct Hostile {
  const char* What;
  std::function<int(const std::string&)> Make;
};

int NamedPipe(const std::string& path) {
  EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
  return -1;
}

// A named pipe that holds a few bytes of a settings file and whose writer
// keeps it open without writing more: a read past those bytes would wait for
// ever.
int PipeWithIdleWriter(const std::string& path) {
  EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  EXPECT_GE(fd, 0);
  const std::string bytes = "[Slide Show]\r\nShow what=1\r\n";
  EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  return fd;
}

int LinkToZero(const std::string& path) {
  EXPECT_EQ(::symlink("/dev/zero", path.c_str()), 0);
  return -1;
}

}  // namespace

TEST(HostileFiles, NoReaderReadsWhatIsNoRegularFile) {
  TempDir dir;
  const std::string thumbDir = dir.File("index_thumbnails");
  ASSERT_EQ(::mkdir(thumbDir.c_str(), 0755), 0);
  EncodeJpegFile(TwoColourPicture(50, 50), thumbDir + "/0_a.jpg");
  const std::string album = dir.File("index.qal");
  const std::string index = thumbDir + "/" + ThumbNailIndexName;
  const Reader readers[] = {
      {"album", dir.File("x.qal"), [&] { return OpenAlbumOutcome(dir.File("x.qal")); }},
      {"thumbnail index", index, [&] { return LoadIndexOutcome(album); }},
      {"settings file", dir.File("x.Ini"), [&] { return ReadSettingOutcome(dir.File("x.Ini")); }},
      {"JPEG picture", dir.File("x.jpg"), [&] { return DecodeJpegOutcome(dir.File("x.jpg")); }},
      {"picture of the image library", dir.File("x.bmp"),
       [&] { return LibraryOutcome(dir.File("x.bmp")); }},
  };
  const Hostile kinds[] = {
      {"a named pipe", NamedPipe},
      {"a named pipe held open by an idle writer", PipeWithIdleWriter},
      {"a link to /dev/zero", LinkToZero},
  };
  for (const Reader& reader : readers) {
    SCOPED_TRACE(reader.What);
    WriteWholeFile(reader.Path, "");
    const std::string ofEmptyFile = reader.Read();
    ASSERT_EQ(::unlink(reader.Path.c_str()), 0);
    for (const Hostile& kind : kinds) {
      SCOPED_TRACE(kind.What);
      const int held = kind.Make(reader.Path);
      // A short limit: a reader that reads a link to /dev/zero without end
      // takes memory without end too.
      EXPECT_EQ(OutcomeInChild(3, reader.Read), ofEmptyFile);
      if (held >= 0) ::close(held);
      ::unlink(reader.Path.c_str());
    }
  }
}

// A sparse index of a terabyte takes no room on the disk; its reader passes
// over the hole without reading its zeros, and keeps no line longer than any
// photo's path.
TEST(HostileFiles, ASparseThumbnailIndexOfATerabyteIsReadAtOnce) {
  TempDir dir;
  const std::string thumbDir = dir.File("index_thumbnails");
  ASSERT_EQ(::mkdir(thumbDir.c_str(), 0755), 0);
  EncodeJpegFile(TwoColourPicture(50, 50), thumbDir + "/0_a.jpg");
  const std::string index = thumbDir + "/" + ThumbNailIndexName;
  const std::int64_t terabyte = std::int64_t{1} << 40;
  struct Case {
    const char* Head;  // before the hole
    const char* Tail;  // after it, at the end of the file
    const char* Outcome;
  } cases[] = {
      {"", "", "nothing loaded, 0 x 0"},
      {"40\r\n", "", "nothing loaded, 40 x 0"},
      {"40\r\n30\r\n", "", "nothing loaded, 40 x 30"},
      {"40\r\n30\r\n", "\r\n/pictures/a.jpg\r\n", "loaded, 40 x 30"},
      {"40\r\n30\r\n/pictures/a.jpg\r\n", "", "loaded, 40 x 30"},
      {"", "40\r\n30\r\n/pictures/a.jpg\r\n", "loaded, 40 x 30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Head) + "(hole)" + c.Tail);
    const std::string tail = c.Tail;
    ASSERT_TRUE(SparseFile(index, c.Head, terabyte - static_cast<std::int64_t>(tail.size())));
    if (!tail.empty()) {
      const int fd = ::open(index.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::write(fd, tail.data(), tail.size()), static_cast<ssize_t>(tail.size()));
      ::close(fd);
    }
    // A short limit: a reader that kept the line of the hole would take a
    // terabyte of memory.
    EXPECT_EQ(OutcomeInChild(3, [&] { return LoadIndexOutcome(dir.File("index.qal")); }),
              c.Outcome);
    ::unlink(index.c_str());
  }
}
