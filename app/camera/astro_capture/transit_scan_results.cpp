#include "camera/astro_capture/transit_scan_results.h"

namespace orvane::camera {

platform::ValueNotifier<std::optional<TransitScanResult>>& latestTransitScanResult() {
  static platform::ValueNotifier<std::optional<TransitScanResult>> latest;
  return latest;
}

std::map<std::string, TransitScanResult>& transitScanResults() {
  static std::map<std::string, TransitScanResult> results;
  return results;
}

}  // namespace orvane::camera
