#pragma once

#include <array>
#include <string>

#include "base/date_time.h"

namespace orvane::planning {

// A meteor shower as the meteor views read it.
struct MeteorShowerRecord {
  std::string code{};            // IAU three-letter code ("PER")
  int iauNumber{};               // IAU shower number (7 for the Perseids)
  double peakSolarLongitude{};   // the Sun's ecliptic longitude of date at the peak, degrees
  double peakZhr{};              // zenithal hourly rate at the peak
  double activitySlope{};        // B: the rate falls as 10^(−B·|Δλ|), Δλ in degrees
  double radiantRightAscension{};  // degrees
  double radiantDeclination{};     // degrees
  double velocity{};             // geocentric entry speed, km/s
  double populationIndex{};      // r
  std::string parentEnglish{};   // "109P/Swift–Tuttle"
  std::string parentChinese{};
  bool knownForOutbursts = false;
};

inline constexpr int kBuiltInMeteorShowerCount = 11;

// The eleven major annual showers, in the order that decides ties between
// equal peaks: QUA, LYR, ETA, CAP, SDA, PER, DRA, ORI, LEO, GEM, URS.
const std::array<MeteorShowerRecord, kBuiltInMeteorShowerCount>& meteorShowerTable();

// The UTC instant in `year` at which the Sun reaches the shower's peak solar
// longitude (January 1, 00:00 UTC when the search finds none). The search
// starts a few days before the Sun's mean arrival, so that a longitude the
// Sun passes early in January (the Quadrantids) gives that January, not the
// next one.
base::DateTime showerPeakInstant(const MeteorShowerRecord& shower, int year);

// The device-local date-time at which the Sun reaches the shower's peak solar
// longitude in `year` (January 1 when the search finds none).
base::DateTime showerPeakDate(const MeteorShowerRecord& shower, int year);

// Days from the peak until the rate falls to `fraction` (a rate, meteors
// an hour): log10(ZHR / fraction) / B / 0.9856, limited to 3..40; 4 when the
// ZHR is not above the fraction or the slope is not a number.
double showerHalfWidthDays(const MeteorShowerRecord& shower, double fraction);

// The peak minus and plus the half-width for 0.5, rounded to whole seconds.
base::DateTime showerStart(const MeteorShowerRecord& shower, int year);
base::DateTime showerEnd(const MeteorShowerRecord& shower, int year);

// How much the Moon lights the sky at the peak, by its lit fraction.
enum class MoonCondition { dark, some, washed };
// Below 0.35 dark, 0.7 or more washed, else some.
MoonCondition moonConditionForFraction(double illuminatedFraction);
// The condition at the shower's peak in `year`.
MoonCondition moonConditionAtPeak(const MeteorShowerRecord& shower, int year);

// Entry speed classes: 60 km/s or more fast, above 35 medium, else slow.
enum class MeteorSpeedClass { slow, medium, fast };
MeteorSpeedClass meteorSpeedClass(double velocityKmS);

// Population classes: r of 2.2 or less bright-rich, 2.8 or more
// faint-dominated, else mixed.
enum class MeteorPopulationClass { bright, mixed, faint };
MeteorPopulationClass meteorPopulationClass(double populationIndex);

}  // namespace orvane::planning
