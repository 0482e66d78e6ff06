// Fuzzes the reader of a published marker as the backend answers it (with its
// author included): any JSON value is read or refused without an exception,
// and the kept lengths are whole non-negative thousandths.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/markers/online_marker_details.h"
#include "base/json_parse.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json row = orvane::base::parseJsonOrDiscarded(text);
  if (row.is_discarded()) return 0;
  const auto details = orvane::common::readOnlineMarkerDetails(row);
  if (details && (details->widthMillimetres < 0 || details->heightMillimetres < 0 ||
                  details->elevationMillimetres < 0)) {
    orvane::fuzz::finding("a stored length is negative");
  }
  return 0;
}
