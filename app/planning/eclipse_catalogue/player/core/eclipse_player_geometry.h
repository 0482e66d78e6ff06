#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"
#include "planning/eclipse_catalogue/player/core/eclipse_player_frames.h"

namespace orvane::planning {

// The player samples every eclipse into this many frames.
inline constexpr int kPlayerFrameCount = 120;

// The instants of the frames from start to end (ms since the epoch): frame j
// at start + round(span × j / 119), the first exactly at the start and the
// last exactly at the end.
std::vector<std::int64_t> playerFrameInstants(std::int64_t startMs, std::int64_t endMs);

// One lunar frame at an instant for the observer (degrees, height 0); the
// Moon's position and distance at the instant truncated to the second.
LunarEclipseFrame lunarEclipseFrameAt(const base::ZonedDateTime& time, double latitude, double longitude);

// The altitude window of a body's altitudes (degrees): 10 beyond the lowest
// and highest, at least 20 wide about their middle; (−10, 10) for none.
AngleWindow altitudeWindow(const std::vector<double>& altitudes);

// The azimuth window of a body's azimuths (degrees), measured from the first
// the shorter way round: 2 beyond the extremes, at least 4 wide about its
// middle, not wrapped into 0..360; (−2, 2) for none.
AngleWindow azimuthWindow(const std::vector<double>& azimuths);

// The frames, middle frames, windows and span of an eclipse for the observer
// (degrees, height 0): the lunar circumstances over P1 to P4, else the solar
// summary over first to fourth contact, else nothing.
EclipsePlayerGeometry computePlayerFrames(const std::optional<LunarLocalCircumstances>& lunar,
                                          const std::optional<LocalSolarEclipseSummary>& solar, double latitude,
                                          double longitude);

}  // namespace orvane::planning
