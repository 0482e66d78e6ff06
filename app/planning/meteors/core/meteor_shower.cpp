#include "planning/meteors/core/meteor_shower.h"

#include <algorithm>
#include <cmath>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body.h"
#include "astronomy/engine/illumination.h"
#include "astronomy/engine/season_search.h"
#include "base/duration.h"
#include "base/zoned_date_time.h"

namespace orvane::planning {

namespace {

// The Sun moves 0.9856° of longitude a day (360° / 365.2422 d).
constexpr double kSolarDegreesPerDay = 0.9856;

base::DateTime peakOffsetBySeconds(const MeteorShowerRecord& shower, int year, double sign) {
  const double seconds = std::round(showerHalfWidthDays(shower, 0.5) * 86400.0);
  return showerPeakDate(shower, year).add(base::Duration::seconds(static_cast<std::int64_t>(sign * seconds)));
}

}  // namespace

base::DateTime showerPeakDate(const MeteorShowerRecord& shower, int year) {
  return astro::sunLongitudeDate(year, shower.peakSolarLongitude).toLocal();
}

double showerHalfWidthDays(const MeteorShowerRecord& shower, double fraction) {
  if (!(shower.peakZhr > fraction)) return 4;
  const double days = std::log10(shower.peakZhr / fraction) / shower.activitySlope / kSolarDegreesPerDay;
  return std::isnan(days) ? 4 : std::clamp(days, 3.0, 40.0);
}

base::DateTime showerStart(const MeteorShowerRecord& shower, int year) {
  return peakOffsetBySeconds(shower, year, -1);
}

base::DateTime showerEnd(const MeteorShowerRecord& shower, int year) { return peakOffsetBySeconds(shower, year, 1); }

MoonCondition moonConditionForFraction(double illuminatedFraction) {
  if (illuminatedFraction < 0.35) return MoonCondition::dark;
  if (illuminatedFraction >= 0.7) return MoonCondition::washed;
  return MoonCondition::some;
}

MoonCondition moonConditionAtPeak(const MeteorShowerRecord& shower, int year) {
  const base::ZonedDateTime peak(showerPeakDate(shower, year).toUtc());
  return moonConditionForFraction(astro::computeIllumination(astro::Body::Moon, astro::toAstroTime(peak)).phaseFraction);
}

MeteorSpeedClass meteorSpeedClass(double velocityKmS) {
  if (velocityKmS >= 60) return MeteorSpeedClass::fast;
  if (velocityKmS > 35) return MeteorSpeedClass::medium;
  return MeteorSpeedClass::slow;
}

MeteorPopulationClass meteorPopulationClass(double populationIndex) {
  if (populationIndex <= 2.2) return MeteorPopulationClass::bright;
  if (populationIndex >= 2.8) return MeteorPopulationClass::faint;
  return MeteorPopulationClass::mixed;
}

}  // namespace orvane::planning
