#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "viewfinder/page/core/aerial_shot_settings.h"

namespace orvane::viewfinder {

// The texts and input rules of the drone settings sheet and its editors.

// Degrees rounded to one decimal, without it when whole, then "°"
// (12.34 gives "12.3°", 12.96 "13°", -0.04 "0°").
std::string formatAngleDeg(double degrees);

// The focal length rounded to whole mm, "24mm"; the nine-shot panorama
// prefixes "9 @ ".
std::string formatAerialLens(double focalMm, AerialShotMode mode);

// A height in metres: with US units whole feet ("328 ft"); else from 1000 m
// kilometres, one decimal below 10 km ("1.5 km", "12 km"), below that metres
// with one decimal, none when whole ("120 m", "120.3 m").
std::string formatAerialAltitude(double metres, bool usUnits);

// The preset's label without its brand: "DJI Air 3S" of brand "DJI" gives
// "Air 3S"; a label that does not start with the brand's name and a blank,
// or a brand without a name, stays whole.
std::string dronePresetShortLabel(std::string_view label, std::string_view brandDisplayName);

// A heading entered on the dial, brought into 0..360 (-30 gives 330).
double normalizeHeadingInput(double degrees);
// A gimbal pitch entered, within 0..90.
double clampGimbalPitchInput(double degrees);
// A roll entered, within the preset's range.
double clampRollInput(double degrees, const AerialRollRange& range);
// The quick roll picks: those of 0, 90, 180 and 270 inside the range.
std::vector<double> rollChipValues(const AerialRollRange& range);
// A chip is selected when the roll is less than half a degree from it.
bool rollChipSelected(double rollDeg, double chipDeg);

// The focal length of the user's own drone: 8..1200 mm.
inline constexpr double kMinCustomFocalMm = 8;
inline constexpr double kMaxCustomFocalMm = 1200;
double clampCustomFocalMm(double focalMm);

// The lens choices of a preset: each focal length with one frame, in the
// preset's order.
struct AerialLensOption {
  double focalMm = 0;
  AerialShotMode mode = AerialShotMode::single;
  bool operator==(const AerialLensOption&) const = default;
};
std::vector<AerialLensOption> aerialLensOptions(const DronePreset& preset);

// The tiles of the drone sheet, in order: the roll tile where the preset
// rolls, else the orientation tile where it keeps an upright frame, else
// neither.
enum class DroneSheetTile { drone, lens, direction, pitch, roll, orientation, speed };
std::vector<DroneSheetTile> droneSheetTiles(const DronePreset& preset);
// Tiles scroll sideways, 86 px each, from five on; fewer share the width.
inline constexpr double kDroneSheetTileWidth = 86;
bool droneSheetTilesScroll(std::size_t tileCount);

// The speed multipliers offered, each shown as the number and "×".
inline constexpr std::array<int, 4> kAerialSpeedMultipliers{1, 2, 3, 4};
std::string speedMultiplierText(double multiplier);

}  // namespace orvane::viewfinder
