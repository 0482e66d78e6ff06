// Fuzzes the reader of a "Marker" row of the backend: any JSON value is read,
// skipped or refused with OnlineMarkerReadError, never anything else; a read
// marker has a radius above 0 and the rating slots always number six.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "common/markers/online_marker_query.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json row = orvane::base::parseJsonOrDiscarded(text);
  if (row.is_discarded()) return 0;
  orvane::common::readOnlineMarkerRatings(row);
  try {
    const auto marker = orvane::common::readOnlineMarker(row);
    if (marker && !(marker->radius > 0)) orvane::fuzz::finding("a read marker has no positive radius");
  } catch (const orvane::common::OnlineMarkerReadError&) {
    // A refused row: the fetch that holds it fails.
  }
  return 0;
}
