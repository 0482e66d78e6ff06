#pragma once

#include <optional>

namespace orvane::home {

// A calendar day (the day a range end occurred).
struct SkyRangeDay {
  int year = 1970;
  int month = 1;
  int day = 1;
  friend bool operator==(const SkyRangeDay&, const SkyRangeDay&) = default;
};

// The span of azimuths seen so far, kept as offsets from the first sample so
// that a span across north (350 to 10 degrees) stays one span of 20 degrees.
struct SkyRangeAccumulator {
  std::optional<double> firstAzimuth{};
  double lowestOffset = 0;   // at most 0, degrees in [-180, 180)
  double highestOffset = 0;  // at least 0
  std::optional<SkyRangeDay> lowestDate{};
  std::optional<SkyRangeDay> highestDate{};
  int count = 0;  // samples added; the caller counts them
};

void addAzimuthSample(SkyRangeAccumulator& accumulator, double azimuth, const SkyRangeDay& date);
// Widens `into` by the two ends of `other` and adds its count; an empty
// `other` changes nothing.
void mergeAzimuthRange(SkyRangeAccumulator& into, const SkyRangeAccumulator& other);
// The ends of the span walked eastward, degrees in [0, 360).
double accumulatorMinAzimuth(const SkyRangeAccumulator& accumulator);
double accumulatorMaxAzimuth(const SkyRangeAccumulator& accumulator);

}  // namespace orvane::home
