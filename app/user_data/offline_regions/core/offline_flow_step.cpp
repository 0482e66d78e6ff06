/*
 * Computes the offline sheet's height and its slide-in transform. Resting and dragged heights pass
 * through the same clamp, so a height produced by a drag is unchanged when offlineSheetHeight
 * receives it for the same screen.
 */
#include "user_data/offline_regions/core/offline_flow_step.h"

#include <algorithm>

namespace orvane::user_data {
namespace {

double clampToSheetBounds(double height, double screenHeight) {
  return std::clamp(height, kOfflineSheetMinFraction * screenHeight, kOfflineSheetMaxFraction * screenHeight);
}

}  // namespace

double offlineSheetHeight(OfflineFlowStep step, std::optional<double> draggedHeight,
                          std::optional<double> savedSummaryHeight, double screenHeight) {
  if (draggedHeight) return clampToSheetBounds(*draggedHeight, screenHeight);
  // Also the height for the none step, which has no case of its own.
  double height = 0.34 * screenHeight;
  if (step == OfflineFlowStep::summary) height = savedSummaryHeight.value_or(0.6 * screenHeight);
  if (step == OfflineFlowStep::selectRegion) height = 0.42 * screenHeight;
  return clampToSheetBounds(height, screenHeight);
}

double draggedOfflineSheetHeight(double height, double dy, double screenHeight) {
  // Dragging down shrinks the sheet: 400 with dy 50 becomes 350.
  return clampToSheetBounds(height - dy, screenHeight);
}

OfflineSheetSlide offlineSheetSlide(double a, double screenWidth, double screenHeight) {
  if (a >= 1) return {};
  const double rest = 1 - a;
  // Halfway, at 0.5, the scale is 0.75 and the offset is -0.16 of the width and -0.21 of the
  // height.
  return {std::clamp(a, 0.0, 1.0), 0.5 + 0.5 * a, -0.32 * screenWidth * rest, -0.42 * screenHeight * rest};
}

}  // namespace orvane::user_data
