// Fuzzes the marker record readers: marker data comes from the store, other
// editions of the app, shared plans and the backend. Reading fails only with
// the JSON decoder's error or MarkerDataFormatError; the flags and sizes read
// from what decodes never throw, and every size is finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "support/finding.h"
#include "user_data/markers/core/marker_record_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  const std::string text(reinterpret_cast<const char*>(data), size);
  nlohmann::json marker;
  try {
    marker = parseMarkerDataObject(text);
  } catch (const nlohmann::json::parse_error&) {
    return 0;
  } catch (const MarkerDataFormatError&) {
    return 0;
  }
  markerShowInViewfinder(marker);
  markerShowNameInViewfinder(marker);
  markerShowGroundContour(marker);
  const nlohmann::json normalised = normalizeMarkerDisplayFlags(marker);
  if (normalised.contains("showMarker") && normalised.at("showMarker") != true) {
    orvane::fuzz::finding("a false flag was written under its older key");
  }
  for (const char* key : {"width", "height", "bottomHeight"}) {
    if (!marker.contains(key)) continue;
    const auto metres = legacyLengthMetres(marker.at(key));
    if (metres && (!std::isfinite(*metres) || *metres == 0)) orvane::fuzz::finding("a size is not finite or is 0");
  }
  if (marker.contains("shots")) renameShotPictures(marker["shots"], {{"a.jpg", "b.jpg"}, {"c.jpg", ""}});
  return 0;
}
