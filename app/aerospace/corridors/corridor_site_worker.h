#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include <qcoro/qcorotask.h>

#include "aerospace/corridors/core/transit_site_search.h"
#include "platform/core/completer.h"

namespace orvane::aerospace {

// What a site search worker ended with when it sent no result: the search
// threw, or the worker stopped or failed before replying.
class CorridorSiteWorkerFailed : public std::logic_error {
 public:
  CorridorSiteWorkerFailed() : std::logic_error("Corridor site worker failed") {}
};

// Where a worker's entry sends its one reply from the worker thread: the
// result, or none when the search threw.
using CorridorSiteReply = std::function<void(std::optional<TransitSiteSearchResult> result)>;
// What a worker runs: the search entry (transitSiteSearchWorkerEntry), given its
// own copy of the request.
using CorridorSiteWorkerEntry =
    std::function<void(const TransitSiteSearchRequest& request, const CorridorSiteReply& reply)>;

// The search's entry on a worker thread: runs runTransitSiteSearch and
// replies with its result, or with none when it throws (the error is logged).
void transitSiteSearchWorkerEntry(const TransitSiteSearchRequest& request, const CorridorSiteReply& reply);

// The handle of one background transit site search: one per search, it
// completes once (a result, none when cancelled, or an error) and then closes.
// Every member is used on the UI loop.
class CorridorSiteWorker {
 public:
  struct Port;
  struct Thread;

  CorridorSiteWorker();
  ~CorridorSiteWorker();
  CorridorSiteWorker(const CorridorSiteWorker&) = delete;
  CorridorSiteWorker& operator=(const CorridorSiteWorker&) = delete;

  bool closed() const { return closed_; }
  bool completed() const { return completer_.isCompleted(); }
  // Whether a worker thread was started for this handle (and not yet killed).
  bool hasWorker() const { return worker_ != nullptr; }

 private:
  friend QCoro::Task<std::optional<TransitSiteSearchResult>> spawnCorridorWorker(
      std::shared_ptr<CorridorSiteWorker> handle, TransitSiteSearchRequest request, CorridorSiteWorkerEntry entry);
  friend void cancelCorridorSiteWorker(CorridorSiteWorker& handle);
  friend void closeCorridorSiteWorker(CorridorSiteWorker& handle);
  void settle(std::optional<TransitSiteSearchResult> result);
  void fail(std::exception_ptr error);

  platform::Completer<std::optional<TransitSiteSearchResult>> completer_;
  std::shared_ptr<Port> port_;
  std::shared_ptr<Thread> worker_;
  bool closed_ = false;
};

// A new open handle.
std::shared_ptr<CorridorSiteWorker> createCorridorSiteWorker();

// Runs `entry` on its own worker thread for `request` and completes with the
// handle's outcome: the search result; none when the handle was cancelled
// (also before the worker started: then no worker starts); or
// CorridorSiteWorkerFailed when the worker replied false, failed or ended
// without a reply. A handle spawns once; afterwards it is closed.
QCoro::Task<std::optional<TransitSiteSearchResult>> spawnCorridorWorker(
    std::shared_ptr<CorridorSiteWorker> handle, TransitSiteSearchRequest request,
    CorridorSiteWorkerEntry entry = transitSiteSearchWorkerEntry);

// Completes the handle with none unless it has completed, then closes it.
void cancelCorridorSiteWorker(CorridorSiteWorker& handle);

// Closes the handle: every later message of its worker is ignored and the
// worker is let go at once, without waiting for it. A search that is running
// cannot be interrupted from outside; it runs to its end on its thread and its
// reply is dropped.
void closeCorridorSiteWorker(CorridorSiteWorker& handle);

}  // namespace orvane::aerospace
