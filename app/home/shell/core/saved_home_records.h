#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace orvane::home {

// The key of a region name: the first and last numbers of its range, each
// rounded down to four decimals (the greatest k / 10^4 not above it; a key's
// numbers give the same key again). Numbers beyond about 9 * 10^11 are kept.
using RegionNameKey = std::pair<double, double>;
RegionNameKey regionNameKey(double first, double last);

// Reads the stored region names table ("regions_v2"): a JSON list of objects
// with "first" and "last" (numbers) and "region" (text). Entries lacking one
// of the three are skipped. Throws std::invalid_argument naming what was wrong
// when the text is not a JSON list.
std::map<RegionNameKey, std::string> decodeRegionNames(std::string_view text);

// The hosts of the stored blocked-hosts object ("geo_blocked_hosts": host to
// milliseconds since the epoch) to add to the table: entries whose time is an
// integer less than 30 days before `nowMs`, leaving out the hosts already in
// `known`. Text that is empty or not a JSON object gives nothing.
std::map<std::string, std::int64_t> freshGeoBlockedHosts(std::string_view text, std::int64_t nowMs,
                                                         const std::set<std::string>& known);

}  // namespace orvane::home
