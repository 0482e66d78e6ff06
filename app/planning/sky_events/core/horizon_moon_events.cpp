/*
 * Judges one moonrise or moonset and appends the special sights it offers. Three checks run in
 * turn on the same snapshot of the sky, and cheap tests of angle and light come before the two
 * costly callbacks, which run only when those tests leave the matter open.
 */
#include "planning/sky_events/core/horizon_moon_events.h"

#include <cmath>

namespace orvane::planning {

namespace {

constexpr double kGalaxyEyeAzimuthReach = 45;
constexpr double kBeltLowestSun = -6;
constexpr double kBeltHighestSun = -1;
constexpr double kBeltAntisolarReach = 35;
constexpr double kThinnestCrescent = 0.05;
constexpr double kThickestCrescent = 0.25;
// Below this q the crescent is not seen even with optical aid (Yallop zone e).
constexpr double kCrescentLowestQ = -0.232;
constexpr double kHornAzimuthReach = 10;

SkyEventRecord crossingRecord(const MoonCrossingSky& sky, SkyEventKind kind, double value) {
  SkyEventRecord record;
  record.timeMicroseconds = sky.timeMicroseconds;
  record.kind = kind;
  record.value = value;
  return record;
}

}  // namespace

double azimuthDistance(double a, double b) {
  // Takes the short way round: 350 and 10 differ by 340, which becomes 20.
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

void addMoonCrossingEvents(std::vector<SkyEventRecord>& out, const MoonCrossingSky& sky,
                           const HorizonMoonLimits& limits, bool eveningHasHilal) {
  const double percent = 100 * sky.litFraction;
  if (sky.sunAltitude < limits.nightSunAltitude) {
    const astro::sky::MilkyWayArchApex apex = sky.archApex();
    if (limits.galaxyEyeMinApex <= apex.apexAltitude && apex.apexAltitude <= limits.galaxyEyeMaxApex &&
        azimuthDistance(sky.moonAzimuth, apex.apexAzimuth) < kGalaxyEyeAzimuthReach) {
      SkyEventRecord record = crossingRecord(
          sky, apex.centreAltitude < 0 ? SkyEventKind::galaxyEyeWinter : SkyEventKind::galaxyEye, apex.apexAltitude);
      record.extra1 = apex.apexAzimuth;
      record.extra2 = sky.moonAltitude;
      record.extra3 = sky.moonAzimuth;
      record.extra4 = sky.litFraction;
      out.push_back(std::move(record));
    }
  }
  // Adding 180 may pass 360, which azimuthDistance folds back: a Sun at 250 gives 430, and a Moon
  // at 75 is 5 degrees from it.
  if (kBeltLowestSun <= sky.sunAltitude && sky.sunAltitude <= kBeltHighestSun &&
      azimuthDistance(sky.moonAzimuth, sky.sunAzimuth + 180) <= kBeltAntisolarReach) {
    out.push_back(crossingRecord(
        sky, sky.rising ? SkyEventKind::beltOfVenusMoonrise : SkyEventKind::beltOfVenusMoonset, percent));
  }
  // The crescent check comes last because it leaves by early returns, which would cut off a check
  // placed after it.
  if (sky.litFraction < kThinnestCrescent || sky.litFraction >= kThickestCrescent || sky.sunAltitude >= 0) return;
  if (!sky.rising && eveningHasHilal) return;
  if (sky.yallopQ() < kCrescentLowestQ) return;
  // With the Sun at azimuth 265 and altitude -8, a Moon at 272 on the horizon is a horn Moon (7
  // apart); at 280 it is an eyebrow Moon (15 apart).
  if (sky.sunAltitude < sky.moonAltitude && azimuthDistance(sky.sunAzimuth, sky.moonAzimuth) < kHornAzimuthReach) {
    out.push_back(crossingRecord(sky, SkyEventKind::hornMoon, percent));
  } else {
    out.push_back(
        crossingRecord(sky, sky.rising ? SkyEventKind::eyebrowMoonrise : SkyEventKind::eyebrowMoonset, percent));
  }
}

}  // namespace orvane::planning
