#pragma once

#include <cstdint>

namespace orvane::planning {

// EV at ISO 100 of an exposure: log2(N² / t) − log2(S / 100), with the
// f-number N, the time t in seconds and the ISO S.
double exposureEv100(double aperture, double shutter, std::int64_t iso);

// The ISO-ladder rung nearest a real number by difference, the lower on a
// tie; not a number gives 50.
std::int64_t nearestLadderIso(double iso);

}  // namespace orvane::planning
