/*
 * Turns loose rise and set times into passes and picks the one to show. pairRisesWithSets returns
 * passes in rise order, and both choosers rely on that order, since their scans take the first or
 * last match as the earliest or latest.
 */
#include "home/date_time/day_events/core/rise_set_passes.h"

#include <algorithm>

namespace orvane::home {

std::vector<RiseSetPass> pairRisesWithSets(std::vector<base::DateTime> rises, std::vector<base::DateTime> sets) {
  std::sort(rises.begin(), rises.end());
  std::sort(sets.begin(), sets.end());
  std::vector<RiseSetPass> passes;
  for (const base::DateTime& rise : rises) {
    // upper_bound skips a set equal to the rise, so a pass never has zero length. Rises at hours 6
    // and 30 with sets at 5 and 18 give one pass, 6 to 18.
    auto set = std::upper_bound(sets.begin(), sets.end(), rise);
    if (set != sets.end()) passes.push_back({rise, *set});
  }
  return passes;
}

bool sameCalendarDay(const base::DateTime& a, const base::DateTime& b) {
  return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

std::optional<RiseSetPass> chooseMoonPass(const std::vector<RiseSetPass>& passes, const base::DateTime& now,
                                          bool moonUp) {
  if (passes.empty()) return std::nullopt;
  if (moonUp) {
    for (const RiseSetPass& pass : passes) {
      if (pass.rise <= now && pass.set >= now) return pass;
    }
    std::optional<RiseSetPass> lastRisen;
    for (const RiseSetPass& pass : passes) {
      if (pass.rise <= now) lastRisen = pass;
    }
    // The front pass is the answer when the Moon counts as up but every rise still lies ahead.
    return lastRisen ? lastRisen : passes.front();
  }
  const base::DateTime dayStart = base::DateTime::local(now.year(), now.month(), now.day());
  const base::DateTime dayEnd = base::DateTime::local(now.year(), now.month(), now.day() + 1);
  std::optional<RiseSetPass> risingToday;
  std::optional<RiseSetPass> settingToday;
  std::optional<RiseSetPass> nextRising;
  std::optional<RiseSetPass> lastSet;
  for (const RiseSetPass& pass : passes) {
    // Later matches overwrite earlier ones here, while nextRising keeps its first match through
    // its own guard.
    if (pass.rise >= dayStart && pass.rise < dayEnd) risingToday = pass;
    if (pass.set >= dayStart && pass.set < dayEnd) settingToday = pass;
    if (!nextRising && pass.rise > now) nextRising = pass;
    if (pass.set <= now) lastSet = pass;
  }
  if (risingToday) return risingToday;
  if (settingToday) return settingToday;
  if (nextRising) return nextRising;
  if (lastSet) return lastSet;
  return passes.back();
}

std::optional<RiseSetPass> chooseCorePass(const std::vector<RiseSetPass>& passes, const base::DateTime& date,
                                          bool coreUp) {
  if (coreUp) {
    for (const RiseSetPass& pass : passes) {
      if (pass.rise <= date && pass.set >= date) return pass;
    }
  }
  // Also reached with the centre up when no pass holds the date, so the rules for a centre below
  // the horizon then apply.
  for (const RiseSetPass& pass : passes) {
    if (sameCalendarDay(pass.rise, date)) return pass;
  }
  for (const RiseSetPass& pass : passes) {
    if (sameCalendarDay(pass.set, date)) return pass;
  }
  for (const RiseSetPass& pass : passes) {
    if (pass.rise > date) return pass;
  }
  return std::nullopt;
}

}  // namespace orvane::home
