// Fuzzes the reading of backend summit objects (summitFromJson): any JSON
// either reads as a summit with every text present and the position in range,
// or fails with SummitFormatError; nothing else may escape.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "planning/summits/core/summit_record.h"
#include "base/json_parse.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto object =
      orvane::base::parseJsonOrDiscarded(std::string_view(reinterpret_cast<const char*>(data), size));
  if (object.is_discarded()) return 0;
  try {
    const auto summit = orvane::planning::summitFromJson(object);
    if (summit.nameZh.empty() && !summit.nameEn.empty()) orvane::fuzz::finding("a Chinese name fell back to nothing");
    if (!(std::fabs(summit.latitude) <= 90) || !(std::fabs(summit.longitude) <= 180)) {
      orvane::fuzz::finding("a summit was read outside the globe");
    }
  } catch (const orvane::planning::SummitFormatError&) {
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("summitFromJson threw another error: ") + error.what());
  }
  return 0;
}
