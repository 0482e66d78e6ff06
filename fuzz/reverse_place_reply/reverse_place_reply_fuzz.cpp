// Fuzzes the reading of reverse-geocoding answers and of the stored place
// names ("regions_v2"). Name selection never throws and never answers an
// empty name or a score outside 0..2, nor a name with score 0; the stored
// list fails only with std::invalid_argument and keeps keys on four decimals.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "base/json_parse.h"
#include "home/search/core/place_point_key.h"
#include "home/search/core/reverse_place_name.h"
#include "support/finding.h"

using orvane::fuzz::finding;
using namespace orvane::home;

namespace {

bool onFourDecimals(double value) { return !std::isfinite(value) || std::floor(value * 10000.0) / 10000.0 == value; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  nlohmann::json value;
  try {
    value = orvane::base::parseJson(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  }
  try {
    const ReverseNameResult result = placeNameFromReverseResult(value);
    if (result.score < 0 || result.score > 2) finding("a score outside 0..2");
    if (result.name && result.name->empty()) finding("an empty name");
    if (result.name.has_value() != (result.score > 0)) finding("a name and its score disagree");
  } catch (const std::exception& error) {
    finding(std::string("name selection threw: ") + error.what());
  }
  try {
    const PlaceNameTable table = PlaceNameTable::fromJson(value);
    for (const auto& [key, name] : table.entries()) {
      if (!onFourDecimals(key.latitude) || !onFourDecimals(key.longitude)) finding("a key keeps more than four decimals");
    }
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
