/*
 * Sorts altitudes in feet into bands and gives the bands their colours. An altitude is coloured
 * through its band's representative altitude, never directly, so 12,000 and 23,000 both take the
 * colour of 17,000. Filtering and classifying use the same limits, each belonging to the band
 * above it.
 */
#include "aerospace/corridors/core/corridor_altitude_band.h"

#include "common/format/core/color_ramps.h"

namespace orvane::aerospace {

bool corridorBandAcceptsMedian(CorridorAltitudeBand band, double medianFeet) {
  switch (band) {
    case CorridorAltitudeBand::any:
      // This limit applies here alone: a median of 61,000 is refused by any but accepted by
      // cruise.
      return medianFeet <= 60000;
    case CorridorAltitudeBand::nearGround:
      return medianFeet < 10000;
    case CorridorAltitudeBand::lowerAirspace:
      return medianFeet >= 10000 && medianFeet < 24000;
    case CorridorAltitudeBand::upperAirspace:
      return medianFeet >= 24000 && medianFeet < 30000;
    case CorridorAltitudeBand::cruise:
      return medianFeet >= 30000;
  }
  return false;
}

CorridorAltitudeBand corridorBandOfAltitude(double altitudeFeet) {
  // The tests must stay in ascending order, as each relies on the ones before it for its lower
  // limit. A NaN fails all three and reaches the last return.
  if (altitudeFeet < 10000) return CorridorAltitudeBand::nearGround;
  if (altitudeFeet < 24000) return CorridorAltitudeBand::lowerAirspace;
  if (altitudeFeet < 30000) return CorridorAltitudeBand::upperAirspace;
  return CorridorAltitudeBand::cruise;
}

double corridorBandRepresentativeAltitude(CorridorAltitudeBand band) {
  switch (band) {
    case CorridorAltitudeBand::any:
      return 17000;
    case CorridorAltitudeBand::nearGround:
      return 5000;
    case CorridorAltitudeBand::lowerAirspace:
      return 17000;
    case CorridorAltitudeBand::upperAirspace:
      return 27000;
    case CorridorAltitudeBand::cruise:
      return 35000;
  }
  return 17000;
}

std::uint32_t corridorBandColor(CorridorAltitudeBand band) {
  return common::pickAltitudeColor(corridorBandRepresentativeAltitude(band));
}

std::uint32_t corridorAltitudeColor(double altitudeFeet) {
  return corridorBandColor(corridorBandOfAltitude(altitudeFeet));
}

}  // namespace orvane::aerospace
