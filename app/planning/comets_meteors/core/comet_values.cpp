/*
 * Turns comet numbers into what the screens show: texts, colour classes, day counts, a trend and
 * an orbital period. The functions share no state, and absent or unusable input leads to a neutral
 * result instead of an error.
 */
#include "planning/comets_meteors/core/comet_values.h"

#include <cmath>
#include <numbers>

#include "base/number_text.h"

namespace orvane::planning {

std::string formatCometMagnitude(std::optional<double> magnitude) {
  if (!magnitude || !std::isfinite(*magnitude)) return "—";
  return base::fixedTextTiesAway(*magnitude, 1);
}

CometMagnitudeColour cometMagnitudeColour(std::optional<double> magnitude) {
  if (!magnitude || std::isnan(*magnitude)) return CometMagnitudeColour::dim;
  // The bounds are tested in rising order, so each test needs only its upper end: 9 is light blue,
  // 9.1 is accent.
  if (*magnitude <= 6) return CometMagnitudeColour::good;
  if (*magnitude <= 9) return CometMagnitudeColour::lightBlue;
  if (*magnitude <= 11) return CometMagnitudeColour::accent;
  return CometMagnitudeColour::dim;
}

std::int64_t cometRelativeDays(const base::DateTime& date, const base::DateTime& reference) {
  // Counting from midnight makes the result follow the calendar: from 21:30 on 5 March to 06:00 on
  // 7 March is 32.5 hours, or 1 day, but 54 hours from midnight, or 2 days.
  const base::DateTime midnight = reference.isUtc()
                                      ? base::DateTime::utc(reference.year(), reference.month(), reference.day())
                                      : base::DateTime::local(reference.year(), reference.month(), reference.day());
  return date.difference(midnight).inDays();
}

bool cometInSunGlare(double elongationDegrees) { return elongationDegrees < 30; }

CometTrend cometTrend(double sevenDayChange) {
  if (sevenDayChange < -0.02) return CometTrend::brightening;
  if (sevenDayChange > 0.02) return CometTrend::fading;
  return CometTrend::steady;
}

std::optional<double> cometOrbitalPeriodYears(const CometOrbitalElements& elements) {
  const double e = elements.orbit.eccentricity;
  const double q = elements.orbit.perihelionDistance;
  // Ruling out e near 1 and above keeps the division below away from zero and negative axes. With
  // q = 1 and e = 0.5, a is 2 and the period about 2.83 years.
  if (!std::isfinite(e) || e >= kCometNonPeriodicEccentricity || !std::isfinite(q) || q <= 0) return std::nullopt;
  const double a = q / (1 - e);
  if (!(a > 0)) return std::nullopt;
  // Days per orbit from the Gaussian gravitational constant, in Julian years.
  const double years = std::sqrt(a * a * a) * 2 * std::numbers::pi / 0.01720209895 / 365.25;
  if (!std::isfinite(years)) return std::nullopt;
  return years;
}

std::string cometPeriodNumberText(double years) {
  return base::fixedTextTiesAway(years, years < 10 ? 1 : 0);
}

}  // namespace orvane::planning
