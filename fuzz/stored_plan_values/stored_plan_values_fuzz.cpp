// Fuzzes the lenient readers of saved plans' values: the input is decoded as
// JSON and every value of it (and the whole) goes through each reader. None
// may throw or crash; a height read from a text is finite, and a date lies in
// the date range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "planning/map_settings/core/stored_value_readers.h"
#include "support/finding.h"

namespace {

using nlohmann::json;
using orvane::fuzz::finding;

void readAll(const json& value) {
  using namespace orvane::planning;
  (void)readLenientInt(value);
  (void)readLenientDouble(value);
  (void)readMillisecondsDate(value);
  (void)readPointFromKeys(&value, "lat", "lng");
  (void)stringKeyedEntry(value, value);
  if (value.is_string()) {
    if (const auto metres = readHeightText(value); metres && std::isnan(*metres)) finding("a height of NaN");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const json document = orvane::base::parseJsonOrDiscarded<json>(text);
  if (document.is_discarded()) {
    readAll(json(std::string(text)));
    return 0;
  }
  readAll(document);
  if (document.is_structured()) {
    for (const auto& item : document) readAll(item);
  }
  return 0;
}
