#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "planning/comets_meteors/core/comet_orbital_elements.h"

namespace orvane::planning {

// The small values the comet rows, the details page and its charts show.

// A magnitude with exactly one decimal ("9.0"), "—" when absent.
std::string formatCometMagnitude(std::optional<double> magnitude);

// The colour class of a magnitude (smaller is brighter; bounds inclusive):
// good up to 6, light blue up to 9, accent up to 11, dim beyond, when absent
// or not a number.
enum class CometMagnitudeColour { good, lightBlue, accent, dim };
CometMagnitudeColour cometMagnitudeColour(std::optional<double> magnitude);

// Whole days from the reference time's calendar date (midnight of its year,
// month and day, in its zone) to `date`, truncated toward zero.
std::int64_t cometRelativeDays(const base::DateTime& date, const base::DateTime& reference);

// Below 30 degrees from the Sun a comet is in its glare; not a number is not.
bool cometInSunGlare(double elongationDegrees);

// The 7-day brightness trend an arrow shows: only beyond ±0.02 magnitudes.
enum class CometTrend { steady, brightening, fading };
CometTrend cometTrend(double sevenDayChange);

// e at or above this is read as a non-periodic orbit.
inline constexpr double kCometNonPeriodicEccentricity = 0.99999;

// The orbital period in years from q and e (Kepler's third law with the
// Gaussian constant); none for a non-periodic orbit or q not above 0.
std::optional<double> cometOrbitalPeriodYears(const CometOrbitalElements& elements);

// A period's number: one decimal below 10 years ("9.96" -> "10.0"), whole from
// 10 up ("10.4" -> "10").
std::string cometPeriodNumberText(double years);

}  // namespace orvane::planning
