// Picture files: arbitrary bytes loaded under each of the picture extensions.
// The first byte chooses the extension (its low three bits) and whether the
// picture is loaded at full size or to cover a thumbnail (bit 3); with bit 4
// the image library also reads the size from the header and decodes the file
// beside others, which never gives a picture larger than the header told.
// The rest is the file.
#include "FuzzSupport.h"
#include "ImageControl.h"
#include "NViewLib.h"
#include "SysUtils.h"
#include "globprocunit.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

using namespace glimmerand;

namespace {

const char* const Extensions[8] = {".bmp", ".dib", ".gif", ".jif", ".jpg", ".rle", ".tga", ".pcx"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Initialize(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string path = fuzz::TempFile(std::string("picture") + Extensions[data[0] & 7]);
  const bool cover = (data[0] & 8) != 0;
  fuzz::WriteInput(path, data + 1, size - 1);
  if (data[0] & 16) {
    int width = 0, height = 0;
    const bool told = NViewLibPictureSize(path, width, height);
    NViewBitmapHandle beside = NViewLibLoad(path, NVIEWLIB_BESIDE_OTHERS);
    if (beside && (!told || beside->Width > width || beside->Height > height)) {
      std::fprintf(stderr, "a picture of %d x %d beside others, its header told %s%d x %d\n",
                   beside->Width, beside->Height, told ? "" : "nothing, ", width, height);
      std::abort();
    }
    NViewLibFree(beside);
  }
  TImage image;
  try {
    if (cover) LoadPictureFileToCover(image, path, 40, 40);
    else LoadPictureFile(image, path);
  } catch (const Exception&) {
    ::unlink(path.c_str());
    return 0;
  }
  ::unlink(path.c_str());
  const TPicture& picture = image.Picture();
  if (picture.Width() < 0 || picture.Height() < 0 ||
      static_cast<std::int64_t>(picture.Width()) * picture.Height() > MaxPicturePixels) {
    std::fprintf(stderr, "a picture of %d x %d was loaded\n", picture.Width(), picture.Height());
    std::abort();
  }
  return 0;
}
