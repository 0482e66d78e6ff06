/*
 * Computes the eclipse list in a background worker and shares one result among all callers of a
 * store. whenLoaded() answers from the stored list, or queues the callbacks and starts load()
 * unless one is running; load() then answers the whole queue with the list or the reason for
 * failure. No lock guards this state, so calls belong on the UI loop.
 */
#include "planning/eclipse_catalogue/eclipse_catalogue_loader.h"

#include <exception>
#include <utility>

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::planning {

std::int64_t eclipseBoundMs(const base::ZonedDateTime& dateTime) {
  const std::int64_t micros = dateTime.microsecondsSinceEpoch();
  // Division truncates towards zero, so a negative remainder takes one off: -1500 microseconds
  // give -1, then -2, while 1500 give 1.
  return micros / 1000 - (micros % 1000 < 0 ? 1 : 0);
}

std::vector<planning::EclipseEntry> collectEclipses(const base::ZonedDateTime& from, const base::ZonedDateTime& to) {
  return planning::listEclipsesBetween(eclipseBoundMs(from), eclipseBoundMs(to));
}

QCoro::Task<std::vector<planning::EclipseEntry>> loadEclipseCatalogue(const base::ZonedDateTime& from,
                                                                 const base::ZonedDateTime& to) {
  // The bounds are copied as plain numbers, so the worker does not hold references to the caller's
  // dates.
  const EclipseRangeRequest request{eclipseBoundMs(from), eclipseBoundMs(to)};
  co_return co_await platform::runInBackground([request] {
    return collectEclipses(base::ZonedDateTime::fromMillisecondsSinceEpoch(request.fromMs),
                           base::ZonedDateTime::fromMillisecondsSinceEpoch(request.toMs));
  });
}

base::ZonedDateTime eclipseCatalogueStart() { return base::ZonedDateTime::utc(1901, 1, 1); }
base::ZonedDateTime eclipseCatalogueEnd() { return base::ZonedDateTime::utc(2100, 12, 31, 23, 59, 59); }

EclipseCatalogueStore::EclipseCatalogueStore(base::ZonedDateTime from, base::ZonedDateTime to, Loader loader)
    : from_(std::move(from)), to_(std::move(to)), loader_(std::move(loader)) {}

EclipseCatalogueStore& EclipseCatalogueStore::instance() {
  static EclipseCatalogueStore store(eclipseCatalogueStart(), eclipseCatalogueEnd());
  return store;
}

void EclipseCatalogueStore::whenLoaded(Loaded loaded, Failed failed) {
  if (list_) {
    loaded(*list_);
    return;
  }
  waiting_.emplace_back(std::move(loaded), std::move(failed));
  if (loading_) return;
  loading_ = true;
  platform::runDetached(load());
}

QCoro::Task<> EclipseCatalogueStore::load() {
  std::string reason;
  try {
    list_ = co_await loader_(from_, to_);
  } catch (...) {
    reason = platform::describeError(std::current_exception());
  }
  // The flag is cleared and the queue emptied before any callback runs. A callback may therefore
  // call whenLoaded() again, and after a failure start a new load, without changing the list being
  // walked.
  loading_ = false;
  const auto waiting = std::exchange(waiting_, {});
  if (!list_) {
    platform::logLine("Eclipse catalogue: the listing failed: " + reason);
    for (const auto& [loaded, failed] : waiting) {
      if (failed) platform::invokeReportingErrors(failed, reason);
    }
    co_return;
  }
  for (const auto& [loaded, failed] : waiting) platform::invokeReportingErrors(loaded, *list_);
}

}  // namespace orvane::planning
