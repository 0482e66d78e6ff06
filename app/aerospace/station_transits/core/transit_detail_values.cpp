/*
 * Estimates how well a photo can resolve the station and which shutter time suits it, and formats
 * crossing times and angles. transitDetailLevel takes a prediction's size and elevation through
 * detailScore to a level; pixelScaleArcsec and recommendedShutterS work apart from that path.
 */
#include "aerospace/station_transits/core/transit_detail_values.h"

#include <cmath>
#include <cstdio>

#include "aerospace/station_transits/core/station_transit_prediction.h"
#include "astronomy/sky/kasten_young_airmass.h"

namespace orvane::aerospace {

double detailScore(double angularSizeArcsec, double elevationDeg) {
  const double airmass = astro::sky::kastenYoungAirmass(elevationDeg);
  // Thicker air lowers the score: 30 arc seconds score 12 at airmass 1, which is detailed, but
  // about 7.9 at airmass 2, which is silhouette.
  const double dimming = airmass == 1 ? 1 : std::pow(airmass, 0.6);
  return angularSizeArcsec / (2.5 * dimming);
}

TransitDetailLevel detailLevelForScore(double score) {
  if (score >= 8) return TransitDetailLevel::detailed;
  if (score >= 4) return TransitDetailLevel::silhouette;
  return TransitDetailLevel::dot;
}

TransitDetailLevel transitDetailLevel(const StationTransitPrediction& prediction) {
  return detailLevelForScore(detailScore(prediction.angularSizeArcsec, prediction.satelliteElevationDeg));
}

int detailLevelStars(TransitDetailLevel level) {
  switch (level) {
    case TransitDetailLevel::detailed:
      return 3;
    case TransitDetailLevel::silhouette:
      return 2;
    case TransitDetailLevel::dot:
      return 1;
  }
  return 1;
}

double pixelScaleArcsec(double pitchUm, double focalMm) {
  const double pitch = std::isfinite(pitchUm) && pitchUm > 0 ? pitchUm : defaultPixelPitchUm;
  const double focal = std::isfinite(focalMm) && focalMm > 0 ? focalMm : kDefaultTransitFocalMm;
  // Micrometres over 1000 give millimetres, and 206264.806 turns radians into arc seconds; the two
  // defaults come to about 1.30 per pixel.
  return std::atan(pitch / 1000 / focal) * 206264.806;
}

std::optional<double> recommendedShutterS(double secondsPerPixel) {
  if (!std::isfinite(secondsPerPixel) || !(secondsPerPixel > 0)) return std::nullopt;
  std::optional<double> longest;
  for (double speed : standardShutterSpeeds) {
    // The table ascends, so the last match is the longest: 0.0045 s per pixel gives 1/250 s.
    if (speed <= secondsPerPixel) longest = speed;
  }
  return longest.value_or(standardShutterSpeeds.front());
}

std::string fixedDecimals(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string formatCrossingDuration(double seconds) {
  if (!std::isfinite(seconds) || !(seconds > 0)) return "<1 ms";
  if (seconds >= 1) return fixedDecimals(seconds, 2) + " s";
  return fixedDecimals(std::round(seconds * 1000), 0) + " ms";
}

std::string formatSmallAngle(double degrees) {
  if (!std::isfinite(degrees)) return "-";
  const double magnitude = std::abs(degrees);
  if (magnitude >= 1) return fixedDecimals(degrees, 2) + "°";
  // The unit follows the magnitude while the signed value is printed, so -0.5° reads -30.0′.
  if (magnitude >= 1.0 / 60) return fixedDecimals(60 * degrees, 1) + "′";
  return fixedDecimals(3600 * degrees, 1) + "″";
}

}  // namespace orvane::aerospace
