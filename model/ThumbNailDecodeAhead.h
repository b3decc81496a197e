// Decodes the pictures of the photos ahead of a thumbnail run on worker
// threads, while the run itself stays on the GUI thread.  A worker only reads
// the photo file into a picture of its own: it never sees a photo, a
// thumbnail or a control, so whatever the run's commands do to the album
// cannot reach it.
#pragma once

#include "Graphics.h"
#include "WorkAhead.h"

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace glimmerand {

// What a worker tells of a picture of the image library that it decodes
// ahead: once before the decode (Done false, no pixels), and once the picture
// has been scaled and let go (Done true, with the pixels of the picture
// decoded, 0 when there was none).
struct TLibraryDecodeAhead {
  bool Done = false;
  std::string FileName;
  std::int64_t Pixels = 0;
};

class TThumbNailDecodeAhead {
public:
  // At most workers threads for JPEG pictures and LibraryWorkers of them for
  // the image library's, at most 2 pictures each waiting or in decode.  The
  // image library's pictures are decoded at full size, and the memory that a
  // thread's allocator keeps after its largest picture stays so: fewer
  // threads for them hold the program's memory down.
  explicit TThumbNailDecodeAhead(int workers) : Workers(workers) {}
  static constexpr int LibraryWorkers = 5;
  // The pixels that the image library's pictures being decoded ahead have at
  // once, those of every run together (LibraryBudget): 12 x 2^20, a picture of
  // 4096 x 3072, or four of 2000 x 1500.  A decode holds up to about 20 bytes
  // a pixel until its picture is scaled, and the allocator keeps some of that
  // for the next picture: so the program stays below 400 MB.  A picture
  // larger than what is left waits for the pictures in decode; one larger
  // than the whole budget is not decoded ahead, and the run decodes it on its
  // own.  A JPEG picture is decoded ahead as small as the thumbnail allows,
  // and takes nothing from it.
  static constexpr std::int64_t LibraryPixels = std::int64_t{12} << 20;
  static TAheadBudget& LibraryBudget();
  // Called on the workers with each picture of the image library that they
  // decode ahead, when set.  For tests: set while no run goes.
  static void SetLibraryObserver(std::function<void(const TLibraryDecodeAhead&)> observer);

  // Asks for the picture of position's photo file, located at fileName, to
  // cover width x height, scaled to that size as drawing it there scales it.
  // False, asking nothing, when as many pictures of its kind as may wait are
  // waiting or in decode.
  bool Request(int position, const std::string& fileName, int width, int height);
  // Drops every request below position, then gives the picture requested for
  // position, as TCanvas::StretchDraw scales it for width x height
  // (StretchedGraphic), when it still fits: the same file name and cover size, the file
  // of the same size and modification time as when it was decoded.  Null
  // otherwise (not requested, not yet started, failed, or no longer fitting):
  // the caller then decodes the picture itself.
  std::unique_ptr<TGraphic> Take(int position, const std::string& fileName, int width, int height);
  // Drops every request: nothing requested is used any more.
  void DropAll();

private:
  struct TStamp {
    off_t Size = -1;
    std::int64_t ModifiedNs = 0;
    bool operator==(const TStamp&) const = default;
  };
  struct TDecoded {
    std::string FileName;
    int Width, Height;
    TStamp Stamp;  // before the decode
    std::unique_ptr<TGraphic> Picture;
  };
  using TPool = TWorkAhead<TDecoded>;
  static bool StampOf(const std::string& fileName, TStamp& stamp);

  const int Workers;
  // Made with their first request.
  std::unique_ptr<TPool> Jpeg, Library;
};

}  // namespace glimmerand
