#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::user_data {

// A coordinate read from text: degrees WGS-84 unless the label names another
// datum; the decimal places of the latitude and longitude texts when they
// were plain decimal numbers.
struct ParsedCoordinate {
  double latitude = 0;
  double longitude = 0;
  std::string label;  // "GCJ-02", "BD-09", another notation's name, or empty
  std::optional<int> latitudeDecimals;
  std::optional<int> longitudeDecimals;

  friend bool operator==(const ParsedCoordinate&, const ParsedCoordinate&) = default;
};

// The datum a coordinate text names with its prefix.
enum class CoordinateDatumPrefix { none = 0, gcj02 = 1, bd09 = 2, wgs84 = 3 };

// The point labelled for its datum: GCJ-02 as it is with "GCJ-02"; BD-09
// converted to GCJ-02 with "BD-09"; any other datum unlabelled as it is.
ParsedCoordinate labelParsedCoordinate(CoordinateDatumPrefix datum, double latitude, double longitude);

// The digits after the point of a plain decimal number text, after removing
// one hemisphere letter (N, S, E, W) at either end; 0 without a point; none
// when the text is not a plain decimal number.
std::optional<int> decimalPlacesOf(std::string_view text);

}  // namespace orvane::user_data
