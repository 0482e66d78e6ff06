/*
 * Runs the alignment search on a background worker and brings progress and hits back to the
 * caller. Both sides share two heap objects: a stop flag, set by the token's cancel handler, and
 * the progress sink. The worker polls the flag and posts fractions as queued calls, while the
 * caller awaits the hits.
 */
#include "planning/alignment/alignment_finder_job.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <atomic>

#include "platform/core/async.h"

namespace orvane::planning {

QCoro::Task<std::vector<AlignmentHit>> runAlignmentFinderJob(std::shared_ptr<const common::ElevationGrid> grid,
                                                             AlignmentSearchRequest parameters,
                                                             std::function<void(double fraction)> progressSink,
                                                             std::shared_ptr<AlignmentRunToken> token) {
  if (token->cancelled()) throw AlignmentCancelledError();
  auto stop = std::make_shared<std::atomic<bool>>(false);
  token->setOnCancel([stop] { stop->store(true); });
  // The sink stays on the UI loop: the worker only posts fractions to it.
  auto sink = std::make_shared<std::function<void(double)>>(std::move(progressSink));
  QObject* loop = QCoreApplication::instance();
  // Named, not a temporary inside co_await: GCC 12 destroys such a
  // temporary's captures twice.
  auto work = [grid, parameters, stop, sink, loop] {
    return alignmentFinderCore(
        *grid, parameters,
        [stop, sink, loop](double fraction) {
          QMetaObject::invokeMethod(
              loop, [stop, sink, fraction] {
                // The flag is read when the queued call runs: a fraction posted before a cancel
                // would otherwise still reach the sink after it. An empty sink is skipped.
                if (!stop->load() && *sink) (*sink)(fraction);
              },
              Qt::QueuedConnection);
        },
        [stop] { return stop->load(); });
  };
  QCoro::Task<std::vector<AlignmentHit>> running = platform::runInBackground(std::move(work));
  std::vector<AlignmentHit> hits = co_await std::move(running);
  // Hits from a search cancelled midway may be incomplete, so they are dropped.
  if (token->cancelled()) throw AlignmentCancelledError();
  co_return hits;
}

}  // namespace orvane::planning
