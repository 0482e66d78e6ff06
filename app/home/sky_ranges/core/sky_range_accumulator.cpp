/*
 * Grows a span of compass azimuths from single samples or from another span, measuring each sample
 * the shorter way round from the first one.
 */
#include "home/sky_ranges/core/sky_range_accumulator.h"

#include <cmath>

namespace orvane::home {
namespace {

double positiveModulo(double value, double modulus) {
  // fmod keeps the sign of its first operand: -10 and 360 give -10, which then becomes 350.
  const double rest = std::fmod(value, modulus);
  return rest < 0 ? rest + modulus : rest;
}

}  // namespace

void addAzimuthSample(SkyRangeAccumulator& accumulator, double azimuth, const SkyRangeDay& date) {
  if (!accumulator.firstAzimuth) {
    accumulator.firstAzimuth = azimuth;
    accumulator.lowestDate = date;
    accumulator.highestDate = date;
    return;
  }
  // Maps the difference into [-180, 180): with a first sample of 350, an azimuth of 10 gives 200
  // after the modulo and so an offset of 20.
  const double offset = positiveModulo(azimuth - *accumulator.firstAzimuth + 540.0, 360.0) - 180.0;
  // The strict comparison leaves a tie with the day already recorded.
  if (offset < accumulator.lowestOffset) {
    accumulator.lowestOffset = offset;
    accumulator.lowestDate = date;
  }
  if (offset > accumulator.highestOffset) {
    accumulator.highestOffset = offset;
    accumulator.highestDate = date;
  }
}

void mergeAzimuthRange(SkyRangeAccumulator& into, const SkyRangeAccumulator& other) {
  if (!other.firstAzimuth) return;
  addAzimuthSample(into, accumulatorMinAzimuth(other), other.lowestDate.value_or(SkyRangeDay{}));
  addAzimuthSample(into, accumulatorMaxAzimuth(other), other.highestDate.value_or(SkyRangeDay{}));
  into.count += other.count;
}

double accumulatorMinAzimuth(const SkyRangeAccumulator& accumulator) {
  // A first azimuth of 5 with a lowest offset of -10 gives 355.
  return positiveModulo(accumulator.firstAzimuth.value_or(0) + accumulator.lowestOffset + 360.0, 360.0);
}

double accumulatorMaxAzimuth(const SkyRangeAccumulator& accumulator) {
  return positiveModulo(accumulator.firstAzimuth.value_or(0) + accumulator.highestOffset + 360.0, 360.0);
}

}  // namespace orvane::home
