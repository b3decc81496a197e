// Decodes the pictures of the photos ahead of a thumbnail run on worker
// threads, while the run itself stays on the GUI thread.  A worker only reads
// the photo file into a picture of its own: it never sees a photo, a
// thumbnail or a control, so whatever the run's commands do to the album
// cannot reach it.
#pragma once

#include "Graphics.h"

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace glimmerand {

// The worker threads of a thumbnail run: GLIMMERAND_THUMBNAIL_WORKERS when it
// is set to a number of 1 or more, otherwise one per core.  1 makes every
// picture on the GUI thread.
int ThumbNailWorkerCount();

class TThumbNailDecodeAhead {
public:
  // workers threads, at most 2 pictures each waiting or in decode.
  explicit TThumbNailDecodeAhead(int workers);
  TThumbNailDecodeAhead(const TThumbNailDecodeAhead&) = delete;
  TThumbNailDecodeAhead& operator=(const TThumbNailDecodeAhead&) = delete;
  // Drops what is waiting and waits for the decodes under way.
  ~TThumbNailDecodeAhead();

  // Pictures requested and not yet taken or dropped.
  int InFlight() const;
  int Capacity() const { return MaxInFlight; }
  // Asks for the picture of position's photo file, located at fileName, to
  // cover width x height.  Ignored when the capacity is reached.
  void Request(int position, const std::string& fileName, int width, int height);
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
  struct TJob {
    int Position;
    std::string FileName;
    int Width, Height;
    enum { Waiting, Decoding, Done } State = Waiting;
    TStamp Stamp;                      // before the decode
    std::unique_ptr<TGraphic> Result;  // null when the decode failed
  };
  static bool StampOf(const std::string& fileName, TStamp& stamp);
  void Work();

  const int MaxInFlight;
  mutable std::mutex Lock;
  std::condition_variable Wake;      // a job is waiting, or the end
  std::condition_variable Finished;  // a decode is done
  std::deque<std::shared_ptr<TJob>> Jobs;
  bool Ending = false;
  std::vector<std::thread> Workers;
};

}  // namespace glimmerand
