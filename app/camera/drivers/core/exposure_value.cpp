/*
 * Does the exposure arithmetic of a probe in powers of two: EV100 from the camera settings, the EV
 * distance of a spot reading from its linear light, and the choice of probe path made from a
 * reading and an EV100.
 */
#include "camera/drivers/core/exposure_value.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"

namespace orvane::camera {

double exposureEv100(double fNumber, double seconds, double iso) {
  // All three inputs must be above zero. f/2 at 1/4 s and ISO 400 gives log2(4 / 0.25) - log2(4) =
  // 4 - 2 = 2.
  return std::log2(fNumber * fNumber / seconds) - std::log2(iso / 100);
}

double spotCodeLinear(int code) {
  const double v = std::clamp(code, 0, 255) / 255.0;
  // The sRGB transfer function (IEC 61966-2-1).
  if (v <= 0.04045) return v / 12.92;
  return std::pow((v + 0.055) / 1.055, 2.4);
}

double spotCodeEvOffset(int code) { return std::log2(spotCodeLinear(code) / spotCodeLinear(kSpotReferenceCode)); }

bool spotReadingInWindow(int code) { return code >= kSpotReadingLow && code <= kSpotReadingHigh; }

ExposureProbePath exposureProbePathFor(int readingCode, std::optional<double> ev100) {
  // The window test comes first, so a usable reading needs no probe however dark the scene.
  if (spotReadingInWindow(readingCode)) return ExposureProbePath::none;
  if (ev100 && *ev100 <= kCapturePathEv100) return ExposureProbePath::capture;
  return ExposureProbePath::stepping;
}

std::string probeShutterText(std::optional<double> seconds) {
  if (!seconds || !std::isfinite(*seconds) || !(*seconds > 0)) return "?";
  const double t = *seconds;
  if (t >= 1) return base::fixedTextTiesAway(t, t < 10 ? 1 : 0) + "s";
  return "1/" + base::fixedTextTiesAway(1 / t, 0);
}

std::string probeExposureText(std::optional<double> seconds, std::optional<std::int64_t> iso) {
  return probeShutterText(seconds) + " ISO " + (iso ? std::to_string(*iso) : std::string("?"));
}

}  // namespace orvane::camera
