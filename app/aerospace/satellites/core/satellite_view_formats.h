#pragma once

#include <string>

namespace orvane::aerospace {

// The value rounded to a whole number followed by "°" (359.6 gives "360°",
// -0.4 gives "0°").
std::string formatWholeDegrees(double degrees);

// The azimuth and elevation chip's text: "<azimuth>° / <elevation>°", both
// rounded to whole degrees first.
std::string formatAngleChipText(double azimuthDegrees, double elevationDegrees);

// A satellite's speed: under US customary units km/s × 3600 × 0.621371
// rounded, followed by " mph"; otherwise one decimal and " km/s".
std::string formatSatelliteSpeed(double kmPerSecond, bool usCustomary);

// A transit's crossing time: "<0.1s" for 0 or less, not a number or
// infinite; one decimal below 10, none from 10 up, followed by "s".
std::string formatTransitDuration(double seconds);

}  // namespace orvane::aerospace
