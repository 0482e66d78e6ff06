#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "aerospace/satellites/core/catalog_entry_key.h"
#include "aerospace/satellites/station_ephemeris_catalogue.h"
#include "base/date_time.h"
#include "common/state/core/port_registry.h"

namespace orvane::aerospace {

// The two slots through which the sky views and the station transits tool
// reach the archive of element sets; start-up fills them with the operations
// of StationEphemerisCatalogue. Optional: while empty the sky views keep their
// current element sets and the transits tool has no historical candidates.
struct HistoricalElementSetSlots {
  // Called whenever a sky view's planning time changes.
  std::function<QCoro::Task<>(base::DateTime planningTime)> syncHistoricalElementSets{};
  // The historical candidates of a selection at a past time, or none.
  std::function<QCoro::Task<std::optional<std::vector<StationEntry>>>(
      bool includeOem, std::vector<SatelliteCatalogEntry> selection, base::DateTime time)>
      historicalTransitCandidates{};
};
inline common::Port<HistoricalElementSetSlots> historicalElementSetSlots{
    "aerospace/satellites/HistoricalElementSetSlots", common::PortNeed::optional};

}  // namespace orvane::aerospace
