// Work for the positions of a run, done ahead on worker threads while the run
// goes through its positions in order on its own thread and takes each result
// when it reaches that position.  The work is a function that the run gives
// with everything it needs: a worker never touches what the run owns.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace glimmerand {

// The worker threads of a thumbnail run: GLIMMERAND_THUMBNAIL_WORKERS when it
// is set to a number of 1 or more, otherwise one per core.  1 does all the
// work on the run's own thread.
int ThumbNailWorkerCount();

template <class TResult>
class TWorkAhead {
public:
  // What a worker does for one position: nothing when it gives no result (a
  // work that throws gives none either).
  using TWork = std::function<std::optional<TResult>()>;

  // workers threads, at most perWorker positions each waiting or in work.
  explicit TWorkAhead(int workers, int perWorker = 2)
      : MaxInFlight(std::max(workers, 1) * std::max(perWorker, 1)) {
    for (int i = 0; i < workers; ++i) Workers.emplace_back([this] { Work(); });
  }
  TWorkAhead(const TWorkAhead&) = delete;
  TWorkAhead& operator=(const TWorkAhead&) = delete;
  // Drops what is waiting and waits for the work under way.
  ~TWorkAhead() {
    {
      std::unique_lock<std::mutex> guard(Lock);
      Ending = true;
      Jobs.clear();
    }
    Wake.notify_all();
    for (std::thread& worker : Workers) worker.join();
  }

  // Positions requested and not yet taken or dropped.
  int InFlight() const {
    std::unique_lock<std::mutex> guard(Lock);
    return static_cast<int>(Jobs.size());
  }
  int Capacity() const { return MaxInFlight; }
  bool Full() const { return InFlight() >= MaxInFlight; }

  // Asks for work for position, after every position requested so far.
  // Ignored when the capacity is reached.
  void Request(int position, TWork work) {
    {
      std::unique_lock<std::mutex> guard(Lock);
      if (static_cast<int>(Jobs.size()) >= MaxInFlight) return;
      auto job = std::make_shared<TJob>();
      job->Position = position;
      job->Work = std::move(work);
      Jobs.push_back(std::move(job));
    }
    Wake.notify_one();
  }

  // Drops every request below position, then gives the result of the work
  // for position, waiting for it when a worker is at it.  Nothing when it was
  // not requested, no worker has started it yet (the run is then as quick to
  // do it itself), or it gave no result.
  std::optional<TResult> Take(int position) {
    std::unique_lock<std::mutex> guard(Lock);
    while (!Jobs.empty() && Jobs.front()->Position < position) Jobs.pop_front();
    if (Jobs.empty() || Jobs.front()->Position != position) return std::nullopt;
    std::shared_ptr<TJob> job = std::move(Jobs.front());
    Jobs.pop_front();
    if (job->State == TJob::Waiting) return std::nullopt;
    Finished.wait(guard, [&job] { return job->State == TJob::Done; });
    return std::move(job->Result);
  }

  // Drops every request: nothing requested is used any more.
  void DropAll() {
    std::unique_lock<std::mutex> guard(Lock);
    Jobs.clear();
  }

private:
  struct TJob {
    int Position = 0;
    TWork Work;
    enum { Waiting, Working, Done } State = Waiting;
    std::optional<TResult> Result;
  };

  void Work() {
    std::unique_lock<std::mutex> guard(Lock);
    for (;;) {
      auto waiting = [this] {
        return std::find_if(Jobs.begin(), Jobs.end(),
                            [](const auto& job) { return job->State == TJob::Waiting; });
      };
      Wake.wait(guard, [&] { return Ending || waiting() != Jobs.end(); });
      if (Ending) return;
      // The job stays alive while it is worked on even when the run drops it.
      std::shared_ptr<TJob> job = *waiting();
      job->State = TJob::Working;
      guard.unlock();
      std::optional<TResult> result;
      try {
        result = job->Work();
      } catch (...) {
        // The run does that work itself and meets the error there.
        result.reset();
      }
      // Whatever the work held goes here, on the worker.
      job->Work = nullptr;
      guard.lock();
      job->Result = std::move(result);
      job->State = TJob::Done;
      Finished.notify_all();
    }
  }

  const int MaxInFlight;
  mutable std::mutex Lock;
  std::condition_variable Wake;      // a job is waiting, or the end
  std::condition_variable Finished;  // a job is done
  std::deque<std::shared_ptr<TJob>> Jobs;
  bool Ending = false;
  std::vector<std::thread> Workers;
};

}  // namespace glimmerand
