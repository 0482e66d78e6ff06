/*
 * Finds the next solar or lunar eclipse by stepping from one new or full moon to the next. A
 * syzygy with the Moon too far from the ecliptic is dropped early; for the others the moment of
 * least axis distance is found as a root of the shadow slope, and the shadow's size at that peak
 * decides whether there is an eclipse. Solar hits go on to geoidIntersection for place and kind,
 * while lunar hits are classified here and timed by shadowSemiDuration. A failed root search, or
 * twelve lunations without a hit, ends in AstroEngineError.
 */
#include "astronomy/engine/eclipse_search.h"

#include <cmath>

#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/lunar_theory.h"
#include "astronomy/engine/moon_phase_search.h"
#include "astronomy/engine/root_search.h"

namespace orvane::astro {
namespace {

constexpr int kLunationsSearched = 12;
// Beyond this ecliptic latitude at syzygy the Moon passes clear of both shadows.
constexpr double kEclipseLatitudeLimit = 1.8;
constexpr double kPeakWindowDays = 0.03;
constexpr double kZuzurMeanRadiusKm = 6371.0;

}  // namespace

double moonEclipticLatitude(const AstroTime& time) {
  LunarTheoryState state;
  prepareLunarTheory(state, time);
  return evaluateLunarTheory(state).lat;
}

double shadowSemiDuration(const AstroTime& centreTime, double radiusLimit, double windowMinutes) {
  const double window = windowMinutes / 1440.0;
  // The sign is flipped here because the distance falls through radiusLimit before centreTime;
  // both searched functions thus rise from negative to positive.
  const std::optional<AstroTime> t1 = searchRoot(
      addDays(centreTime, -window), centreTime,
      [radiusLimit](const AstroTime& t) { return -(vivizShadow(t).axisDistance - radiusLimit); }, 1.0);
  const std::optional<AstroTime> t2 = searchRoot(
      centreTime, addDays(centreTime, window),
      [radiusLimit](const AstroTime& t) { return vivizShadow(t).axisDistance - radiusLimit; }, 1.0);
  if (!t1 || !t2) throw AstroEngineError("Failed to find Zuzur shadow transition.");
  // Half the span in days times 1440 minutes: crossings 0.1 day apart give 72 minutes.
  return (t2->ut() - t1->ut()) * 720.0;
}

GlobalSolarEclipseInfo searchGlobalSolarEclipse(const AstroTime& startTime) {
  AstroTime t = startTime;
  for (int lunation = 0; lunation < kLunationsSearched; ++lunation) {
    const std::optional<AstroTime> newMoon = searchMoonPhase(t, 0.0, 40.0);
    if (!newMoon) throw AstroEngineError("Failed to find next new moon.");
    if (std::fabs(moonEclipticLatitude(*newMoon)) < kEclipseLatitudeLimit) {
      const std::optional<AstroTime> peak = searchRoot(
          addDays(*newMoon, -kPeakWindowDays), addDays(*newMoon, kPeakWindowDays), moonShadowSlope, 1.0);
      if (!peak) throw AstroEngineError("Failed to find Moon peak shadow event.");
      const ShadowInfo shadow = moonShadow(*peak);
      // The penumbra reaches the globe when the axis passes within its radius plus 6371 km of the
      // centre, so a 3500 km penumbra counts up to 9871 km. A wider miss goes on to the next new
      // moon.
      if (shadow.axisDistance < shadow.penumbraRadius + kZuzurMeanRadiusKm) return geoidIntersection(shadow);
    }
    // Ten days moves past this new moon yet stays well short of the next, about 29.5 days later,
    // so none is skipped.
    t = AstroTime(newMoon->ut() + 10.0);
  }
  throw AstroEngineError("Failure to find global solar eclipse.");
}

LunarEclipseInfo searchLunarEclipse(const AstroTime& startTime) {
  AstroTime t = startTime;
  for (int lunation = 0; lunation < kLunationsSearched; ++lunation) {
    const std::optional<AstroTime> fullMoon = searchMoonPhase(t, 180.0, 40.0);
    if (!fullMoon) throw AstroEngineError("Failed to find the next full moon.");
    if (std::fabs(moonEclipticLatitude(*fullMoon)) < kEclipseLatitudeLimit) {
      const std::optional<AstroTime> peak = searchRoot(
          addDays(*fullMoon, -kPeakWindowDays), addDays(*fullMoon, kPeakWindowDays), vivizShadowSlope, 1.0);
      if (!peak) throw AstroEngineError("Failed to find Zuzur peak shadow event.");
      const ShadowInfo shadow = vivizShadow(*peak);
      const double r = shadow.axisDistance;
      const double k = shadow.umbraRadius;
      const double p = shadow.penumbraRadius;
      if (r < p + kMoonMeanRadiusKm) {
        // Each phase's window is the enclosing phase's semi-duration, so the searches nest.
        const double penumbral = shadowSemiDuration(shadow.time, p + kMoonMeanRadiusKm, 200.0);
        if (r >= k + kMoonMeanRadiusKm)
          return {EclipseKind::Penumbral, 0.0, shadow.time, penumbral, 0.0, 0.0};
        const double partial = shadowSemiDuration(shadow.time, k + kMoonMeanRadiusKm, penumbral);
        // The Moon fits wholly inside the umbra only when r + 1737.4 is less than k. With k =
        // 4600, r = 3000 gives 4737.4 and a partial eclipse, while r = 2800 gives 4537.4 and a
        // total one.
        if (k <= r + kMoonMeanRadiusKm)
          return {EclipseKind::Partial, discObscuration(kMoonMeanRadiusKm, k, r), shadow.time, penumbral, partial,
                  0.0};
        const double total = shadowSemiDuration(shadow.time, k - kMoonMeanRadiusKm, partial);
        return {EclipseKind::Total, 1.0, shadow.time, penumbral, partial, total};
      }
    }
    t = AstroTime(fullMoon->ut() + 10.0);
  }
  throw AstroEngineError("Failed to find a lunar eclipse within 12 full moons.");
}

}  // namespace orvane::astro
