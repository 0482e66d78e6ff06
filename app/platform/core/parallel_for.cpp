#include "platform/core/parallel_for.h"

#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace orvane::platform {

namespace {

// Shared with the helpers, which may start only after the call has returned;
// they then find nothing left to take and never touch `work`.
struct ParallelRun {
  ParallelRun(int count, const std::function<void(int)>& work) : count(count), work(&work) {}
  const int count;
  const std::function<void(int)>* work;
  std::mutex mutex;
  std::condition_variable settled;
  int next = 0;
  int running = 0;
  bool stopped = false;
  std::exception_ptr failure;

  bool allEnded() const { return running == 0 && (stopped || next >= count); }

  // Takes items until none is left or one has failed.
  void take() {
    std::unique_lock lock(mutex);
    while (!stopped && next < count) {
      const int index = next++;
      ++running;
      lock.unlock();
      std::exception_ptr thrown;
      try {
        (*work)(index);
      } catch (...) {
        // Kept for the caller, who rethrows it.
        thrown = std::current_exception();
      }
      lock.lock();
      --running;
      if (thrown && !failure) {
        failure = thrown;
        stopped = true;
      }
    }
    if (allEnded()) settled.notify_all();
  }
};

}  // namespace

void parallelFor(int count, const std::function<void(int)>& work) {
  if (count <= 0) return;
  if (count == 1) {
    work(0);
    return;
  }
  auto run = std::make_shared<ParallelRun>(count, work);
  QThreadPool* pool = QThreadPool::globalInstance();
  const int helpers = std::min(count, pool->maxThreadCount()) - 1;
  for (int i = 0; i < helpers; ++i) pool->start([run] { run->take(); });
  run->take();
  std::unique_lock lock(run->mutex);
  run->settled.wait(lock, [&] { return run->allEnded(); });
  if (run->failure) std::rethrow_exception(run->failure);
}

}  // namespace orvane::platform
