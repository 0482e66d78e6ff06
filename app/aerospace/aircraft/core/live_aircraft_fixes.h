#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "common/geo/live_aircraft.h"
#include "common/geo/sky_target_kind.h"

namespace orvane::aerospace {

using common::LiveAircraft;
using common::SkyTargetKind;

// The altitude every consumer uses (feet): the first present of the geoid-
// corrected geometric, the geometric, the pressure-corrected and the pressure
// altitude; 0 without any.
double bestAltitudeFt(const LiveAircraft& aircraft);

// Whether the source (or the derivation below) gave a real ground speed and track.
bool hasVelocity(const LiveAircraft& aircraft);

// A file-safe name for a capture of this aircraft crossing the target:
// "BAW_12_A (Moon)".
std::string aircraftCaptureFileStem(const LiveAircraft& aircraft, SkyTargetKind target);

// Whether a fix is fresh and complete enough to fly ahead: an address, a
// position at most 15 s old, a real velocity with a ground speed above 0, and
// a measured (not only corrected) altitude.
bool isTrackable(const LiveAircraft& aircraft);

// Whether a local receiver's fix should be replaced from a public network:
// false only for a trackable fix at most 5 s old with a geometric altitude.
bool needsSupplement(const LiveAircraft& aircraft);

// The receiver's fixes with weak ones replaced by better supplementary fixes of
// the same address; untrackable fixes without a replacement are dropped and
// aircraft only the supplement knows are not added. Both lists' ages refer to
// the same moment.
std::vector<LiveAircraft> mergeSupplementFixes(const std::vector<LiveAircraft>& primary,
                                               const std::vector<LiveAircraft>& supplement);

// Replacement values for copyLiveAircraft; absent members are kept.
struct LiveAircraftChanges {
  std::optional<double> gsKt{};
  std::optional<double> trackDeg{};
  std::optional<double> altGeomMslFt{};
  std::optional<double> altBaroQnhFt{};
  std::optional<double> posAgeSec{};
  std::optional<double> dataAgeSec{};
};

LiveAircraft copyLiveAircraft(const LiveAircraft& aircraft, const LiveAircraftChanges& changes);

// The last fix remembered per lower-cased address for one source, with its
// position time in seconds since the epoch.
struct RememberedFix {
  LiveAircraft aircraft;
  double positionTime = 0;
};
struct AircraftMotionMemory {
  std::map<std::string, RememberedFix> fixes;
};

// One memory per request address, at most 8: a ninth address pushes out the
// memory created first. References stay valid until their memory is pushed out.
class AircraftMotionRegistry {
 public:
  static constexpr std::size_t kMaxMemories = 8;
  AircraftMotionMemory& motionMemoryForSource(const std::string& address);
  bool holds(const std::string& address) const;

 private:
  std::deque<std::pair<std::string, AircraftMotionMemory>> memories_;
};

// For fixes without a velocity (a receiver that sends positions only): ground
// speed and track from the remembered fix 0.5 to 15 s earlier; the memory
// forgets fixes older than 120 s and remembers the fixes as received. The
// result has the list's length and order.
std::vector<LiveAircraft> deriveVelocities(AircraftMotionMemory& memory, const std::vector<LiveAircraft>& aircraft,
                                           const base::DateTime& receiveTime);

}  // namespace orvane::aerospace
