#include "astronomy/sky/principal_moon_phase.h"

#include <exception>

#include "astronomy/engine/moon_phase_search.h"

namespace orvane::astro::sky {

bool principalMoonPhaseOnDay(const AstroTime& dayStart, const AstroTime& nextDayStart) {
  try {
    MoonQuarterInfo quarter = searchMoonQuarter(AstroTime(dayStart.ut() - 8.0 / 24.0));
    for (int i = 0; i < 6; ++i) {
      if (quarter.time.ut() >= nextDayStart.ut()) return false;
      if (quarter.time.ut() >= dayStart.ut()) return true;
      quarter = nextMoonQuarter(quarter);
    }
  } catch (const std::exception&) {
    // A quarter search that fails marks no day; the strip then shows no dot.
    return false;
  }
  return false;
}

}  // namespace orvane::astro::sky
