#pragma once

#include <cstdint>

namespace orvane::planning {

// One sidereal day, milliseconds: the Milky Way seeker's dome slider spans
// it, so every orientation of the sky occurs once along the slider.
inline constexpr std::int64_t kSiderealDayMs = 86164091;

// The instant the seeker panel's sky dome shows (epoch ms): the reference
// time while the slider is neither dragged nor playing (`sweeping` false),
// else the sweep base plus round(fraction × one sidereal day).
std::int64_t seekerPanelMoment(std::int64_t referenceMs, std::int64_t sweepBaseMs, double fraction, bool sweeping);

// round(fraction × one sidereal day), halves away from zero.
std::int64_t siderealDayFractionMs(double fraction);

}  // namespace orvane::planning
