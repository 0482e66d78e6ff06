/*
 * Pure calculations for the pane's picture heights, focal lengths, sky view key and camera ratio.
 * Nothing here keeps state, so results depend on the arguments alone.
 */
#include "planning/ephemeris/transit_preview/core/transit_preview_layout.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"

namespace orvane::planning::ephemeris {

double clampTransitFocalLength(double millimetres) { return std::clamp(millimetres, 8.0, 3000.0); }

bool isCurrentFocalChip(double chip, double current) { return std::abs(chip - current) <= 1; }

double transitPaneDefaultHeight(double screenHeight) { return std::clamp(0.28 * screenHeight, 190.0, 240.0); }

std::string transitSkyViewKey(bool aircraftTarget, double focalLength) {
  return std::string("airplane-simple-vr-") + (aircraftTarget ? "aircraft" : "body") + "-" +
         base::shortestDoubleText(focalLength);
}

double transitViewHeight(std::optional<double> aspect, double availableWidth, double screenHeight,
                         double defaultHeight) {
  if (!aspect || !std::isfinite(availableWidth)) return defaultHeight;
  // With a 360 px width and an 800 px screen, 4:3 gives 270, while 9:16 gives 640, capped to 480.
  return std::min(availableWidth / *aspect, 0.6 * screenHeight);
}

// The two low bits survive, so 5 gives 1 and -1 gives 3.
int previewQuarterTurns(int rotationSetting) { return rotationSetting & 3; }

std::optional<double> cameraViewAspect(std::optional<std::array<int, 2>> imageSize, int quarterTurns) {
  if (!imageSize) return std::nullopt;
  const auto [width, height] = *imageSize;
  if (width <= 0 || height <= 0) return std::nullopt;
  // An odd number of turns swaps the sides: 1920 x 1080 turned once gives 0.5625.
  return quarterTurns % 2 == 1 ? static_cast<double>(height) / width : static_cast<double>(width) / height;
}

}  // namespace orvane::planning::ephemeris
