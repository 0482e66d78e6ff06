#include "user_data/marker_editor/core/length_input.h"

#include <cmath>
#include <cstdio>
#include <regex>

namespace orvane::user_data {

std::string trimDecimals(double value) {
  if (std::fabs(value) < 0.005) return "0";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string text = buffer;
  static const std::regex kTrailing(R"(\.?0+$)");
  // Only the fraction may lose its zeros: "100.00" becomes "100", never "1".
  if (text.find('.') != std::string::npos) text = std::regex_replace(text, kTrailing, "");
  return text == "-0" ? "0" : text;
}

double roundToCentimetres(double metres) { return std::round(metres * 100) / 100; }

double switchedBaseHeight(std::optional<double> bottomHeight, double groundElevation, bool toSeaLevel) {
  const double base = bottomHeight.value_or(0);
  return roundToCentimetres(toSeaLevel ? base + groundElevation : base - groundElevation);
}

MarkerBaseLabel markerBaseLabel(bool cameraSpot, int icon, bool fromSeaLevel) {
  if (cameraSpot && icon == kDroneSpotIcon) {
    return fromSeaLevel ? MarkerBaseLabel::droneElevation : MarkerBaseLabel::droneHeight;
  }
  if (cameraSpot) return fromSeaLevel ? MarkerBaseLabel::cameraElevation : MarkerBaseLabel::cameraHeight;
  return fromSeaLevel ? MarkerBaseLabel::bottomElevation : MarkerBaseLabel::bottomHeight;
}

std::optional<ModelSizeRequest> modelSizeForHeight(std::optional<double> height, bool linked, double currentWidth,
                                                   double currentHeight) {
  if (!height || !(*height > 0)) return std::nullopt;
  if (linked && currentWidth > 0 && currentHeight > 0) return ModelSizeRequest{*height * currentWidth / currentHeight, *height};
  return ModelSizeRequest{std::nullopt, *height};
}

std::optional<ModelSizeRequest> modelSizeForWidth(std::optional<double> width, bool linked, double currentWidth,
                                                  double currentHeight) {
  if (!width || !(*width > 0)) return std::nullopt;
  if (linked && currentWidth > 0 && currentHeight > 0) return ModelSizeRequest{*width, *width * currentHeight / currentWidth};
  return ModelSizeRequest{*width, std::nullopt};
}

}  // namespace orvane::user_data
