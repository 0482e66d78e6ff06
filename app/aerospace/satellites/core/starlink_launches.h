#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/date_time.h"

namespace orvane::aerospace {

// One Starlink launch of the launch list.
struct StarlinkLaunch {
  std::string name;
  std::optional<std::string> launchDesignator;  // trimmed, none when empty
  std::optional<base::DateTime> windowStart;    // UTC: "window_start", else "net"
  friend bool operator==(const StarlinkLaunch&, const StarlinkLaunch&) = default;
};

// One page of the launch list: its Starlink launches in list order and the
// address of the next page (none on the last).
struct LaunchListPage {
  std::vector<StarlinkLaunch> launches;
  std::optional<std::string> next;
};

// Reads one page. A body that is not JSON throws nlohmann::json::parse_error;
// one that is not an object with a "results" list gives an empty last page.
// Items that are not objects, or whose name lacks "Starlink Group", are
// skipped.
LaunchListPage parseLaunchListPage(std::string_view body);

// The first and last instant of the launch window (UTC, "YYYY-MM-DDTHH:MM:SSZ"):
// from the UTC date of `now` plus `daysBack` days at 00:00:00 to six days
// after that date less one millisecond (so 23:59:59).
std::pair<std::string, std::string> launchWindowTexts(const base::DateTime& now, int daysBack);

// The group of a launch name ("6-66" of "Starlink Group 6-66"), or none.
std::optional<std::string> starlinkGroupOf(std::string_view launchName);

// The synthetic id of a train's representative: minus (first number ×
// 100000 + second number) of the group "a-b"; none when the numbers are too
// large for an id.
std::optional<std::int64_t> starlinkTrainId(std::string_view group);

// A designator with its launch number padded to three digits (2024-5 ->
// 2024-005); other texts trimmed and otherwise unchanged.
std::string normalizeLaunchDesignator(std::string_view designator);

// The Starlink statistics page's table: "Starlink Group 6-66" (as written) ->
// its designator, from every "(Starlink Group …) (Launch N, YYYY-NNN)" in
// any letter case; a later line of the same group wins.
std::map<std::string, std::string> parseStarlinkDesignatorTable(std::string_view page);

// Whether a supplemental answer holds no element sets: empty, or the
// service's HTML page, "No SupGP data found" or "Invalid query" text.
bool isEmptySupplementalAnswer(std::string_view trimmedBody);

// The name in upper case ends with `suffix` (" STACK", " SINGLE").
bool nameEndsWith(std::string_view name, std::string_view suffix);

}  // namespace orvane::aerospace
