// The thumbnail index: arbitrary bytes as the "thumbnails.qtc" of an album's
// thumbnail directory, loaded into a photo list of four photos.  The
// directory holds the JPEG files of the first three positions (the one of
// position 2 cut short) and one of position 3 under another photo's name.
#include "FuzzSupport.h"
#include "Jpeg.h"
#include "PhotoListUnit.h"
#include "PhotoUnit.h"
#include "SysUtils.h"

#include <QImage>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace glimmerand;

namespace {

const char* const PhotoNames[] = {"/pictures/a.jpg", "/pictures/b.bmp", "/pictures/a.jpg", "c.jpg"};

std::string AlbumFile() { return fuzz::TempFile("album.qal"); }
std::string ThumbDir() { return fuzz::TempFile("album_thumbnails"); }

void MakeThumbNailFiles() {
  const std::string dir = ThumbDir();
  ::mkdir(dir.c_str(), 0700);
  QImage picture(50, 50, QImage::Format_RGB32);
  picture.fill(qRgb(200, 180, 120));
  for (const char* name : {"0_a.jpg", "1_b.jpg", "2_a.jpg", "3_a.jpg"})
    EncodeJpegFile(picture, dir + "/" + name);
  // Position 2's picture ends early.
  const std::string cut = dir + "/2_a.jpg";
  std::ifstream in(cut, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  in.close();
  bytes.resize(bytes.size() / 2);
  fuzz::WriteInput(cut, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Initialize(argc, argv);
  MakeThumbNailFiles();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string index = ThumbDir() + "/" + ThumbNailIndexName;
  fuzz::WriteInput(index, data, size);
  TPhotoList photos;
  for (const char* name : PhotoNames) {
    auto photo = std::make_unique<TPhoto>();
    photo->SetID(photos.NewID());
    photo->SetName(name);
    photos.Add(photo.release());
  }
  TThumbNailInfo info;
  bool found = false;
  std::string thumbDir;
  try {
    photos.LoadThumbNails(AlbumFile(), found, info, thumbDir);
  } catch (const Exception&) {
  }
  if (thumbDir != ThumbDir()) {
    std::fprintf(stderr, "the thumbnail directory is %s\n", thumbDir.c_str());
    std::abort();
  }
  if (found != (photos.CountThumbNails() > 0)) {
    std::fprintf(stderr, "found is %d with %d pictures loaded\n", found, photos.CountThumbNails());
    std::abort();
  }
  return 0;
}
