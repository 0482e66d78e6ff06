// Fuzzes the reading of typed "latitude, longitude" texts (parseCoordinateEntryText)
// and of every other place form (parseCoordinateText), each grid and code form
// reader on its own, the recovery of short plus codes, the text splitters, and
// the plain pair and its single numbers, the two fields of the coordinate entry (the text cut in two at its middle).
// A point must come back in range; nothing may throw.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/finding.h"
#include "user_data/coordinates/core/coordinate_text.h"
#include "user_data/coordinates/core/coordinate_text_helpers.h"
#include "user_data/coordinates/core/grid_reference_text.h"
#include "user_data/coordinates/core/plus_code_text.h"
#include "user_data/coordinates/core/prefixed_decimal_pair.h"

namespace {

void checkRange(const std::optional<orvane::common::GeoPoint>& point) {
  if (point && (!(std::abs(point->latitude) <= 90) || !(std::abs(point->longitude) <= 180))) {
    orvane::fuzz::finding("a coordinate out of range");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  const std::string text(reinterpret_cast<const char*>(data), size);
  checkRange(parseCoordinateEntryText(text, 10, 20));
  // The one entry point of every form, with and without a reference point.
  for (const auto& parsed : {parseCoordinateText(text), parseCoordinateText(text, 47.4, 8.6)}) {
    if (parsed) checkRange(orvane::common::GeoPoint{parsed->latitude, parsed->longitude});
  }
  for (const auto& parsed : {readUtm(text), readMaidenhead(text), readKCode(text), readPlusCode(text, 47.4, 8.6),
                             readPlusCode(text, 95, 200)}) {
    if (parsed) checkRange(orvane::common::GeoPoint{parsed->latitude, parsed->longitude});
  }
  if (const auto pair = parsePrefixedDecimalPair(text)) checkRange(orvane::common::GeoPoint{pair->latitude, pair->longitude});
  if (const auto component = parseCoordinateComponent(text)) {
    if (component->decimals < 0 || static_cast<std::size_t>(component->decimals) > size ||
        !std::isfinite(component->value)) {
      orvane::fuzz::finding("a coordinate number with impossible decimals or value");
    }
  }
  if (const auto mgrs = readMgrs(text)) checkRange(orvane::common::GeoPoint{mgrs->latitude, mgrs->longitude});
  if (const auto near = recoverPlusCode(text, -89.99, 179.99)) {
    // A recovered point may lie half a cell beyond the date line, never further.
    if (!(std::abs(near->latitude) <= 90) || !(std::abs(near->longitude) <= 200)) {
      orvane::fuzz::finding("a recovered plus code far off the globe");
    }
  }
  for (const auto& split : {splitBeforeLetter(text, coordinatePattern("[NS]")),
                            splitAfterLetter(text, coordinatePattern("[EW]"))}) {
    if (split && split->first.size() + split->second.size() > text.size()) orvane::fuzz::finding("split grew the text");
  }
  const std::string first = text.substr(0, size / 2);
  const std::string second = text.substr(size / 2);
  checkRange(parseCoordinateFields(first, second, {10, 20}));
  return 0;
}
