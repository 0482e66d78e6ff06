// Fuzzes the reading of the backend's summit listing (parseCloudSeaSummitList
// and through it parseCloudSeaSummit): any bytes give summits with every
// required text present and the position on the globe, the others dropped
// with a reason; nothing may escape.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "planning/summits/core/cloud_sea_summit.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto list =
        orvane::planning::parseCloudSeaSummitList(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& summit : list.summits) {
      if (summit.id.empty() || summit.nameEn.empty() || summit.nameZh.empty() || summit.regionEn.empty()) {
        orvane::fuzz::finding("a summit was read without a required text");
      }
      if (!(std::fabs(summit.latitude) <= 90) || !(std::fabs(summit.longitude) <= 180) ||
          !std::isfinite(summit.viewElevationM)) {
        orvane::fuzz::finding("a summit was read outside the globe");
      }
    }
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("parseCloudSeaSummitList threw: ") + error.what());
  }
  return 0;
}
