/*
 * Reads Starlink launches out of a JSON launch list and derives the values that tie them to other
 * data: the group number, a numeric train id and a padded launch designator. It also builds the
 * time window texts, reads a table of designators from page text, and recognises answers that hold
 * no orbital data. The functions are independent and share no changing state. Input of an
 * unexpected form mostly yields an empty or absent result, or comes back unchanged.
 */
#include "aerospace/satellites/core/starlink_launches.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <regex>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"

namespace orvane::aerospace {

namespace {

std::string trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n\f\v") - first + 1));
}

// The member as trimmed text, none when missing, not a text or empty.
std::optional<std::string> trimmedText(const nlohmann::json& item, const char* key) {
  const auto it = item.find(key);
  if (it == item.end() || !it->is_string()) return std::nullopt;
  std::string text = trim(it->get<std::string>());
  if (text.empty()) return std::nullopt;
  return text;
}

std::string utcText(const base::DateTime& time) {
  // The Z in the format is a literal, so the time must be in UTC before its fields are read.
  const base::DateTime t = time.toUtc();
  char text[32];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02dZ", static_cast<long long>(t.year()), t.month(),
                t.day(), t.hour(), t.minute(), t.second());
  return text;
}

}  // namespace

LaunchListPage parseLaunchListPage(std::string_view body) {
  const nlohmann::json page = base::parseJson(body);
  LaunchListPage result;
  if (!page.is_object()) return result;
  const auto results = page.find("results");
  if (results == page.end() || !results->is_array()) return result;
  for (const nlohmann::json& item : *results) {
    if (!item.is_object()) continue;
    const auto name = item.find("name");
    std::string launchName = name != item.end() && name->is_string() ? name->get<std::string>() : "";
    // The match is case-sensitive and needs no group number, so a kept launch may still give none
    // in starlinkGroupOf.
    if (launchName.find("Starlink Group") == std::string::npos) continue;
    StarlinkLaunch launch{.name = std::move(launchName), .launchDesignator = trimmedText(item, "launch_designator")};
    std::optional<std::string> start = trimmedText(item, "window_start");
    // "net" is used only when "window_start" is missing or blank. A start that is present but
    // cannot be parsed leaves windowStart unset, and the launch is kept.
    if (!start) start = trimmedText(item, "net");
    if (start) {
      if (std::optional<base::DateTime> at = base::DateTime::tryParse(*start)) launch.windowStart = at->toUtc();
    }
    result.launches.push_back(std::move(launch));
  }
  if (const std::optional<std::string> next = trimmedText(page, "next")) result.next = next;
  return result;
}

std::pair<std::string, std::string> launchWindowTexts(const base::DateTime& now, int daysBack) {
  const base::DateTime t = now.toUtc();
  const base::DateTime today = base::DateTime::utc(t.year(), t.month(), t.day());
  // daysBack is added, so a negative value reaches into the past. On 10 March with -3, the window
  // runs from 7 March 00:00:00 to 15 March 23:59:59.
  const base::DateTime start = today.add(base::Duration::days(daysBack));
  const base::DateTime end = today.add(base::Duration::days(6)).subtract(base::Duration::milliseconds(1));
  return {utcText(start), utcText(end)};
}

std::optional<std::string> starlinkGroupOf(std::string_view launchName) {
  // Compiled once, on the first call. "Starlink Group 6-14" gives "6-14".
  static const std::regex pattern(R"(Starlink Group\s+(\d+-\d+))");
  std::match_results<std::string_view::const_iterator> match;
  if (!std::regex_search(launchName.begin(), launchName.end(), match, pattern)) return std::nullopt;
  return match[1].str();
}

std::optional<std::int64_t> starlinkTrainId(std::string_view group) {
  const auto dash = group.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  std::int64_t first = 0;
  std::int64_t second = 0;
  const auto read = [](std::string_view digits, std::int64_t& value) {
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must fill its whole part, so "6-" and "6-14a" are refused.
    return error == std::errc() && end == digits.data() + digits.size();
  };
  // Groups are written with a handful of digits; the bound keeps the id in range.
  constexpr std::int64_t kLargest = 1'000'000'000'000LL;
  if (!read(group.substr(0, dash), first) || !read(group.substr(dash + 1), second) || first >= kLargest ||
      second >= kLargest) {
    return std::nullopt;
  }
  // "6-14" gives -(600000 + 14) = -600014. The sign keeps ids of ordinary groups apart from
  // positive catalogue numbers, and ids stay distinct while the second number is below 100000.
  // With both parts under kLargest, the product stays near 10^17, well within 64 bits.
  return -(first * 100000 + second);
}

std::string normalizeLaunchDesignator(std::string_view designator) {
  const std::string text = trim(designator);
  static const std::regex pattern(R"(^(\d{4})-(\d{1,3})$)");
  std::smatch match;
  if (!std::regex_match(text, match, pattern)) return text;
  std::string number = match[2].str();
  // The pattern allows one to three digits, so the unsigned subtraction cannot wrap: "2024-7"
  // becomes "2024-007". Text of another form was already returned, trimmed only.
  number.insert(0, 3 - number.size(), '0');
  return match[1].str() + "-" + number;
}

std::map<std::string, std::string> parseStarlinkDesignatorTable(std::string_view page) {
  static const std::regex pattern(R"((Starlink Group [\d-]+) \(Launch \d+, (\d{4}-\d+)\))", std::regex::icase);
  std::map<std::string, std::string> table;
  for (auto it = std::regex_iterator<std::string_view::const_iterator>(page.begin(), page.end(), pattern);
       it != std::regex_iterator<std::string_view::const_iterator>(); ++it) {
    // "Starlink Group 6-14 (Launch 12, 2024-31)" maps "Starlink Group 6-14" to "2024-31". The key
    // keeps the page's letter case, the designator is not padded here, and a later entry for the
    // same name replaces the earlier one.
    table[(*it)[1].str()] = (*it)[2].str();
  }
  return table;
}

bool isEmptySupplementalAnswer(std::string_view trimmedBody) {
  // The prefixes are compared from the first character and with case, so leading whitespace must
  // already be gone.
  return trimmedBody.empty() || trimmedBody.starts_with("<!DOCTYPE") || trimmedBody.starts_with("No SupGP data found") ||
         trimmedBody.starts_with("Invalid query");
}

bool nameEndsWith(std::string_view name, std::string_view suffix) {
  std::string upper(name);
  // Only the name is converted, so the suffix must be given in upper case. Taking unsigned char
  // matters because toupper is undefined for negative values other than EOF.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return upper.ends_with(suffix);
}

}  // namespace orvane::aerospace
