#include "astronomy/sky/moon_quarter_day.h"

#include <exception>

#include "astronomy/engine/moon_phase_search.h"

namespace orvane::astro::sky {
namespace {

constexpr std::int64_t kSearchLeadMs = 8LL * 3600 * 1000;
constexpr int kMaxQuarters = 6;

}  // namespace

bool hasMoonQuarterOn(std::int64_t dayStartMs, std::int64_t nextDayStartMs) {
  try {
    MoonQuarterInfo quarter = searchMoonQuarter(astroTimeFromEpochMillis(dayStartMs - kSearchLeadMs));
    for (int j = 0; j < kMaxQuarters; ++j) {
      // Compared to the millisecond, so a phase at the closing midnight
      // belongs to the next day whatever the rounding of its day number.
      const std::int64_t t = astroTimeToEpochMillis(quarter.time);
      if (t >= nextDayStartMs && j > 0) return false;
      if (dayStartMs <= t && t < nextDayStartMs) return true;
      quarter = nextMoonQuarter(quarter);
    }
  } catch (const std::exception&) {
    // A quarter search that fails marks no day; the calendar then shows no dot.
    return false;
  }
  return false;
}

}  // namespace orvane::astro::sky
