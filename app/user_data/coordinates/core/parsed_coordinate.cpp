#include "user_data/coordinates/core/parsed_coordinate.h"

#include <regex>

#include "common/geo/china_datums.h"

namespace orvane::user_data {

ParsedCoordinate labelParsedCoordinate(CoordinateDatumPrefix datum, double latitude, double longitude) {
  ParsedCoordinate point;
  point.latitude = latitude;
  point.longitude = longitude;
  switch (datum) {
    case CoordinateDatumPrefix::gcj02:
      point.label = "GCJ-02";
      break;
    case CoordinateDatumPrefix::bd09: {
      const auto gcj = common::bd09ToGcj02LatLng(latitude, longitude);
      point.latitude = gcj.latitude;
      point.longitude = gcj.longitude;
      point.label = "BD-09";
      break;
    }
    case CoordinateDatumPrefix::none:
    case CoordinateDatumPrefix::wgs84:
      break;
  }
  return point;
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
