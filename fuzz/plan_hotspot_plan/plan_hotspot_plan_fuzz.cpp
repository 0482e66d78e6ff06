// Fuzzes the building of a plan's hotspot record from its JSON text
// (buildPlanHotspotRecord): any document gives a record or none, never an
// exception; a record always has its points and writes out as JSON.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/json_parse.h"
#include "support/finding.h"
#include "user_data/session/core/usage_report_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  using orvane::fuzz::finding;

  const nlohmann::json plan =
      orvane::base::parseJsonOrDiscarded(std::string_view(reinterpret_cast<const char*>(data), size));
  if (plan.is_discarded()) return 0;
  const auto record = buildPlanHotspotRecord(plan, {.uniqueId = "u", .version = "1.0+1"});
  if (!record) return 0;
  const auto& camera = (*record)["camera_location"];
  if (!camera["latitude"].is_number() || !std::isfinite(camera["latitude"].get<double>())) {
    finding("a record without a finite camera latitude");
  }
  if (!(*record)["scene_location_lng"].is_number()) finding("a record without its scene longitude");
  if (record->dump().empty()) finding("a record that writes out as nothing");
  return 0;
}
