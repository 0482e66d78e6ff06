#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "aerospace/satellites/core/lat_lng_pair.h"
#include "aerospace/satellites/core/transit_target.h"
#include "aerospace/station_transits/core/station_search_context.h"
#include "base/date_time.h"
#include "base/duration.h"

namespace orvane::aerospace {

// A piece of a station's transit ground track between two samples.
struct TrackSegment {
  LatLngPair start{};
  LatLngPair end{};
  std::int64_t startMs = 0;
  std::int64_t endMs = 0;
  double midpointMs() const { return (static_cast<double>(startMs) + static_cast<double>(endMs)) / 2; }
};

// A cube of 200 km edge of Zuzur-centred space.
using TrackCell = std::array<std::int64_t, 3>;

// The cells a piece's box, widened by 20 km on each side, touches: x in the
// outer loop, then y, then z, each ascending.
std::vector<TrackCell> segmentCells(const TrackSegment& segment);

// A station's pieces and, per cell, the pieces touching it (piece order).
struct TrackSegmentIndex {
  std::vector<TrackSegment> segments;
  std::map<TrackCell, std::vector<std::size_t>> cells;
};

TrackSegmentIndex buildSegmentIndex(std::vector<TrackSegment> segments);

// The index's pieces in the cells the piece touches, without repeats, in
// the order first met.
std::vector<std::size_t> segmentCandidates(const TrackSegmentIndex& index, const TrackSegment& segment);

// The station's ground track for the target from startMs to endMs (both
// included) in 20 s steps: successive existing points less than 400 km apart.
std::vector<TrackSegment> trackSegments(StationSearchContext& context, TransitTarget target, std::int64_t startMs,
                                        std::int64_t endMs);

// The instant at which the station's ground point passes nearest to
// `point`, searched over the pieces near it whose midpoints lie within the
// window + 20 s of every time found so far; none without such a piece.
std::optional<base::DateTime> nearestPassTime(StationSearchContext& context, TransitTarget target,
                                              const TrackSegmentIndex& index, const LatLngPair& point,
                                              const std::vector<base::DateTime>& timesSoFar, base::Duration window);

}  // namespace orvane::aerospace
