#pragma once

#include <string>
#include <vector>

namespace orvane::viewfinder {

// The distance dial of a distance drag control: a tall narrow control with a
// logarithmic ladder of ticks, one per factor e^(8/43) of distance, 16 px
// apart at 86 px per natural-log unit.
inline constexpr double kDistanceDialPixelsPerLogUnit = 86;
inline constexpr double kDistanceDialMinMetres = 1;
inline constexpr double kDistanceDialMaxMetres = 12000;

// One horizontal tick of the ladder, centred on the dial's vertical axis.
struct DistanceDialTick {
  double y = 0;
  double halfLength = 0;
  double lineWidth = 0;
  double opacity = 0;  // of white

  bool operator==(const DistanceDialTick&) const = default;
};

// The ticks of a dial `width` × `height` showing `metres` (clamped to
// 1..12000): none unless the dial is more than 40 px taller than wide; ticks
// within 20 px of the centre are left out, and they shrink and fade towards
// the ends.
std::vector<DistanceDialTick> distanceDialTicks(double metres, double width, double height);

// The value written on the dial: the clamped distance in whole metres, or in
// whole feet with US units.
std::string distanceDialValueText(double metres, bool usUnits);

// "ft" with US units, else "m".
const char* distanceDialUnitText(bool usUnits);

// The distances a drag snaps to, in metres: 50 m to 10 km, or with US units
// 100 ft to 20000 ft.
inline constexpr double kDistanceDialPresetsMetric[] = {50, 120, 300, 500, 1000, 2000, 5000, 10000};
inline constexpr double kDistanceDialPresetsUsFeet[] = {100, 200, 400, 1000, 2000, 5000, 10000, 20000};
inline constexpr double kDistanceDialSnapPixels = 6;

// The distance after a vertical drag of `dragPixels` (downwards positive)
// from `startMetres`: × e^(−drag / 86), clamped to 1..12000, then the nearest
// preset lying less than 6 px away on the ladder.
double distanceDialDragValue(double startMetres, double dragPixels, bool usUnits);

}  // namespace orvane::viewfinder
