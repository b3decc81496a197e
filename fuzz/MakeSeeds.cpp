// Writes the seed corpora of the fuzz targets into <directory>/<target>/:
//
//   fuzz_make_seeds <directory>
//
// Albums and settings files are made by the program's own writers, thumbnail
// indexes written as the program writes them; pictures
// are drawn here and written by the GraphicsMagick command ("gm convert"), in
// every format and variant the readers take; rich texts are the program's
// help text and small texts of every part of the format the reader takes.
#include "AlbumUnit.h"
#include "PhotoUnit.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace glimmerand;

namespace {

std::string Root;

std::string Dir(const std::string& target) {
  std::string dir = Root + "/" + target;
  ::mkdir(dir.c_str(), 0777);
  return dir;
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void AddPhoto(TAlbum& album, const std::string& name, const std::string& description, int eventID,
              std::vector<int> objects) {
  auto photo = std::make_unique<TPhoto>();
  photo->SetID(album.GetPhotos().NewID());
  photo->SetName(name);
  photo->SetDescription(description);
  photo->SetYear("2003");
  photo->SetEventID(eventID);
  for (int id : objects) photo->GetObjectIDs().AddValue(id);
  album.GetPhotos().Add(photo.release());
}

void Albums() {
  const std::string dir = Dir("album");
  {
    TAlbum album(dir + "/empty.qal");
    album.Save();
  }
  {
    TAlbum album(dir + "/small.qal");
    album.SetDescription("Holiday \xE9t\xE9 2003");  // Windows-1252: a UTF-8 string in the file
    album.GetObjects().AddName("Anna");
    album.GetObjects().AddName("Boat");
    album.GetEvents().AddName("Summer");
    album.SetThumbNailWidth(120);
    album.SetThumbNailHeight(90);
    AddPhoto(album, "/home/user/pictures/beach.jpg", "On the beach", 0, {0, 1});
    AddPhoto(album, "/home/user/pictures/harbour.bmp", std::string(300, 'x'), -1, {});
    AddPhoto(album, "/home/user/pictures/caf\xE9.gif", "", 0, {1, 70000, -200});
    album.Save();
  }
  // Another version: read as an empty album of that version.
  Write(dir + "/version2.qal", std::string("\x02\x02", 2));
}

void SettingsFiles() {
  const std::string dir = Dir("inifile");
  Write(dir + "/slideshow.Ini",
        "[SlideShow]\r\nShowWhat=2\r\nChangeOn=101\r\nTimeSeconds=0x1E\r\n");
  Write(dir + "/mixed.Ini",
        "; a comment\n[ slideshow ]\nshowwhat = 1\r\n\r\n[Other]\rKey=value with = sign\n"
        "[SlideShow]\nTimeSeconds=-2147483648\n[Caf\xE9]\n\xC9t\xE9=1");
}

// Thumbnail indexes for the photo list of the fuzz target.
void ThumbNailIndexes() {
  const std::string dir = Dir("thumbnails");
  Write(dir + "/saved.qtc",
        "40\r\n40\r\n/pictures/a.jpg\r\n/pictures/b.bmp\r\n/pictures/a.jpg\r\nc.jpg\r\n");
  Write(dir + "/plain.qtc", "  120 wide\n-90\n/pictures/b.bmp\nnot a photo\n\n/pictures/a.jpg");
  Write(dir + "/empty.qtc", "");
}

// A picture of width x height as a plain PPM: colour bands and a grey ramp.
std::string Ppm(int width, int height) {
  std::string p = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      bool ramp = y == height / 2;
      p += static_cast<char>(ramp ? x * 16 : (x < width / 2 ? 255 : 0));
      p += static_cast<char>(ramp ? x * 16 : (y * 20));
      p += static_cast<char>(ramp ? x * 16 : (x < width / 2 ? 0 : 255));
    }
  return p;
}

bool Convert(const std::vector<std::string>& options, const std::string& source,
             const std::string& target) {
  std::vector<std::string> args{"gm", "convert"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(source);
  args.push_back(target);
  pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execvp("gm", argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Pictures() {
  const std::string dir = Dir("picture");
  const std::string source = dir + "/source.ppm";
  Write(source, Ppm(16, 12));
  struct Variant {
    int Extension;  // index in the fuzz target's table
    const char* Coder;
    std::vector<std::string> Options;
    const char* Name;
  };
  // .bmp .dib .gif .jif .jpg .rle .tga .pcx
  const std::vector<Variant> variants = {
      {0, "bmp", {}, "plain.bmp"},
      {0, "bmp3", {"-colors", "16"}, "palette.bmp"},
      {1, "dib", {}, "plain.dib"},
      {2, "gif", {}, "plain.gif"},
      {2, "gif", {"-interlace", "line"}, "interlaced.gif"},
      {3, "jpeg", {}, "plain.jif"},
      {4, "jpeg", {"-quality", "50"}, "plain.jpg"},
      {4, "jpeg", {"-interlace", "line"}, "progressive.jpg"},
      {4, "jpeg", {"-colorspace", "gray"}, "grey.jpg"},
      {4, "jpeg", {"-colorspace", "cmyk"}, "cmyk.jpg"},
      {5, "bmp3", {"-colors", "256", "-compress", "RLE"}, "rle8.rle"},
      {6, "tga", {}, "plain.tga"},
      {6, "tga", {"-compress", "RLE"}, "rle.tga"},
      {7, "pcx", {}, "plain.pcx"},
      {7, "pcx", {"-colors", "16"}, "palette.pcx"},
  };
  int made = 0;
  for (const Variant& v : variants) {
    const std::string picture = dir + "/" + v.Name + ".tmp";
    if (!Convert(v.Options, source, std::string(v.Coder) + ":" + picture)) {
      std::fprintf(stderr, "gm convert could not write %s\n", v.Name);
      continue;
    }
    // The first byte chooses the extension; bit 3 loads to cover a thumbnail.
    Write(dir + "/" + v.Name, std::string(1, static_cast<char>(v.Extension)) + Read(picture));
    Write(dir + "/" + v.Name + ".cover",
          std::string(1, static_cast<char>(v.Extension | 8)) + Read(picture));
    ::unlink(picture.c_str());
    ++made;
  }
  ::unlink(source.c_str());
  if (made == 0) std::exit(1);
}

void RichTexts() {
  const std::string dir = Dir("rtf");
  const std::string help = Read(GLIMMERAND_HELP_RTF);
  if (help.empty()) {
    std::fprintf(stderr, "cannot read %s\n", GLIMMERAND_HELP_RTF);
    std::exit(1);
  }
  Write(dir + "/help.rtf", help);
  Write(dir + "/tables.rtf",
        "{\\rtf1\\ansi\\ansicpg1252\\deff1{\\fonttbl{\\f0\\froman{\\*\\panose 02}Times New Roman;}"
        "\\f1\\fswiss Arial;}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
        "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}\\pard\\plain\\f0\\fs20 "
        "{\\b\\fs32\\cf2 Heading\\par}\\cf1 red\\cf0\\f9 default\\par}");
  Write(dir + "/formats.rtf",
        "{\\rtf1 a{\\b b{\\i c\\ul d\\ulnone e\\ul0 f}\\b0 g}\\fs48 h\\fs-3 i\\plain j"
        "\\qc k\\par\\qr l\\par\\qj m\\line n\\tab o\\par\\pard\\ql p\\\n q}");
  Write(dir + "/characters.rtf",
        "{\\rtf1 caf\\'e9 \\'80\\u8364? \\u-255?{\\uc2\\u233 xy\\u233\\'e9\\b z}\\uc0\\u233"
        " \\\\ \\{ \\} caf\xE9\\~\\-\\_\\'4x}");
  Write(dir + "/skipped.rtf",
        "{\\rtf1{\\*\\generator G;}{\\header H}{\\footer F}{\\pict\\pngblip\\bin4 {}{}"
        "89504e47}{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}{\\footnote N}{\\object O}"
        "after\\bin2 {}end}");
  Write(dir + "/nested.rtf",
        "{\\rtf1" + std::string(40, '{') + "\\b deep" + std::string(40, '}') + " flat}");
  Write(dir + "/unbalanced.rtf", "{\\rtf1 {\\b open {\\i groups \\fs99999999999 \\u99999 \\'");
  Write(dir + "/plain.txt", "Not rich text {\\b at all}\r\nsecond line\ncaf\xE9");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
    return 2;
  }
  Root = argv[1];
  ::mkdir(Root.c_str(), 0777);  // its parent must exist
  Albums();
  SettingsFiles();
  ThumbNailIndexes();
  Pictures();
  RichTexts();
  return 0;
}
