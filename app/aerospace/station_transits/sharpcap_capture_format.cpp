/*
 * Reads the bridge's settings through two levels that may each be absent, the settings and the
 * field within them, and returns a copy or an empty value.
 */
#include "aerospace/station_transits/sharpcap_capture_format.h"

namespace orvane::aerospace {

std::string currentCaptureFormat(const camera::SharpCapCaptureSource& source) {
  if (!source.bridgeSettings || !source.bridgeSettings->captureFormat) return {};
  return *source.bridgeSettings->captureFormat;
}

std::vector<std::string> captureFormatChoices(const camera::SharpCapCaptureSource& source) {
  if (!source.bridgeSettings || !source.bridgeSettings->captureFormats) return {};
  return *source.bridgeSettings->captureFormats;
}

}  // namespace orvane::aerospace
