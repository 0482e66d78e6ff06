// Fuzzes the marker JSON reader: marker JSON comes from the store, from
// shared plan documents, from imports of other applications and from the
// backend. Reading never fails on an object; what it reads writes back in a
// form that reads and writes again unchanged, and the import helpers never
// fail either.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/json_parse.h"
#include "support/finding.h"
#include "user_data/markers/core/marker_edit_baseline.h"
#include "user_data/markers/core/marker_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  using Json = nlohmann::ordered_json;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Json decoded = orvane::base::parseJsonOrDiscarded<Json>(text);
  if (decoded.is_discarded()) return 0;
  const orvane::common::GeoPoint position{39.9042, 116.4074};
  MarkerRecord record = markerFromJson(decoded, position, "sid");
  // A number that reads as infinite is written as null once; from the second
  // round on the form is fixed.
  const std::string first = markerToJson(record).dump();
  const std::string second = markerToJson(markerFromJson(orvane::base::parseJson<Json>(first), position)).dump();
  const std::string third = markerToJson(markerFromJson(orvane::base::parseJson<Json>(second), position)).dump();
  if (second != third) orvane::fuzz::finding("marker JSON does not settle after a read and write");
  if (record.sid != "sid") orvane::fuzz::finding("the reader lost the sid");
  MarkerEditBaseline baseline;
  captureBaseline(baseline, record);
  if (!baselineMatches(baseline, record, record.title, record.description)) {
    orvane::fuzz::finding("a fresh baseline differs from its record");
  }
  (void)normalizeMarkerJson(decoded);
  (void)markerImportKey(record);
  (void)markerContentKey(record);
  (void)effectivePlacePurpose(record);
  return 0;
}
