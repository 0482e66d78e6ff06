#pragma once

#include <optional>

#include "astronomy/engine/astro_time.h"

namespace orvane::astro {

// A quarter of the Moon (0 new, 1 first quarter, 2 full, 3 third quarter) and its time.
struct MoonQuarterInfo {
  int quarter;
  AstroTime time;
};

// When the Moon's phase angle (moonPhase, degrees) equals targetPhase: forward
// from startTime when limitDays ≥ 0, backward when negative, within |limitDays|
// days of a 3-day window around the mean-month estimate; none when the window holds no crossing.
std::optional<AstroTime> searchMoonPhase(const AstroTime& startTime, double targetPhase, double limitDays);
// The first quarter phase after startTime; throws AstroEngineError when not found.
MoonQuarterInfo searchMoonQuarter(const AstroTime& startTime);
// The quarter that follows a given one; throws AstroEngineError on a skipped quarter.
MoonQuarterInfo nextMoonQuarter(const MoonQuarterInfo& quarterInfo);

}  // namespace orvane::astro
