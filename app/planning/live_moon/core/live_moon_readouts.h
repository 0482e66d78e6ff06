#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "astronomy/engine/apsis_search.h"
#include "planning/live_moon/core/lunar_landmark.h"

namespace orvane::planning {

// "+" for 0 or more (a negative zero too), else "−" (U+2212), then the
// absolute value with one decimal: −0.04 gives "−0.0".
std::string formatSignedOneDecimal(double value);

// The value with one decimal ("12.3"), plain digits.
std::string formatOneDecimal(double value);

// A selenographic position as "43.3°S · 11.2°W": absolute values with one
// decimal, N for a latitude of 0 or more, E for a longitude of 0 or more.
std::string landmarkPositionText(double latitude, double longitude);

// The message key of a principal phase by its target elongation rounded to
// whole degrees: 0 new, 90 first quarter, 180 full, anything else last quarter.
std::string_view principalPhaseKey(double targetDegrees);

// The constellation as the live Moon names it: the Chinese name of the
// sixteen zodiac-band symbols in a Chinese locale (traditional where the
// locale writes it), else the engine's English name.
std::string constellationDisplayName(std::string_view symbol, std::string_view englishName,
                                     const LandmarkLocale& locale);

// The apsis of the perigee row: the first perigee of the two, else the first apsis.
const astro::ApsisInfo& shownPerigee(const std::array<astro::ApsisInfo, 2>& apsides);

// The landmark thumbnail's diameter: 74 from an available width of 310, else 64.
double landmarkThumbnailDiameter(double availableWidth);

inline constexpr std::size_t kTimelapseFrameCount = 72;
inline constexpr int kTimelapseTickMs = 90;

// The instants of a time-lapse ending at `now` (ms since the epoch): frame j
// lies span − step × j before now, step = span / 71 rounded down.
std::vector<std::int64_t> liveMoonTimelapseFrames(std::int64_t now, std::int64_t spanMs);

}  // namespace orvane::planning
