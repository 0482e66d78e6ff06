#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::user_data {

// The length fields of the marker editor's dimensions section (their texts:
// formatLengthInput and parseLengthField).

// "0" below a magnitude of 0.005, else two decimals with trailing zeros (and
// a trailing point) removed; never "-0".
std::string trimDecimals(double value);

// The base after switching its reference: above sea level it is the base
// above the ground plus the ground elevation, back to the ground minus it;
// rounded to two decimals.
double switchedBaseHeight(std::optional<double> bottomHeight, double groundElevation, bool toSeaLevel);

// Rounded to two decimals (round(x * 100) / 100).
double roundToCentimetres(double metres);

// What the base field is called, by the kind of marker and its reference.
enum class MarkerBaseLabel {
  droneHeight,      // "Drone flying height"
  droneElevation,   // "Drone flying elevation"
  cameraHeight,     // "Camera height above ground"
  cameraElevation,  // "Camera elevation"
  bottomHeight,     // "Height above ground"
  bottomElevation,  // "Base elevation"
};
inline constexpr int kDroneSpotIcon = 216;
MarkerBaseLabel markerBaseLabel(bool cameraSpot, int icon, bool fromSeaLevel);

// The model size after one field of the linked pair changed: with the link on
// and both current sizes above 0 the other side follows the proportion, else
// it stays. None for a value that is none or not above 0 (ignored).
struct ModelSizeRequest {
  std::optional<double> width;
  std::optional<double> height;
  bool operator==(const ModelSizeRequest&) const = default;
};
std::optional<ModelSizeRequest> modelSizeForHeight(std::optional<double> height, bool linked, double currentWidth,
                                                   double currentHeight);
std::optional<ModelSizeRequest> modelSizeForWidth(std::optional<double> width, bool linked, double currentWidth,
                                                  double currentHeight);

}  // namespace orvane::user_data
