#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "aerospace/satellites/core/live_satellite_request.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// Where the live layer finds the element sets of a past instant: the
// backend archive's catalogue of that time, read once and kept while later
// instants stay within 30 minutes of it. UI loop.
struct LiveElementSetResolver {
  using CatalogueForTime =
      std::function<QCoro::Task<std::optional<std::pair<std::string, std::string>>>(base::DateTime time)>;

  // Catalogue number -> three-line text, of the catalogue loaded for `loadedFor`.
  std::map<std::int64_t, std::string> archive;
  std::optional<base::DateTime> loadedFor;
  std::optional<base::DateTime> lastFailureAt;
  // The archive row id and catalogue text of a time (none without a row).
  CatalogueForTime catalogueForTime;
};

// The wanted satellites, catalogue number and label, in the order to draw.
using WantedLiveSatellites = std::vector<std::pair<std::int64_t, std::string>>;

// One input per wanted number that has an element set, in the wanted order:
// for an instant more than 6 hours before `now` from the archive (a loaded
// map is reused for instants not before it and less than 30 minutes after
// it; a failed lookup, an unreadable catalogue included, is not repeated
// within 2 minutes, leaves the map as it was and gives no archive sets; a
// time without an archive row is kept as an empty map), and for every number
// the archive lacks (always for recent or
// future instants) from one call of `fallback`, whose failure counts as no
// sets. Archive sets carry the wanted label, fallback sets their own.
QCoro::Task<std::vector<LiveSatelliteInput>> resolveLiveElementSets(
    std::shared_ptr<LiveElementSetResolver> resolver,
    std::function<QCoro::Task<std::vector<LiveSatelliteInput>>()> fallback, WantedLiveSatellites wanted,
    base::DateTime instant, base::DateTime now);

}  // namespace orvane::aerospace
