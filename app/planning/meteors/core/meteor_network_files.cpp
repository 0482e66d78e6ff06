/*
 * Maps a shower code to a fixed range of solar longitudes, builds the network's file paths from
 * that range and judges whether a year's files can be expected yet. The table feeds the lookups,
 * and availability turns a row's start longitude into an instant to compare with the present.
 * Nothing is fetched here; the results are text, times and a yes or no.
 */
#include "planning/meteors/core/meteor_network_files.h"

#include "astronomy/engine/season_search.h"
#include "base/duration.h"
#include "base/number_text.h"
#include "base/zoned_date_time.h"

namespace orvane::planning {

namespace {

// The first year the network publishes files for.
constexpr int kFirstNetworkYear = 2020;

// The row count must match kMeteorNetworkWindowCount: extra rows do not compile, while missing
// ones leave rows with an empty code at the end. Codes are matched exactly and the first match
// wins, so each code belongs here once.
constexpr std::array<MeteorNetworkWindowRow, kMeteorNetworkWindowCount> kWindows{{
    {"QUA", {281, 285}},
    {"LYR", {30, 34}},
    {"ETA", {30, 66}},
    {"CAP", {110, 135}},
    {"SDA", {114, 145}},
    {"PER", {123, 147}},
    {"DRA", {192, 197}},
    {"ORI", {198, 225}},
    {"LEO", {224, 245}},
    {"GEM", {256, 266}},
    {"URS", {269, 272}},
}};

std::string filePrefix(const MeteorNetworkWindow& window, std::string_view code, int year) {
  return "/flux/plots/flux_" + std::string(code) + "_sol=" + base::fixedTextTiesAway(window.start, 2) + "-" +
         base::fixedTextTiesAway(window.end, 2) + "_year_" + std::to_string(year);
}

}  // namespace

const std::array<MeteorNetworkWindowRow, kMeteorNetworkWindowCount>& meteorNetworkWindows() { return kWindows; }

std::optional<MeteorNetworkWindow> meteorNetworkWindowForCode(std::string_view code) {
  for (const MeteorNetworkWindowRow& row : kWindows) {
    if (row.code == code) return row.window;
  }
  return std::nullopt;
}

std::optional<MeteorNetworkWindow> meteorNetworkWindow(const MeteorShowerRecord& shower) {
  return meteorNetworkWindowForCode(shower.code);
}

std::string meteorNetworkTallyAddress(const MeteorNetworkWindow& window, std::string_view code, int year) {
  return filePrefix(window, code, year) + "_camera_tally.txt";
}

std::string meteorNetworkPlotAddress(const MeteorNetworkWindow& window, std::string_view code, int year,
                                     bool showFull) {
  return filePrefix(window, code, year) + (showFull ? "_full" : "") + ".png";
}

base::DateTime meteorNetworkWindowStart(const MeteorNetworkWindow& window, int year) {
  const base::ZonedDateTime arrival = astro::sunLongitudeDate(year, window.start);
  // Only the instant is kept from the search result; it is expressed anew in device-local time.
  return base::DateTime::fromMicrosecondsSinceEpoch(arrival.microsecondsSinceEpoch(), false);
}

bool meteorNetworkAvailable(const MeteorShowerRecord& shower, int year, const base::DateTime& now) {
  const std::optional<MeteorNetworkWindow> window = meteorNetworkWindow(shower);
  if (!window || year < kFirstNetworkYear) return false;
  const std::int64_t currentYear = now.toLocal().year();
  if (year > currentYear) return false;
  // Past years need no Sun search; only the current year goes on to the comparison below, which
  // uses epoch values and so does not depend on time zones.
  if (year < currentYear) return true;
  const base::DateTime opens = meteorNetworkWindowStart(*window, year).add(base::Duration::days(-1));
  return now.microsecondsSinceEpoch() >= opens.microsecondsSinceEpoch();
}

}  // namespace orvane::planning
