#pragma once

#include <array>
#include <cstdint>

namespace orvane::aerospace {

// The altitude bands by which the user filters corridors, in this order
// (compared and written by position).
enum class CorridorAltitudeBand { any, nearGround, lowerAirspace, upperAirspace, cruise };

inline constexpr std::array<CorridorAltitudeBand, 5> kCorridorAltitudeBands{
    CorridorAltitudeBand::any, CorridorAltitudeBand::nearGround, CorridorAltitudeBand::lowerAirspace,
    CorridorAltitudeBand::upperAirspace, CorridorAltitudeBand::cruise};

// Whether the band accepts a corridor section of that median altitude (feet):
// any up to and including 60,000, nearGround below 10,000, lowerAirspace
// 10,000 to below 24,000, upperAirspace 24,000 to below 30,000, cruise from
// 30,000. A median that is not a number is accepted by none.
bool corridorBandAcceptsMedian(CorridorAltitudeBand band, double medianFeet);

// The band of a single altitude in feet (markers): never any; cruise also
// for a value that is not a number.
CorridorAltitudeBand corridorBandOfAltitude(double altitudeFeet);

// The altitude (feet) whose colour stands for the band: 17,000 for any and
// lowerAirspace, 5,000, 27,000 and 35,000 for the others.
double corridorBandRepresentativeAltitude(CorridorAltitudeBand band);

// The colour (0xAARRGGBB) of a band: the altitude ramp's colour of its
// representative altitude.
std::uint32_t corridorBandColor(CorridorAltitudeBand band);

// The colour of the band of that altitude (feet).
std::uint32_t corridorAltitudeColor(double altitudeFeet);

}  // namespace orvane::aerospace
