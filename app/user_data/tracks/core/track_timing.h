#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "user_data/tracks/core/track.h"

namespace orvane::user_data {

// Whether the track is a region (polygons) rather than a path; the digest
// counts for records made before the flag was kept beside it.
bool isRegionTrack(const Track& track);

// The start that places the track in time (ms since the epoch, UTC), or none:
// none for regions and for time modes other than absolute without an override
// start; else the override start when set, else the recorded start.
std::optional<std::int64_t> resolveTrackStartTime(const Track& track);

// The track's span in microseconds: the recorded end minus the recorded start
// in the absolute and relative time modes; the stored duration (0 when unset)
// in the time mode none.
std::int64_t resolveTrackDurationMicroseconds(const Track& track);

// The resolved start plus the resolved span (ms since the epoch, UTC), or none
// without a resolved start or for an untimed path without a stored duration.
std::optional<std::int64_t> resolveTrackEndTime(const Track& track);

// Whether a path cannot be placed in time: not absolute without an override
// start, or untimed without a stored duration. Regions never lack it.
bool trackLacksTimePlacement(const Track& track);

// False for regions, else the negation of trackLacksTimePlacement.
bool trackHasTimePlacement(const Track& track);

// Whether the sun and moon transit corridors are drawn for the track: never
// for trails, else when it has a time placement.
bool isCorridorEligible(const Track& track);

// Lengths of the vehicles the position markers and sight lines draw (metres).
inline constexpr double kFullRocketLengthMeters = 68.3;
inline constexpr double kSecondStageLengthMeters = 25.7;
inline constexpr double kDefaultAircraftLengthMeters = 39.47;

// The length of an aircraft type code (the aircraft type database answers
// unknown codes with a fallback entry of its own).
using AircraftTypeLength = std::function<double(const std::string& typeCode)>;

// The stored vehicle length when set; else for rockets the second stage for
// stage 2 and the full rocket otherwise; else the length of a set, non-empty
// aircraft type; else kDefaultAircraftLengthMeters.
double resolveVehicleLength(const Track& track, const AircraftTypeLength& typeLength);

}  // namespace orvane::user_data
