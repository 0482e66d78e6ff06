#pragma once

#include <optional>

namespace orvane::user_data {

// The steps of the offline flow, in index order.
enum class OfflineFlowStep { none, selectRegion, summary, downloading };

// The offline sheet's height bounds, as fractions of the screen height.
inline constexpr double kOfflineSheetMinFraction = 0.18;
inline constexpr double kOfflineSheetMaxFraction = 0.9;

// The sheet's height in a step: the height dragged in this step when there is
// one, else the step's default (summary: the remembered summary height, else
// 0.6 of the screen; selectRegion 0.42; downloading 0.34), always within
// 0.18..0.9 of the screen height.
double offlineSheetHeight(OfflineFlowStep step, std::optional<double> draggedHeight,
                          std::optional<double> savedSummaryHeight, double screenHeight);

// The height after a vertical drag move of `dy` (down is positive) from `height`.
double draggedOfflineSheetHeight(double height, double dy, double screenHeight);

// How the sheet is drawn during its slide-in at animation value `a` (0..1):
// opacity, scale about the top-left corner and offset.
struct OfflineSheetSlide {
  double opacity = 1;
  double scale = 1;
  double dx = 0;
  double dy = 0;
  bool operator==(const OfflineSheetSlide&) const = default;
};
OfflineSheetSlide offlineSheetSlide(double a, double screenWidth, double screenHeight);

}  // namespace orvane::user_data
