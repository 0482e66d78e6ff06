#pragma once

namespace orvane::common::inline settings {

// The size classes of camera sensors, largest first.
enum class SensorType { mediumFormat, fullFrame, apsH, apsC, microFourThirds, oneInch, compact };

// The size class of a sensor from its width (mm) alone: 40 and up medium format,
// 33 full frame, 25 APS-H, 19 APS-C, 15 Micro Four Thirds, 11 one inch, anything
// else (a width that is not a number too) compact.
constexpr SensorType sensorTypeForWidth(double widthMm) {
  // Each comparison is false for NaN, so a width that is not a number falls through.
  if (widthMm >= 40) return SensorType::mediumFormat;
  if (widthMm >= 33) return SensorType::fullFrame;
  if (widthMm >= 25) return SensorType::apsH;
  if (widthMm >= 19) return SensorType::apsC;
  if (widthMm >= 15) return SensorType::microFourThirds;
  if (widthMm >= 11) return SensorType::oneInch;
  return SensorType::compact;
}

}  // namespace orvane::common::settings
