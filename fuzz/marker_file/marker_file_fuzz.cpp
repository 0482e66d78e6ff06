// Fuzzes the reading of marker files (".mrk") handed over from outside: the
// items, their positions and duplicate keys, and the view the file names.
// Reading fails only with PlanImportDocumentError for a list element that is
// no map; positions and the view are finite, the zoom within 0..21.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/geo/map_datum.h"
#include "base/json_parse.h"
#include "support/finding.h"
#include "user_data/markers/core/marker_json.h"
#include "user_data/plans/core/plan_import_document.h"

namespace {

using orvane::fuzz::finding;
using Ordered = nlohmann::ordered_json;

void checkFinite(double value, const char* name) {
  if (!std::isfinite(value)) finding(std::string(name) + " is not finite");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Ordered decoded = orvane::base::parseJsonOrDiscarded<Ordered>(text);
  if (decoded.is_discarded()) return 0;
  std::vector<Ordered> items;
  try {
    items = orvane::user_data::readPlanJsonItems(decoded);
  } catch (const orvane::user_data::PlanImportDocumentError&) {
    return 0;
  }
  const int usable = orvane::user_data::countUsableMarkerItems(items);
  if (usable < 0 || static_cast<std::size_t>(usable) > items.size()) finding("more usable markers than items");
  for (const Ordered& item : items) {
    const Ordered normalized = orvane::user_data::normalizeMarkerJson(item);
    const auto position = orvane::user_data::markerItemPosition(normalized);
    if (!position) continue;
    checkFinite(position->latitude, "lat");
    checkFinite(position->longitude, "lng");
    const auto record =
        orvane::user_data::markerFromJson(normalized, orvane::common::gcj02ToWgs84(*position));
    (void)orvane::user_data::markerImportKey(record);
  }
  const orvane::user_data::DocumentView view = orvane::user_data::documentView(decoded);
  if (view.centre) {
    checkFinite(view.centre->latitude, "centre latitude");
    checkFinite(view.centre->longitude, "centre longitude");
  }
  if (view.zoom && !(*view.zoom > 0 && *view.zoom <= 21)) finding("zoom out of range");
  if (view.bearing) checkFinite(*view.bearing, "bearing");
  if (view.tilt) checkFinite(*view.tilt, "tilt");
  return 0;
}
