#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::common {

// One line of plain text from an HTML fragment: tags removed, "&nbsp;" and
// "&amp;" decoded (no other entity), every run of white space made one blank.
// Leading and trailing blanks are left to the caller.
std::string htmlToPlainText(std::string_view html);

// The trimmed text as a finite decimal number; none for no text, a text that
// is no number, an infinity or NaN.
std::optional<double> parseFiniteNumber(const std::optional<std::string_view>& value);

// Degrees brought into [0, 360); none stays none.
std::optional<double> normalizedAngleOrNone(const std::optional<double>& degrees);

// Exactly `count` numbers of a comma list: part i read with parseFiniteNumber,
// none where the part is missing or no number (all none without a text).
std::vector<std::optional<double>> parseNumberList(const std::optional<std::string_view>& text, std::size_t count);

// A marker height written in millimetres, optionally after a "+": the value in
// metres, and true when there was no "+" (an absolute height). None for no
// text, a blank text or no finite number.
struct SignedMarkerValue {
  double value = 0;
  bool absolute = true;
  bool operator==(const SignedMarkerValue&) const = default;
};
std::optional<SignedMarkerValue> parseSignedMarkerValue(const std::optional<std::string_view>& text);

// Link parameters by name, values decoded.
using LinkParameterTable = std::map<std::string, std::string, std::less<>>;

// The value of the first named parameter whose trimmed value is not blank
// (returned as written), or none.
std::optional<std::string> linkParameter(const LinkParameterTable& parameters, std::initializer_list<std::string_view> names);

struct LinkLatLng {
  double latitude = 0;
  double longitude = 0;
  bool operator==(const LinkLatLng&) const = default;
};
// "lat" with the first of "lon", "lng", "long" that is not blank; none unless
// both are numbers with |latitude| <= 90 and |longitude| <= 180.
std::optional<LinkLatLng> parseLinkLatLng(const LinkParameterTable& parameters);

// Whether a synced setting's remote stamp replaces the local one: a remote
// number at least the local stamp; without a remote number, only a local
// stamp that was never set (0).
bool remoteStampIsNewer(std::int64_t localStamp, const std::optional<double>& remoteNumber);

}  // namespace orvane::common
