#include "ThumbNailDecodeAhead.h"

#include "SysUtils.h"
#include "globprocunit.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

namespace glimmerand {

int ThumbNailWorkerCount() {
  if (const char* forced = std::getenv("GLIMMERAND_THUMBNAIL_WORKERS")) {
    char* end = nullptr;
    const long value = std::strtol(forced, &end, 10);
    if (end != forced && *end == '\0' && value >= 1) return static_cast<int>(std::min(value, 256L));
  }
  return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

TThumbNailDecodeAhead::TThumbNailDecodeAhead(int workers) : MaxInFlight(2 * std::max(workers, 1)) {
  for (int i = 0; i < workers; ++i) Workers.emplace_back([this] { Work(); });
}

TThumbNailDecodeAhead::~TThumbNailDecodeAhead() {
  {
    std::unique_lock<std::mutex> guard(Lock);
    Ending = true;
  }
  Wake.notify_all();
  for (std::thread& worker : Workers) worker.join();
}

bool TThumbNailDecodeAhead::StampOf(const std::string& fileName, TStamp& stamp) {
  struct stat st;
  if (::stat(NativeFileName(fileName).c_str(), &st) != 0) return false;
  stamp.Size = st.st_size;
  stamp.ModifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

int TThumbNailDecodeAhead::InFlight() const {
  std::unique_lock<std::mutex> guard(Lock);
  return static_cast<int>(Jobs.size());
}

void TThumbNailDecodeAhead::Request(int position, const std::string& fileName, int width,
                                    int height) {
  {
    std::unique_lock<std::mutex> guard(Lock);
    if (static_cast<int>(Jobs.size()) >= MaxInFlight) return;
    auto job = std::make_shared<TJob>();
    job->Position = position;
    job->FileName = fileName;
    job->Width = width;
    job->Height = height;
    Jobs.push_back(std::move(job));
  }
  Wake.notify_one();
}

void TThumbNailDecodeAhead::Work() {
  std::unique_lock<std::mutex> guard(Lock);
  for (;;) {
    Wake.wait(guard, [this] {
      return Ending || std::any_of(Jobs.begin(), Jobs.end(),
                                   [](const auto& job) { return job->State == TJob::Waiting; });
    });
    if (Ending) return;
    // The job stays alive while it is decoded even when the run drops it.
    std::shared_ptr<TJob> job = *std::find_if(
        Jobs.begin(), Jobs.end(), [](const auto& each) { return each->State == TJob::Waiting; });
    job->State = TJob::Decoding;
    guard.unlock();
    TStamp before, after;
    std::unique_ptr<TGraphic> result;
    if (StampOf(job->FileName, before)) {
      try {
        TPicture picture;
        LoadPictureAheadToCover(picture, job->FileName, job->Width, job->Height);
        // Scaled here, off the run's thread: the run stretch-draws it to the
        // same size, which then copies it.
        if (const TGraphic* graphic = picture.Graphic())
          result = StretchedGraphic(*graphic, job->Width, job->Height);
      } catch (...) {
        // The run decodes it again and meets the error itself.
      }
      // A file that changed during the decode may have given a mixed picture.
      if (!StampOf(job->FileName, after) || !(after == before)) result.reset();
    }
    guard.lock();
    job->Stamp = before;
    job->Result = std::move(result);
    job->State = TJob::Done;
    Finished.notify_all();
  }
}

std::unique_ptr<TGraphic> TThumbNailDecodeAhead::Take(int position, const std::string& fileName,
                                                      int width, int height) {
  std::unique_lock<std::mutex> guard(Lock);
  while (!Jobs.empty() && Jobs.front()->Position < position) Jobs.pop_front();
  if (Jobs.empty() || Jobs.front()->Position != position) return nullptr;
  std::shared_ptr<TJob> job = Jobs.front();
  Jobs.pop_front();
  // Not started: the run is as quick to decode it itself.
  if (job->State == TJob::Waiting) return nullptr;
  Finished.wait(guard, [&job] { return job->State == TJob::Done; });
  guard.unlock();
  TStamp now;
  if (!job->Result || job->FileName != fileName || job->Width != width || job->Height != height ||
      !StampOf(fileName, now) || !(now == job->Stamp))
    return nullptr;
  return std::move(job->Result);
}

void TThumbNailDecodeAhead::DropAll() {
  std::unique_lock<std::mutex> guard(Lock);
  Jobs.clear();
}

}  // namespace glimmerand
