#include "astronomy/engine/apsis_search.h"

#include <utility>

#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/body_vectors.h"
#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/lunar_theory.h"
#include "astronomy/engine/planetary_series.h"
#include "astronomy/engine/root_search.h"

namespace orvane::astro {
namespace {

constexpr double kSlopeHalfStep = 0.0005;
constexpr double kTwoSynodicMonths = 59.061176;

ApsisInfo apsisAt(const AstroTime& time, ApsisKind kind, double distanceAu) {
  return {time, kind, distanceAu, distanceAu * kKmPerAu};
}

// The apsis at which a distance slope changes sign from m1 to m2, and the
// sign that turns that change into an ascent for the root search. Both slopes
// zero cannot be told apart and is an error with the caller's text.
std::pair<ApsisKind, double> apsisOfSlopeChange(double m1, double m2, const char* bothZeroText) {
  if (m1 < 0.0 || m2 > 0.0) return {ApsisKind::Pericenter, 1.0};
  if (m1 > 0.0 || m2 < 0.0) return {ApsisKind::Apocenter, -1.0};
  throw AstroEngineError(bothZeroText);
}

}  // namespace

std::string apsisKindText(ApsisKind kind) {
  return kind == ApsisKind::Pericenter ? "ApsisKind.Pericenter" : "ApsisKind.Apocenter";
}

double orbitalPeriodOf(Body body) {
  const std::optional<double> period = orbitalPeriod(body);
  if (!period) throw InvalidBodyError(body);
  return *period;
}

double helioDistance(Body body, const AstroTime& time) {
  if (body == Body::Sun) return 0.0;
  if (const PlanetSeriesModel* model = seriesModelFor(body))
    return evaluateCoordinateSeries(model->radius, false, time.tt() / 365250.0);
  return heliocentricVector(body, time).length();
}

double helioDistanceSlope(Body body, const AstroTime& time) {
  return (helioDistance(body, addDays(time, kSlopeHalfStep)) -
          helioDistance(body, addDays(time, -kSlopeHalfStep))) /
         (2.0 * kSlopeHalfStep);
}

double moonDistance(const AstroTime& time) {
  LunarTheoryState state;
  prepareLunarTheory(state, time);
  return evaluateLunarTheory(state).dist;
}

double moonDistanceSlope(const AstroTime& time) {
  return (moonDistance(addDays(time, kSlopeHalfStep)) - moonDistance(addDays(time, -kSlopeHalfStep))) /
         (2.0 * kSlopeHalfStep);
}

ApsisInfo searchPlanetApsis(Body body, const AstroTime& startTime) {
  if (body == Body::Neptune || body == Body::Pluto) return searchOuterPlanetApsis(body, startTime);
  const double period = orbitalPeriodOf(body);
  const double step = period / 6.0;
  AstroTime t1 = startTime;
  double m1 = helioDistanceSlope(body, t1);
  for (int i = 0; i * step < 2.0 * period; ++i) {
    const AstroTime t2(t1.ut() + step);
    const double m2 = helioDistanceSlope(body, t2);
    if (!(m1 * m2 <= 0.0)) {  // same sign, or NaN: move on
      t1 = t2;
      m1 = m2;
      continue;
    }
    const auto [kind, sign] = apsisOfSlopeChange(m1, m2, "Both slopes were zero in searchPlanetApsis.");
    // An init-capture: clang before 16 cannot capture a structured binding by name.
    const std::optional<AstroTime> t = searchRoot(
        t1, t2, [body, sign = sign](const AstroTime& time) { return sign * helioDistanceSlope(body, time); }, 1.0);
    if (!t) throw AstroEngineError("Failed to find slope transition in planetary apsis search.");
    return apsisAt(*t, kind, helioDistance(body, *t));
  }
  throw AstroEngineError("Should have found planetary apsis within 2 orbital periods.");
}

ApsisInfo searchOuterPlanetApsis(Body body, const AstroTime& startTime) {
  const double period = orbitalPeriodOf(body);
  const AstroTime ta = addDays(startTime, -0.08333333333333333 * period);
  const AstroTime tb = addDays(startTime, 0.75 * period);
  const double step = (tb.ut() - ta.ut()) / 99.0;
  AstroTime maxTime = ta;
  AstroTime minTime = ta;
  double maxDistance = 0.0;
  double minDistance = 0.0;
  for (int j = 0; j <= 99; ++j) {
    const AstroTime t(ta.ut() + j * step);
    const double r = helioDistance(body, t);
    if (j == 0) {
      maxDistance = minDistance = r;
    } else if (r > maxDistance) {
      maxDistance = r;
      maxTime = t;
    } else if (r < minDistance) {
      minDistance = r;
      minTime = t;
    }
  }
  const ApsisInfo peri = refinePlanetApsis(body, ApsisKind::Pericenter, addDays(minTime, -2.0 * step), 4.0 * step);
  const ApsisInfo aph = refinePlanetApsis(body, ApsisKind::Apocenter, addDays(maxTime, -2.0 * step), 4.0 * step);
  if (peri.time.tt() >= startTime.tt()) {
    if (startTime.tt() <= aph.time.tt() && aph.time.tt() < peri.time.tt()) return aph;
    return peri;
  }
  if (aph.time.tt() >= startTime.tt()) return aph;
  throw AstroEngineError("Failed to find apsis for " + bodyText(body) + ".");
}

ApsisInfo refinePlanetApsis(Body body, ApsisKind kind, const AstroTime& startTime, double span) {
  const double sign = kind == ApsisKind::Apocenter ? 1.0 : -1.0;
  double a = startTime.ut();
  AstroTime t = startTime;
  double step = span / 9.0;
  while (step >= 1.0 / 1440.0) {
    int best = 0;
    double bestValue = 0.0;
    for (int j = 0; j <= 9; ++j) {
      const double value = sign * helioDistance(body, AstroTime(a + j * step));
      if (j == 0 || value > bestValue) {
        best = j;
        bestValue = value;
      }
    }
    a += (best - 1) * step;
    t = AstroTime(a);
    span = 2.0 * step;
    step = span / 9.0;
  }
  const AstroTime time = addDays(t, step / 2.0);
  return apsisAt(time, kind, helioDistance(body, time));
}

ApsisInfo nextPlanetApsis(Body body, const ApsisInfo& apsis) {
  const ApsisInfo next = searchPlanetApsis(body, addDays(apsis.time, orbitalPeriodOf(body) / 4.0));
  if (next.kind == apsis.kind) throw AstroEngineError("Found " + apsisKindText(next.kind) + " twice in a row.");
  return next;
}

ApsisInfo searchLunarApsis(const AstroTime& startTime) {
  AstroTime t1 = startTime;
  double m1 = moonDistanceSlope(t1);
  for (int k = 0; k * 0.5 < kTwoSynodicMonths; ++k) {
    const AstroTime t2(t1.ut() + 0.5);
    const double m2 = moonDistanceSlope(t2);
    if (!(m1 * m2 <= 0.0)) {
      t1 = t2;
      m1 = m2;
      continue;
    }
    const auto [kind, sign] = apsisOfSlopeChange(m1, m2, "Both slopes are zero in SearchLunarApsis.");
    const std::optional<AstroTime> t =
        searchRoot(t1, t2, [sign = sign](const AstroTime& time) { return sign * moonDistanceSlope(time); }, 1.0);
    if (!t) throw AstroEngineError("Failed to find slope transition in lunar apsis search.");
    return apsisAt(*t, kind, moonDistance(*t));
  }
  throw AstroEngineError("Should have found lunar apsis within 2 synodic months.");
}

ApsisInfo nextLunarApsis(const ApsisInfo& apsis) {
  const ApsisInfo next = searchLunarApsis(addDays(apsis.time, 11.0));
  if (next.kind == apsis.kind)
    throw AstroEngineError("Found " + apsisKindText(next.kind) + " for two consecutive apsis events: " +
                           astroTimeText(apsis.time) + " and " + astroTimeText(next.time) + ".");
  return next;
}

}  // namespace orvane::astro
