// Work for the positions of a run, done ahead on worker threads while the run
// goes through its positions in order on its own thread and takes each result
// when it reaches that position.  The work is a function that the run gives
// with everything it needs: a worker never touches what the run owns.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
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

// An amount shared by the works done ahead (the pixels of the pictures that
// they decode), of which a work takes its part before it holds that much and
// gives it back when it is done.  A work waits while less is left than it
// needs, or while a work of an earlier turn waits: turns go in the order of
// the requests, so the work that a run takes next is served first, and a
// wait lasts no longer than the works that hold parts take.  A work that
// needs more than the whole amount gets nothing, at once.
class TAheadBudget {
public:
  explicit TAheadBudget(std::int64_t limit) : Limit(limit) {}
  TAheadBudget(const TAheadBudget&) = delete;
  TAheadBudget& operator=(const TAheadBudget&) = delete;

  // A part taken, given back when the hold goes; an empty hold holds nothing.
  class THold {
  public:
    THold() = default;
    THold(THold&& other) noexcept
        : Budget(std::exchange(other.Budget, nullptr)), Amount(other.Amount) {}
    THold& operator=(THold&& other) noexcept {
      if (this != &other) {
        GiveBack();
        Budget = std::exchange(other.Budget, nullptr);
        Amount = other.Amount;
      }
      return *this;
    }
    ~THold() { GiveBack(); }
    explicit operator bool() const { return Budget != nullptr; }

  private:
    friend class TAheadBudget;
    THold(TAheadBudget* budget, std::int64_t amount) : Budget(budget), Amount(amount) {}
    void GiveBack() {
      if (Budget) Budget->GiveBack(Amount);
      Budget = nullptr;
    }
    TAheadBudget* Budget = nullptr;
    std::int64_t Amount = 0;
  };

  // The turn of a work requested now.
  std::uint64_t NextTurn() {
    std::unique_lock<std::mutex> guard(Lock);
    return ++LastTurn;
  }

  // Takes amount for the work of that turn, waiting while less is left or a
  // work of an earlier turn waits; an empty hold, at once, when amount is more
  // than the whole limit.
  THold Take(std::int64_t amount, std::uint64_t turn) {
    amount = std::max<std::int64_t>(amount, 0);
    std::unique_lock<std::mutex> guard(Lock);
    if (amount > Limit) return THold();
    auto waiting = Waiters.insert(turn);
    Changed.wait(guard, [&] {
      return amount > Limit || (*Waiters.begin() == turn && InUse + amount <= Limit);
    });
    Waiters.erase(waiting);
    // The next turn may fit in what is left too.
    Changed.notify_all();
    if (amount > Limit) return THold();
    InUse += amount;
    return THold(this, amount);
  }

  std::int64_t GetLimit() const {
    std::unique_lock<std::mutex> guard(Lock);
    return Limit;
  }
  // A work waiting for more than the new limit then gets nothing.
  void SetLimit(std::int64_t limit) {
    {
      std::unique_lock<std::mutex> guard(Lock);
      Limit = limit;
    }
    Changed.notify_all();
  }
  // What the holds hold now, and the works waiting.
  std::int64_t Held() const {
    std::unique_lock<std::mutex> guard(Lock);
    return InUse;
  }
  int Waiting() const {
    std::unique_lock<std::mutex> guard(Lock);
    return static_cast<int>(Waiters.size());
  }

private:
  void GiveBack(std::int64_t amount) {
    {
      std::unique_lock<std::mutex> guard(Lock);
      InUse -= amount;
    }
    Changed.notify_all();
  }

  mutable std::mutex Lock;
  std::condition_variable Changed;
  std::int64_t Limit;
  std::int64_t InUse = 0;
  std::uint64_t LastTurn = 0;
  std::multiset<std::uint64_t> Waiters;  // the turns of the works waiting
};

}  // namespace glimmerand
