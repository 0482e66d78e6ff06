#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::user_data {

// The small readers that a shared plan link is read with. Link parameters
// keep their values exactly as they stand in the link: no percent-decoding,
// no trimming.

// A point of a shared link: degrees, WGS-84.
struct LinkPoint {
  double latitude = 0;
  double longitude = 0;

  friend bool operator==(const LinkPoint&, const LinkPoint&) = default;
};

// Parameter name -> raw value text.
using LinkParameters = std::map<std::string, std::string>;

// A link taken apart: scheme, host and path as they stand.
struct SharedLinkParts {
  std::string scheme{};
  std::string host{};
  std::string path{};
};

// True exactly for "https" links to the maker's web host `webHost` (bare or
// with "www." in front; any case) whose path is "/o" or "/o/" (any case). An
// empty web host setting matches nothing.
bool isWebSharedLink(const SharedLinkParts& link, std::string_view webHost);

// "name=value&name=value...": pieces at every "&", name before the first "="
// and value after it (further "=" kept). A piece without "=", or starting
// with it, is skipped; a later name replaces the earlier value.
LinkParameters splitLinkParameters(std::string_view text);

// The value of the first alias, in order, that is present and not blank;
// the value as it stands (untrimmed).
std::optional<std::string> firstNonBlankValue(const LinkParameters& parameters,
                                              const std::vector<std::string>& aliases);

// A point value "lat,lng" or "lat,lng,extra": the point when both numbers
// read and lie within ±90 and ±180, with the third piece as a number (the
// height) when it reads. A value without a comma goes to `fallback` (any
// coordinate form) with no extra number; any other value gives nothing.
std::pair<std::optional<LinkPoint>, std::optional<double>> readPointWithHeight(
    const std::function<std::optional<LinkPoint>(std::string_view)>& fallback, const std::optional<std::string>& value);

}  // namespace orvane::user_data
