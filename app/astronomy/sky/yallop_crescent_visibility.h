#pragma once

#include <cstdint>
#include <optional>

namespace orvane::astro::sky {

// Yallop's visibility classes of a young or old crescent: a easily visible,
// b visible in perfect conditions, c may need optical aid, d needs optical
// aid, e not visible with a telescope, f not visible (below the Danjon limit).
enum class YallopZone { a, b, c, d, e, f };

// The zone of a q value: above 0.216 a, above −0.014 b, above −0.160 c, above
// −0.232 d, above −0.293 e, else f.
YallopZone yallopZoneOfQ(double q);

struct CrescentVisibility {
  YallopZone zone;
  double q;
  std::int64_t bestTimeMilliseconds;  // UTC, milliseconds since the epoch
  bool evening;                       // a waxing crescent, seen after sunset
};

// The crescent of the local day starting at dayStartMilliseconds (UTC) at
// the place: the Moon's phase at the day's start decides evening (waxing)
// or morning; the best time is four ninths of the way from sunset to
// moonset (evening) or from sunrise back towards moonrise (morning), where
// Yallop's q is taken. None when the Moon's lit fraction at the best time
// exceeds the limit, or when the Sun's or the Moon's rise or set is missing.
std::optional<CrescentVisibility> yallopCrescentVisibility(std::int64_t dayStartMilliseconds, double latitude,
                                                           double longitude, double litFractionLimit = 0.1);

}  // namespace orvane::astro::sky
