/*
 * Searches a date range for the nights whose sky stands at a wanted sidereal time. The query map
 * is read and checked first, then the range is walked one local date at a time, with the astronomy
 * engine giving at most one row per date, and the rows are turned back into maps. Day boundaries
 * follow the supplied zone.
 */
#include "planning/milky_way/core/milky_way_seeker_search.h"

#include <cmath>

#include "base/calendar_date.h"
#include "base/civil_calendar.h"
#include "base/zoned_date_time.h"

namespace orvane::planning {

namespace {

constexpr double kHighestLatitude = 85.0;

base::CalendarDate localDateOf(std::int64_t epochMs, const base::IanaZone& zone) {
  const std::int32_t offset = zone.offsetSecondsAt(epochMs * 1000);
  const base::ZonedDateTime local = base::ZonedDateTime::fromMillisecondsSinceEpoch(epochMs, offset);
  return {local.year(), local.month(), local.day()};
}

}  // namespace

std::vector<astro::MilkyWayCompositionRow> computeSeekerRows(const MilkyWaySeekerQuery& query,
                                                             const base::IanaZone& localZone) {
  std::vector<astro::MilkyWayCompositionRow> rows;
  // Written as a negation so that a NaN latitude also returns no rows; exactly 85 north or south
  // is still searched.
  if (!(std::abs(query.latitude) <= kHighestLatitude)) return rows;
  const astro::Observer observer{query.latitude, query.longitude, 0.0};
  // Stepping by calendar date rather than by 24 hours visits 23- and 25-hour days once each. The
  // search begins at the start date's midnight, so a row can fall before query.start.
  for (base::CalendarDate date = localDateOf(query.start, localZone);; date = date.addDays(1)) {
    // Midnight by the zone's rules: a day whose midnight a clock change skips
    // begins where its clocks start again.
    const std::int64_t midnightMicros = localZone.utcFromWallClock({date.year, date.month, date.day});
    // Only a midnight after the end stops the loop; one equal to it still gets its day.
    if (base::floorDivide<std::int64_t>(midnightMicros, 1000) > query.end) break;
    const std::optional<astro::MilkyWayCompositionRow> row =
        astro::milkyWayCompositionRowAfter(observer, base::floorDivide<std::int64_t>(midnightMicros, 1000),
                                           query.longitude, query.targetSiderealTime, query.sunAltitudeLimit);
    if (row) rows.push_back(*row);
  }
  return rows;
}

nlohmann::ordered_json runMilkyWaySeekerSearch(const nlohmann::json& queryMap, const base::IanaZone& localZone) {
  // Created as an array so that a search without results yields an empty list, not null.
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const astro::MilkyWayCompositionRow& row : computeSeekerRows(readSeekerQuery(queryMap), localZone)) {
    rows.push_back(seekerRowToMap(row));
  }
  return rows;
}

}  // namespace orvane::planning
