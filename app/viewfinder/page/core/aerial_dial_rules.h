#pragma once

#include <array>
#include <optional>
#include <string>

namespace orvane::viewfinder {

// How the aerial simulation's dials turn pointer moves into values.

// Altitude: a vertical drag multiplies the start height by e^(−dy / 86), so
// every 86 px up multiplies it by e; the height stays within 1..12000 m.
inline constexpr double kAltitudePixelsPerE = 86;
inline constexpr double kAltitudeDetentPixels = 6;
// The magnetic stops in metres: 50, 120, 300, 500, 1000, 2000, 5000 and
// 10000 m, or with US units 100, 200, 400, 1000, 2000, 5000, 10000 and
// 20000 ft.
std::array<double, 8> altitudeDetentsM(bool usUnits);
// The height for a drag of `dy` px (down positive) from `startM`.
double altitudeForDrag(double startM, double dy);
// The nearest stop on the scale when it is under 6 px away (a later stop
// wins only when strictly nearer), else `rawM`.
double snapAltitude(double rawM, bool usUnits);

// The angle slider: a strip that scrolls under a fixed centre mark.
struct AngleScale {
  double minimum = 0;
  double maximum = 90;
  double pixelsPerDegree = 5;
};
// A tap `dx` px right of the centre moves the angle by dx / px per degree;
// taps less than 36 px from the centre do nothing.
inline constexpr double kAngleTapDeadPixels = 36;
std::optional<double> angleForTap(double value, double dx, const AngleScale& scale);
// The scale follows the finger: a drag `dx` px to the right lowers the angle.
double angleForDrag(double startValue, double dx, const AngleScale& scale);

// The angle as the tape shows it: rounded half away from zero, then "°".
std::string angleTapeValueText(double value);

// The heading dial: the heading points from the dial's centre to the
// pointer, clockwise from up, 0..360 (dx right, dy down, in px).
std::optional<double> headingAtOffset(double dx, double dy);

}  // namespace orvane::viewfinder
