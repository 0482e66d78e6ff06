/*
 * Builds text keys for the sky previews and the proportions they are drawn in. Both keys write the
 * focal length through the same number formatter, so equal values always give equal text.
 */
#include "aerospace/station_transits/core/framing_preview.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace orvane::aerospace {

std::string decimalNumberText(double value) {
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  std::string shown(text, error == std::errc() ? end : text);
  // 600 becomes "600.0", while 100000 comes out as "1e+05" and stays so; infinities and NaN get no
  // suffix.
  if (std::isfinite(value) && shown.find_first_of(".e") == std::string::npos) shown += ".0";
  return shown;
}

std::string stationPassShootPreviewKey(const std::string& passId, std::int64_t firstPointMs, std::size_t pointCount,
                                       double focalMm) {
  return "station-pass-shoot-vr-" + passId + "-" + std::to_string(firstPointMs) + "-" + std::to_string(pointCount) +
         "-" + decimalNumberText(focalMm);
}

std::string stationTransitFramingKey(const std::string& transitId, std::int64_t transitMs, double focalMm) {
  return "station-transit-framing-" + transitId + "-" + std::to_string(transitMs) + "-" + decimalNumberText(focalMm);
}

double cameraFrameRatio(double widthMm, double heightMm) {
  // Sorting the sides makes 24 × 36 and 36 × 24 both 1.5.
  const double longSide = std::max(widthMm, heightMm);
  const double shortSide = std::min(widthMm, heightMm);
  return shortSide > 0 ? longSide / shortSide : 1.5;
}

double transitFrameRatio(std::optional<double> compositionRatio, double widthMm, double heightMm) {
  // Used as given, so a portrait composition stays below 1.
  if (compositionRatio && *compositionRatio > 0) return *compositionRatio;
  return cameraFrameRatio(widthMm, heightMm);
}

}  // namespace orvane::aerospace
