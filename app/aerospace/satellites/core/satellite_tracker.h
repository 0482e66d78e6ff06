#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "aerospace/satellites/core/satellite_coordinates.h"
#include "aerospace/satellites/core/sgp4_record.h"
#include "aerospace/satellites/core/sgp4_resonance_checkpoints.h"
#include "aerospace/satellites/core/tle_record.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// The states of the 16 most recently propagated instants of one tracker,
// first in first out; a hit does not refresh an entry.
class PropagationMemo {
 public:
  static constexpr std::size_t kCapacity = 16;
  const PropagatedState* find(std::int64_t key) const;
  void insert(std::int64_t key, const PropagatedState& state);
  std::size_t size() const { return count_; }

 private:
  struct Entry {
    std::int64_t key = 0;
    PropagatedState state;
  };
  std::array<Entry, kCapacity> entries_{};
  std::size_t count_ = 0;
  std::size_t oldest_ = 0;
};

// The handle through which the rest of the system asks where one satellite
// is. It belongs to the thread of work that made it; the memo is not guarded.
struct SatelliteTracker {
  TleRecord tle;
  Sgp4Record record;
  PropagationMemo memo;  // keyed by microseconds since 1970 UTC
  Sgp4ResonanceCheckpoints checkpoints;  // of a resonant orbit's integration
};

// A satellite's state at an instant.
struct SatelliteState {
  EciPosition position;  // km
  EciPosition velocity;  // km/s
  SubSatellitePoint subSatellitePoint;
};

// One pass above an observer's horizon, on the sample grid.
struct SatellitePass {
  base::DateTime start;    // UTC, first sample at or above the horizon
  base::DateTime end;      // UTC, last such sample
  base::DateTime peakTime;
  double peakElevation = 0;  // degrees
  double peakAzimuth = 0;    // degrees, 0 <= a < 360
  double peakRange = 0;      // km
};

// A tracker for an element set: an empty memo and an initialised record.
SatelliteTracker initOrbitPropagator(const TleRecord& tle);

// The state at a UTC instant through the memo; throws Sgp4Error (and leaves
// the memo unchanged then).
PropagatedState memoisedPropagation(SatelliteTracker& tracker, const base::DateTime& instant);

// The same with the failure as a value (nothing memoised then), for callers
// that sample many instants and pass over the ones that fail.
Sgp4Outcome tryMemoisedPropagation(SatelliteTracker& tracker, const base::DateTime& instant);

// Position, velocity and sub-satellite point at an instant of any zone;
// throws Sgp4Error.
SatelliteState propagateSatelliteAt(SatelliteTracker& tracker, const base::DateTime& instant);

// As propagateSatelliteAt, none when the propagation fails.
std::optional<SatelliteState> propagateOrNone(SatelliteTracker& tracker, const base::DateTime& instant);

// The passes above the site's horizon in the given revolutions, counted from
// the one that contains `start` (0; -1 the one before), each sampled 101 times
// a hundredth of a period apart. Empty when any sample fails to propagate,
// for a mean motion of 0 and for no offsets. Leaves the memo untouched.
std::vector<SatellitePass> predictSatellitePasses(const SatelliteTracker& tracker, const base::DateTime& start,
                                                  const ObserverSite& site, const std::vector<int>& revolutionOffsets);

}  // namespace orvane::aerospace
