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
#include <memory>
#include <string>

namespace glimmerand {

class TThumbNailDecodeAhead {
public:
  // workers threads, at most 2 pictures each waiting or in decode.
  explicit TThumbNailDecodeAhead(int workers) : Ahead(workers) {}

  // Pictures requested and not yet taken or dropped.
  int InFlight() const { return Ahead.InFlight(); }
  int Capacity() const { return Ahead.Capacity(); }
  // Asks for the picture of position's photo file, located at fileName, to
  // cover width x height, scaled to that size as drawing it there scales it.
  // Ignored when the capacity is reached.
  void Request(int position, const std::string& fileName, int width, int height);
  // Drops every request below position, then gives the picture requested for
  // position when it still fits: the same file name and cover size, the file
  // of the same size and modification time as when it was decoded.  Null
  // otherwise (not requested, not yet started, failed, or no longer fitting):
  // the caller then decodes the picture itself.
  std::unique_ptr<TGraphic> Take(int position, const std::string& fileName, int width, int height);
  // Drops every request: nothing requested is used any more.
  void DropAll() { Ahead.DropAll(); }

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
  static bool StampOf(const std::string& fileName, TStamp& stamp);

  TWorkAhead<TDecoded> Ahead;
};

}  // namespace glimmerand
