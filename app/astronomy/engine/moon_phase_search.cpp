#include "astronomy/engine/moon_phase_search.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/root_search.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

constexpr double kMeanSynodicMonth = 29.530588;

}  // namespace

std::optional<AstroTime> searchMoonPhase(const AstroTime& startTime, double targetPhase, double limitDays) {
  const TimeFunction f = [targetPhase](const AstroTime& t) {
    return base::normalizeDegreesSigned(moonPhase(t) - targetPhase);
  };
  double d = f(startTime);
  double ta;
  double tb;
  if (!(limitDays < 0.0)) {  // a NaN limit counts as forward
    if (d > 0.0) d -= 360.0;
    const double estimate = -d * kMeanSynodicMonth / 360.0;
    ta = estimate - 1.5;
    if (limitDays < ta) return std::nullopt;
    tb = std::min(estimate + 1.5, limitDays);
  } else {
    if (d < 0.0) d += 360.0;
    const double estimate = -d * kMeanSynodicMonth / 360.0;
    tb = estimate + 1.5;
    if (limitDays > tb) return std::nullopt;
    ta = std::max(estimate - 1.5, limitDays);
  }
  return searchRoot(addDays(startTime, ta), addDays(startTime, tb), f, 0.1);
}

MoonQuarterInfo searchMoonQuarter(const AstroTime& startTime) {
  const int quarter = (static_cast<int>(std::floor(moonPhase(startTime) / 90.0)) + 1) % 4;
  const std::optional<AstroTime> time = searchMoonPhase(startTime, 90.0 * quarter, 10.0);
  if (!time)
    throw AstroEngineError("Unable to find moon quarter " + std::to_string(quarter) +
                           " for startTime=" + astroTimeText(startTime));
  return {quarter, *time};
}

MoonQuarterInfo nextMoonQuarter(const MoonQuarterInfo& quarterInfo) {
  const MoonQuarterInfo next = searchMoonQuarter(addDays(quarterInfo.time, 6.0));
  const int expected = (quarterInfo.quarter + 1) % 4;
  if (next.quarter != expected)
    throw AstroEngineError("Expected to find next quarter " + std::to_string(expected) + ", but found " +
                           std::to_string(next.quarter));
  return next;
}

}  // namespace orvane::astro
