// Fuzzes the reading of plan documents (".ruv") handed over from outside:
// the plan entries of a folder, their coordinate pairs and their marker
// items. Nothing but a list element that is no map fails (with
// PlanImportDocumentError); a filled coordinate pair is finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/file_stem.h"
#include "base/json_parse.h"
#include "support/finding.h"
#include "user_data/plans/core/plan_import_document.h"

namespace {

using orvane::fuzz::finding;
using Ordered = nlohmann::ordered_json;

void checkPair(const Ordered& map, const char* lat, const char* lng) {
  if (!map.is_object()) return;
  for (const char* key : {lat, lng}) {
    const auto value = map.find(key);
    if (value != map.end() && value->is_number_float() && !std::isfinite(value->get<double>())) {
      finding(std::string(key) + " is not finite");
    }
  }
}

void checkPlan(const Ordered& plan) {
  const Ordered normalized = orvane::user_data::normalizePlanDocument(plan);
  if (!normalized.is_object()) return;
  if (const auto map = normalized.find("map"); map != normalized.end()) {
    checkPair(*map, "lat", "lng");
    checkPair(*map, "latW", "lngW");
  }
  if (const auto tools = normalized.find("tools"); tools != normalized.end()) {
    checkPair(*tools, "lat1W", "lng1W");
    checkPair(*tools, "lat2W", "lng2W");
  }
  try {
    (void)orvane::user_data::countUsableMarkerItems(orvane::user_data::readPlanJsonItems(plan));
  } catch (const orvane::user_data::PlanImportDocumentError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Ordered decoded = orvane::base::parseJsonOrDiscarded<Ordered>(text);
  if (decoded.is_discarded() || !decoded.is_object()) return 0;
  const std::vector<Ordered> plans = orvane::user_data::readPlanDocuments(decoded);
  for (const Ordered& plan : plans) {
    if (!plan.is_object()) finding("a plan entry that is no map");
    checkPlan(plan);
  }
  checkPlan(decoded);
  (void)orvane::base::fileStemOf(text.substr(0, 64));
  return 0;
}
