/*
 * Turns the drone's numbers into display texts, brings entered values into range, and derives the
 * lens choices and sheet tiles from a preset. The functions keep no state and can be called in any
 * order. Roll limits come in with the caller's range, while gimbal pitch and the custom focal
 * length have fixed ones.
 */
#include "viewfinder/page/core/aerial_text_rules.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"
#include "base/number_text.h"

namespace orvane::viewfinder {

std::string formatAngleDeg(double degrees) {
  // Rounding comes before the text is made, so that 12.96 is already exactly 13 when its wholeness
  // is judged.
  const double rounded = std::round(degrees * 10) / 10;
  // roundedText turns a whole -0 into "0"; fixedTextTiesAway would keep its sign.
  return base::wholeOrOneDecimalText(rounded) + "°";
}

std::string formatAerialLens(double focalMm, AerialShotMode mode) {
  const std::string lens = base::roundedText(focalMm) + "mm";
  return mode == AerialShotMode::nineShotPanorama ? "9 @ " + lens : lens;
}

std::string formatAerialAltitude(double metres, bool usUnits) {
  constexpr double kFeetPerMetre = 3.28084;
  if (usUnits) return base::roundedText(metres * kFeetPerMetre) + " ft";
  // The unit is picked from the unrounded height: 1500 becomes 1.5 km, 12400 rounds to 12 km, and
  // a negative height stays in metres.
  if (metres >= 1000) {
    const double km = metres / 1000;
    return (km < 10 ? base::fixedTextTiesAway(km, 1) : base::roundedText(km)) + " km";
  }
  return base::wholeOrOneDecimalText(std::round(metres * 10) / 10) + " m";
}

std::string dronePresetShortLabel(std::string_view label, std::string_view brandDisplayName) {
  // The strict size check guarantees a character at the index read last; a label equal to the
  // brand stays whole instead of becoming empty.
  if (!brandDisplayName.empty() && label.size() > brandDisplayName.size() && label.starts_with(brandDisplayName) &&
      label[brandDisplayName.size()] == ' ') {
    return std::string(label.substr(brandDisplayName.size() + 1));
  }
  return std::string(label);
}

double normalizeHeadingInput(double degrees) { return base::normalizeDegrees(degrees); }

double clampGimbalPitchInput(double degrees) { return std::clamp(degrees, 0.0, 90.0); }

double clampRollInput(double degrees, const AerialRollRange& range) {
  // std::clamp requires minimum <= maximum; a reversed range is undefined behaviour.
  return std::clamp(degrees, range.minimum, range.maximum);
}

std::vector<double> rollChipValues(const AerialRollRange& range) {
  std::vector<double> chips;
  for (const double chip : {0.0, 90.0, 180.0, 270.0}) {
    // Both ends count: a range of -90 to 90 gives 0 and 90. The result is empty when no pick lies
    // inside.
    if (chip >= range.minimum && chip <= range.maximum) chips.push_back(chip);
  }
  return chips;
}

bool rollChipSelected(double rollDeg, double chipDeg) { return std::abs(rollDeg - chipDeg) < 0.5; }

double clampCustomFocalMm(double focalMm) { return std::clamp(focalMm, kMinCustomFocalMm, kMaxCustomFocalMm); }

std::vector<AerialLensOption> aerialLensOptions(const DronePreset& preset) {
  std::vector<AerialLensOption> options;
  for (const double focal : preset.focalOptions35mm) options.push_back({focal, AerialShotMode::single});
  return options;
}

std::vector<DroneSheetTile> droneSheetTiles(const DronePreset& preset) {
  std::vector<DroneSheetTile> tiles{DroneSheetTile::drone, DroneSheetTile::lens, DroneSheetTile::direction,
                                    DroneSheetTile::pitch};
  // Roll wins when a preset has both traits, so the list holds five or six tiles.
  if (presetSupportsRoll(preset)) {
    tiles.push_back(DroneSheetTile::roll);
  } else if (presetKeepsPortrait(preset)) {
    tiles.push_back(DroneSheetTile::orientation);
  }
  tiles.push_back(DroneSheetTile::speed);
  return tiles;
}

bool droneSheetTilesScroll(std::size_t tileCount) { return tileCount >= 5; }

std::string speedMultiplierText(double multiplier) { return base::wholeOrOneDecimalText(multiplier) + "×"; }

}  // namespace orvane::viewfinder
