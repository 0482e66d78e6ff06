/*
 * Picks the next meteor peak and eclipse from data and callbacks passed in, so the rules do not
 * depend on the real table or search.
 */
#include "planning/ephemeris/astro/core/astro_tab_summaries.h"

namespace orvane::planning {

std::optional<MeteorPeak> nextMajorMeteorPeak(
    const base::DateTime& now, const std::vector<MeteorShowerRecord>& showers,
    const std::function<base::DateTime(const MeteorShowerRecord&, int year)>& peakOf) {
  std::optional<MeteorPeak> best;
  const int year = static_cast<int>(now.year());
  for (const MeteorShowerRecord& shower : showers) {
    // Written as a negation so that a NaN rate is skipped too.
    if (!(shower.peakZhr >= kMajorShowerZhr)) continue;
    // Next year is needed near the year's end: on 20 December a 3 January peak is still ahead.
    for (int y : {year, year + 1}) {
      const base::DateTime peak = peakOf(shower, y);
      if (!peak.isAfter(now)) continue;
      if (!best || peak.isBefore(best->peak)) best = MeteorPeak{peak, shower};
    }
  }
  return best;
}

std::string formatMonthSlashDay(const base::DateTime& date) {
  return std::to_string(date.month()) + "/" + std::to_string(date.day());
}

std::optional<NextEclipseEntry> nextEclipseCached(
    const base::DateTime& now, NextEclipseCache& cache,
    const std::function<std::optional<NextEclipseEntry>(std::int64_t dayMilliseconds)>& search) {
  const base::DateTime local = now.toLocal();
  const std::int64_t day = base::DateTime::utc(local.year(), local.month(), local.day()).millisecondsSinceEpoch();
  const std::int64_t nowMs = now.millisecondsSinceEpoch();
  if (cache.dayMilliseconds == day) {
    if (!cache.eclipse) return std::nullopt;
    // Once the cached peak has passed, control falls through and the same day is searched again.
    if (cache.eclipse->peakMilliseconds > nowMs) return cache.eclipse;
  }
  cache.eclipse = search(day);
  // Stored after the search, so one that throws leaves the old entry whole.
  cache.dayMilliseconds = day;
  return cache.eclipse;
}

}  // namespace orvane::planning
