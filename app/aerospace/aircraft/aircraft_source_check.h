#pragma once

#include <qcoro/qcorotask.h>

#include <vector>

#include "aerospace/aircraft/core/aircraft_source_config.h"
#include "aerospace/aircraft/core/aircraft_source_health.h"
#include "aerospace/aircraft/core/aircraft_source_kind.h"
#include "common/geo/geo_point.h"
#include "user_data/aircraft_catalogue/core/aircraft_source_catalog_entry.h"

namespace orvane::aerospace {

class AircraftFeedPoller;

// A check slower than this is "slow".
inline constexpr std::int64_t kSlowSourceCheckMs = 4000;

// One request to a built-in source kind around `centre` (30 NM), through the
// poller's readers; never throws. The verdict: working (slow above
// kSlowSourceCheckMs) with the latency, the aircraft count and the counts of
// geometric and barometric altitudes, or blocked / failed with the failure's
// text as the message.
QCoro::Task<AircraftSourceHealth> checkBuiltInAircraftSource(AircraftSourceKind kind, common::GeoPoint centre,
                                                             AircraftFeedPoller& poller);

// The same check of a user's source with its own address (and, for a
// catalogue source, the catalogue's endpoint with its key); a catalogue source
// whose entry left the catalogue is invalid without a request.
QCoro::Task<AircraftSourceHealth> checkUserAircraftSourceHealth(
    AircraftSourceConfig source, common::GeoPoint centre, AircraftFeedPoller& poller,
    std::vector<user_data::AircraftSourceCatalogEntry> catalogue);

}  // namespace orvane::aerospace
