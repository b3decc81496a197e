// The album file: arbitrary bytes opened as an album.  An album that reads
// must write back to bytes that read into the same album again.
#include "AlbumUnit.h"
#include "FuzzSupport.h"
#include "ModelTestSupport.h"
#include "Streams.h"
#include "ValueStreams.h"

#include <cstdio>
#include <cstdlib>

using namespace glimmerand;

namespace {

// The album file's bytes as a save writes them: the version, then the album.
std::string Written(const TAlbum& album) {
  return std::string("\x02\x01", 2) + test::Written(album);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Initialize(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = fuzz::TempFile("album.qal");
  fuzz::WriteInput(path, data, size);
  std::unique_ptr<TAlbum> album;
  try {
    album = TAlbum::CreateFromFile(path);
  } catch (const Exception&) {
    return 0;  // not an album: the reader said so
  }
  if (!album->IsCurrentVersion()) return 0;
  const std::string once = Written(*album);
  TAlbum again(path);
  TMemoryStream stream(once);
  TReader reader(stream);
  if (reader.ReadIntegerValue() != 1) std::abort();
  again.ReadFrom(reader);
  if (Written(again) != once) {
    std::fprintf(stderr, "an album read back from its own bytes differs\n");
    std::abort();
  }
  return 0;
}
