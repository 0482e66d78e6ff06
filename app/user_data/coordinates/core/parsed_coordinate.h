#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::user_data {

// A coordinate read from text: degrees WGS-84 unless the form names another
// datum; the decimal places of the latitude and longitude texts when they
// were plain decimal numbers (degree forms only).
struct ParsedCoordinate {
  double latitude = 0;
  double longitude = 0;
  // The recognised form or datum: "UTM", "MGRS", "Maidenhead", "Plus code",
  // "K", "GCJ-02", "BD-09"; none for plain WGS-84 degrees.
  std::optional<std::string> form;
  std::optional<int> latitudeDecimals;
  std::optional<int> longitudeDecimals;

  friend bool operator==(const ParsedCoordinate&, const ParsedCoordinate&) = default;
};

// The datum a coordinate text names with its prefix.
enum class CoordinateDatumPrefix { none = 0, gcj02 = 1, bd09 = 2, wgs84 = 3 };

// The point given the form of its datum: GCJ-02 as it is with "GCJ-02"; BD-09
// converted to GCJ-02 with "BD-09"; any other datum without a form as it is.
ParsedCoordinate labelParsedCoordinate(CoordinateDatumPrefix datum, double latitude, double longitude);

// A datum prefix at the start of a coordinate text and its length in bytes:
// "g:" / "g：" with the blanks after it, or "g" straight before a sign or
// digit (GCJ-02); "w:" / "w：" (WGS-84); "b:" / "b：" (BD-09); any case.
// None (length 0) for anything else.
struct DatumPrefixMatch {
  CoordinateDatumPrefix datum = CoordinateDatumPrefix::none;
  std::size_t length = 0;
};
DatumPrefixMatch readDatumPrefix(std::string_view text);

// A pair in the datum of its prefix as a WGS-84 point with that datum as its form: BD-09 through GCJ-02, GCJ-02 by two fixed-point steps of the
// published offset inside mainland China (unchanged outside it); WGS-84 and
// no prefix unchanged and without a form. No decimal counts.
ParsedCoordinate applyTextDatum(CoordinateDatumPrefix datum, double latitude, double longitude);

// The digits after the point of a plain decimal number text, after removing
// one hemisphere letter (N, S, E, W) at either end; 0 without a point; none
// when the text is not a plain decimal number.
std::optional<int> decimalPlacesOf(std::string_view text);

}  // namespace orvane::user_data
