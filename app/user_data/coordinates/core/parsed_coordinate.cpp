#include "user_data/coordinates/core/parsed_coordinate.h"

#include <cctype>
#include <regex>

#include "common/geo/china_datums.h"
#include "user_data/coordinates/core/coordinate_text_helpers.h"

namespace orvane::user_data {

ParsedCoordinate labelParsedCoordinate(CoordinateDatumPrefix datum, double latitude, double longitude) {
  ParsedCoordinate point;
  point.latitude = latitude;
  point.longitude = longitude;
  switch (datum) {
    case CoordinateDatumPrefix::gcj02:
      point.form = "GCJ-02";
      break;
    case CoordinateDatumPrefix::bd09: {
      const auto gcj = common::bd09ToGcj02LatLng(latitude, longitude);
      point.latitude = gcj.latitude;
      point.longitude = gcj.longitude;
      point.form = "BD-09";
      break;
    }
    case CoordinateDatumPrefix::none:
    case CoordinateDatumPrefix::wgs84:
      break;
  }
  return point;
}

ParsedCoordinate applyTextDatum(CoordinateDatumPrefix datum, double latitude, double longitude) {
  ParsedCoordinate point;
  point.latitude = latitude;
  point.longitude = longitude;
  if (datum != CoordinateDatumPrefix::gcj02 && datum != CoordinateDatumPrefix::bd09) return point;
  common::LatLng gcj{latitude, longitude};
  if (datum == CoordinateDatumPrefix::bd09) gcj = common::bd09ToGcj02LatLng(latitude, longitude);
  // The offset applies only inside mainland China, tested on the typed pair.
  if (common::isInChinaAt(latitude, longitude)) {
    const auto wgs = common::gcj02ToWgs84LatLng(gcj.latitude, gcj.longitude);
    point.latitude = wgs.latitude;
    point.longitude = wgs.longitude;
  } else if (datum == CoordinateDatumPrefix::bd09) {
    point.latitude = gcj.latitude;
    point.longitude = gcj.longitude;
  }
  point.form = datum == CoordinateDatumPrefix::gcj02 ? "GCJ-02" : "BD-09";
  return point;
}

namespace {

constexpr std::string_view kFullWidthColon = "\xEF\xBC\x9A";  // ：

// The length of a plain or full-width colon at the start, 0 when none.
std::size_t colonAt(std::string_view text) {
  if (text.starts_with(':')) return 1;
  if (text.starts_with(kFullWidthColon)) return kFullWidthColon.size();
  return 0;
}

}  // namespace

DatumPrefixMatch readDatumPrefix(std::string_view text) {
  if (text.empty()) return {};
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text.front())));
  const std::string_view rest = text.substr(1);
  const std::size_t colon = colonAt(rest);
  if (letter == 'g') {
    std::cmatch match;
    if (!std::regex_search(text.data(), text.data() + text.size(), match, coordinatePattern(gcjPrefixPattern, true))) {
      return {};
    }
    return {CoordinateDatumPrefix::gcj02, static_cast<std::size_t>(match.length(0))};
  }
  if (colon == 0) return {};
  if (letter == 'w') return {CoordinateDatumPrefix::wgs84, 1 + colon};
  if (letter == 'b') return {CoordinateDatumPrefix::bd09, 1 + colon};
  return {};
}

namespace {

bool isHemisphereLetter(char c) {
  return c == 'N' || c == 'S' || c == 'E' || c == 'W' || c == 'n' || c == 's' || c == 'e' || c == 'w';
}

}  // namespace

std::optional<int> decimalPlacesOf(std::string_view text) {
  if (!text.empty() && isHemisphereLetter(text.front())) {
    text.remove_prefix(1);
  } else if (!text.empty() && isHemisphereLetter(text.back())) {
    text.remove_suffix(1);
  }
  static const std::regex kPlainDecimal(R"(^[+-]?\d+(\.\d+)?$)");
  const std::string plain(text);
  std::smatch match;
  if (!std::regex_match(plain, match, kPlainDecimal)) return std::nullopt;
  return match[1].matched ? int(match[1].length()) - 1 : 0;
}

}  // namespace orvane::user_data
