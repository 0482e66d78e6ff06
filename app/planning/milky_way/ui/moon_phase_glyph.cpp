/*
 * Builds the drawing recipe for a small shaded Moon: one function turns an elongation and an
 * up-or-down flag into a symbol description.
 */
#include "planning/milky_way/ui/moon_phase_glyph.h"

#include <cmath>

namespace orvane::planning {

namespace {

constexpr double kGlyphSize = 28;
constexpr double kDownOpacity = 0.38;

}  // namespace

// Adding 180 and wrapping turns 0 into 180 and 180 into 0; the second fmod lifts negative
// remainders, so -190 gives 350.
common::SkySymbol moonPhaseGlyphSymbol(double elongation, bool moonUp) {
  // The painter counts from full Moon; the elongation from new Moon.
  const double phase = std::fmod(std::fmod(elongation + 180.0, 360.0) + 360.0, 360.0);
  common::SkySymbol symbol;
  symbol.key = "moon";
  symbol.size = kGlyphSize;
  symbol.opacity = moonUp ? 1.0 : kDownOpacity;
  symbol.rotation = common::moonImageRotation(phase, 0.0);
  common::MoonPhasePainting painting;
  painting.radiusFactor = 0.475;
  painting.phaseAngle = phase;
  painting.brightLimbAngle = 0;
  painting.shadowColor = common::ArgbColor{0xC2070707};
  painting.terminatorSoftness = 0.01;
  symbol.phase = painting;
  symbol.tappable = false;
  return symbol;
}

}  // namespace orvane::planning
