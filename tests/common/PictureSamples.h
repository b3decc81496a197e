// Sample pictures made at test time, and files that cannot be read.
//
// Samples of the formats the image library reads are written by the
// GraphicsMagick command ("gm convert") from a picture drawn here.
#pragma once

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>

#include <spawn.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"

namespace glimmerand::test {

inline const QRgb SampleRed = qRgb(255, 0, 0);
inline const QRgb SampleBlue = qRgb(0, 0, 255);

// Left half red, right half blue.
inline QImage TwoColourPicture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, x < width / 2 ? SampleRed : SampleBlue);
  return image;
}

// The two halves with a ramp of 64 greys along the middle row, so that the
// picture needs an 8-bit palette (a run-length compressed BMP has one).
inline QImage ManyColourPicture(int width, int height) {
  QImage image = TwoColourPicture(width, height);
  for (int x = 0; x < width; ++x)
    image.setPixel(x, height / 2, qRgb(x * 4 % 256, x * 4 % 256, x * 4 % 256));
  return image;
}

// The picture written to path by "gm convert [options] source coder:path".
// Returns false when the command failed.  The command is started without
// QProcess: a process that Qt starts leaves ThreadSanitizer blind to the
// locking of the thread that started it from then on, and the thumbnail
// tests that run under it write their samples here.
inline bool WriteSample(const QImage& picture, const std::string& path, const QString& coder,
                        const QStringList& options = {}) {
  const QString source = QString::fromStdString(path) + ".source.ppm";
  if (!picture.save(source, "PPM")) return false;
  std::vector<std::string> args{"gm", "convert"};
  for (const QString& option : options) args.push_back(option.toStdString());
  args.push_back(source.toStdString());
  args.push_back((coder + ":" + QString::fromStdString(path)).toStdString());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = 0;
  bool ok = posix_spawnp(&pid, "gm", nullptr, nullptr, argv.data(), environ) == 0 &&
            waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  QFile::remove(source);
  return ok;
}

// The extension of every format the program reads, with the coder that
// writes a sample of it.
inline const std::vector<std::pair<std::string, QString>> EveryFormat = {
    {".jpg", "jpeg"}, {".bmp", "bmp"}, {".dib", "dib"},  {".gif", "gif"},
    {".tga", "tga"},  {".pcx", "pcx"}, {".jif", "jpeg"}, {".rle", "bmp3"}};

// A good sample of a format and bad input of that format beside it.
struct BadSamples {
  std::string Good;       // a 64 x 48 picture; "" when it could not be written
  std::string Truncated;  // its first third
  std::string Empty;      // zero bytes
  std::string Folder;     // a directory
  std::string Pipe;       // a named pipe with no writer
  std::string Missing;    // no file at all
};

inline BadSamples MakeBadSamples(const std::string& dir, const std::string& ext,
                                 const QString& coder) {
  BadSamples s;
  auto name = [&](const char* what) { return dir + "/" + what + ext; };
  if (WriteSample(TwoColourPicture(64, 48), name("good"), coder)) s.Good = name("good");
  const std::string bytes = ReadWholeFile(name("good"));
  s.Truncated = name("truncated");
  WriteWholeFile(s.Truncated, bytes.substr(0, bytes.size() / 3));
  s.Empty = name("empty");
  WriteWholeFile(s.Empty, "");
  s.Folder = name("folder");
  QDir().mkdir(QString::fromStdString(s.Folder));
  s.Pipe = name("pipe");
  ::mkfifo(s.Pipe.c_str(), 0644);
  s.Missing = name("missing");
  return s;
}

// Colours equal within tolerance in each channel.
inline bool Near(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// While it lives, the file has no permissions and, when the tests run as root,
// this thread checks file access as an unprivileged user (setfsuid), so that
// the file really cannot be opened.  The file's directory is opened up for
// traversal.  Effective() tells whether the file could be made unreadable.
class UnreadableFile {
public:
  explicit UnreadableFile(const std::string& path) : Path(path) {
    const std::string dir = path.substr(0, path.find_last_of('/'));
    ::chmod(dir.c_str(), 0755);
    ::chmod(path.c_str(), 0);
    if (::geteuid() == 0) {
      ::setfsuid(65534);
      SwitchedUser = true;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    Works = fd < 0;
  }
  ~UnreadableFile() {
    if (SwitchedUser) ::setfsuid(0);
    ::chmod(Path.c_str(), 0644);
  }
  UnreadableFile(const UnreadableFile&) = delete;
  UnreadableFile& operator=(const UnreadableFile&) = delete;
  bool Effective() const { return Works; }

private:
  std::string Path;
  bool SwitchedUser = false;
  bool Works = false;
};

}  // namespace glimmerand::test
