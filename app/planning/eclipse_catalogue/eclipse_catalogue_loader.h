#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/zoned_date_time.h"
#include "planning/eclipse_overlay/core/eclipse_file_names.h"

namespace orvane::planning {

// What the listing worker is given: the bounds in milliseconds since the epoch (UTC).
struct EclipseRangeRequest {
  std::int64_t fromMs = 0;
  std::int64_t toMs = 0;
};

// A date-time as whole milliseconds since the epoch, rounded towards minus infinity.
std::int64_t eclipseBoundMs(const base::ZonedDateTime& dateTime);

// Every solar and lunar eclipse whose peak lies in [from, to], by peak, on the
// calling thread. Throws AstroEngineError when a search finds nothing.
std::vector<planning::EclipseEntry> collectEclipses(const base::ZonedDateTime& from, const base::ZonedDateTime& to);

// collectEclipses in a one-shot background worker; the list comes back to the caller's loop.
QCoro::Task<std::vector<planning::EclipseEntry>> loadEclipseCatalogue(const base::ZonedDateTime& from,
                                                                 const base::ZonedDateTime& to);

// The catalogue's range: 1901-01-01 00:00:00 to 2100-12-31 23:59:59 UTC.
base::ZonedDateTime eclipseCatalogueStart();
base::ZonedDateTime eclipseCatalogueEnd();

// A list loaded once and shared by every catalogue view: instance() holds the
// process's two-century list. UI loop.
class EclipseCatalogueStore {
 public:
  using Loaded = std::function<void(const std::vector<planning::EclipseEntry>&)>;
  // Told why the shared load failed.
  using Failed = std::function<void(const std::string& reason)>;
  using Loader = std::function<QCoro::Task<std::vector<planning::EclipseEntry>>(const base::ZonedDateTime& from,
                                                                          const base::ZonedDateTime& to)>;

  EclipseCatalogueStore(base::ZonedDateTime from, base::ZonedDateTime to, Loader loader = &loadEclipseCatalogue);
  static EclipseCatalogueStore& instance();

  // The list once it is loaded.
  const std::optional<std::vector<planning::EclipseEntry>>& list() const { return list_; }
  // Calls `loaded` with the list: at once when it exists, else when the one
  // shared load ends, which this starts unless it runs already. A failed load
  // is logged and calls every waiting `failed` with its reason; the next call
  // starts a new load.
  void whenLoaded(Loaded loaded, Failed failed = {});

 private:
  QCoro::Task<> load();

  base::ZonedDateTime from_;
  base::ZonedDateTime to_;
  Loader loader_;
  std::optional<std::vector<planning::EclipseEntry>> list_;
  std::vector<std::pair<Loaded, Failed>> waiting_;
  bool loading_ = false;
};

}  // namespace orvane::planning
