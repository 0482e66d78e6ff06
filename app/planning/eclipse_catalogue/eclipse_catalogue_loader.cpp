#include "planning/eclipse_catalogue/eclipse_catalogue_loader.h"

#include <exception>
#include <utility>

#include "platform/core/async.h"
#include "platform/core/uncaught_error.h"

namespace orvane::planning {

std::int64_t eclipseBoundMs(const base::ZonedDateTime& dateTime) {
  const std::int64_t micros = dateTime.microsecondsSinceEpoch();
  return micros / 1000 - (micros % 1000 < 0 ? 1 : 0);
}

std::vector<map::EclipseEntry> collectEclipses(const base::ZonedDateTime& from, const base::ZonedDateTime& to) {
  return map::listEclipsesBetween(eclipseBoundMs(from), eclipseBoundMs(to));
}

QCoro::Task<std::vector<map::EclipseEntry>> loadEclipseCatalogue(const base::ZonedDateTime& from,
                                                                 const base::ZonedDateTime& to) {
  const EclipseRangeRequest request{eclipseBoundMs(from), eclipseBoundMs(to)};
  co_return co_await platform::runInBackground([request] {
    return collectEclipses(base::ZonedDateTime::fromMillisecondsSinceEpoch(request.fromMs),
                           base::ZonedDateTime::fromMillisecondsSinceEpoch(request.toMs));
  });
}

base::ZonedDateTime eclipseCatalogueStart() { return base::ZonedDateTime::utc(1901, 1, 1); }
base::ZonedDateTime eclipseCatalogueEnd() { return base::ZonedDateTime::utc(2100, 12, 31, 23, 59, 59); }

EclipseCatalogueStore::EclipseCatalogueStore(base::ZonedDateTime from, base::ZonedDateTime to)
    : from_(std::move(from)), to_(std::move(to)) {}

EclipseCatalogueStore& EclipseCatalogueStore::instance() {
  static EclipseCatalogueStore store(eclipseCatalogueStart(), eclipseCatalogueEnd());
  return store;
}

void EclipseCatalogueStore::whenLoaded(Loaded loaded) {
  if (list_) {
    loaded(*list_);
    return;
  }
  waiting_.push_back(std::move(loaded));
  if (loading_) return;
  loading_ = true;
  platform::runDetached(load());
}

QCoro::Task<> EclipseCatalogueStore::load() {
  try {
    list_ = co_await loadEclipseCatalogue(from_, to_);
  } catch (...) {
    loading_ = false;
    waiting_.clear();
    throw;
  }
  loading_ = false;
  for (const Loaded& loaded : std::exchange(waiting_, {})) platform::invokeReportingErrors(loaded, *list_);
}

}  // namespace orvane::planning
