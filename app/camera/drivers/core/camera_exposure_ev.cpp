/*
 * Decodes a status's raw codes by brand and computes exposure values and log text from them. The
 * EV functions need ISO, aperture and shutter together and give none if one fails, while the text
 * copes with each part missing.
 */
#include "camera/drivers/core/camera_exposure_ev.h"

#include "camera/drivers/core/exposure_value.h"
#include "camera/remote/core/camera_code_values.h"

namespace orvane::camera {

std::optional<double> cameraExposureEv100(CameraBrand brand, const CameraStatus& status) {
  if (!status.iso || !status.aperture || !status.shutter) return std::nullopt;
  const std::optional<std::int64_t> iso = isoFromCode(brand, *status.iso);
  const std::optional<double> fNumber = apertureFromCode(brand, *status.aperture);
  const std::optional<double> seconds = shutterSecondsFromCode(brand, *status.shutter);
  // Written as !(x > 0) so that a NaN is refused along with zero and negative values.
  if (!iso || *iso <= 0 || !fNumber || !(*fNumber > 0) || !seconds || !(*seconds > 0)) return std::nullopt;
  return exposureEv100(*fNumber, *seconds, static_cast<double>(*iso));
}

std::optional<double> evAtSpotCode(CameraBrand brand, int code, const CameraStatus& status) {
  const std::optional<double> ev = cameraExposureEv100(brand, status);
  if (!ev) return std::nullopt;
  // At code 205 the offset is 0, so the spot has the exposure's own EV100.
  return *ev + spotCodeEvOffset(code);
}

std::optional<double> isoValueOfCode(CameraBrand brand, std::int64_t code) {
  const std::optional<std::int64_t> iso = isoFromCode(brand, code);
  if (!iso) return std::nullopt;
  // Widened to double so that ISO and shutter decoders share one signature.
  return static_cast<double>(*iso);
}

std::optional<double> shutterSecondsOfCode(CameraBrand brand, std::int64_t code) {
  return shutterSecondsFromCode(brand, code);
}

std::string probeSettingsText(CameraBrand brand, const CameraStatus& status) {
  // Decoded separately, so an unreadable shutter still leaves the ISO in the text.
  const std::optional<double> seconds =
      status.shutter ? shutterSecondsFromCode(brand, *status.shutter) : std::optional<double>();
  const std::optional<std::int64_t> iso = status.iso ? isoFromCode(brand, *status.iso) : std::optional<std::int64_t>();
  return probeExposureText(seconds, iso);
}

}  // namespace orvane::camera
