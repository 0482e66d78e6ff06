/*
 * Holds the rules behind the meteor panel: the order of showers, countdown days, activity bars,
 * accumulation spans and cached radiant directions. A night length limits the list of spans, and a
 * stored span is then checked against that list; an absent value means an unknown night in the
 * first case and all night in the second. Only MeteorRadiantCache keeps data of its own between
 * calls.
 */
#include "planning/meteors/core/meteor_panel_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/duration.h"
#include "base/number_text.h"
#include "planning/meteors/core/active_meteor_showers.h"

namespace orvane::planning {

namespace {

// August 12 becomes 812. Only the order of two keys has a meaning: August 31 and September 1
// differ by 70, not by one day.
int peakKey(const MeteorShowerRecord& shower, int year) {
  const base::DateTime peak = showerPeakInstant(shower, year).toLocal();
  return peak.month() * 100 + peak.day();
}

}  // namespace

int compareByPeakDate(const MeteorShowerRecord& a, const MeteorShowerRecord& b, int year) {
  return peakKey(a, year) - peakKey(b, year);
}

// The result points at the table's own records, so it can be used only as long as the table lives.
std::vector<const MeteorShowerRecord*> showersByPeakDate(int year) {
  std::vector<const MeteorShowerRecord*> showers;
  for (const MeteorShowerRecord& shower : meteorShowerTable()) showers.push_back(&shower);
  std::stable_sort(showers.begin(), showers.end(), [year](const MeteorShowerRecord* a, const MeteorShowerRecord* b) {
    return compareByPeakDate(*a, *b, year) < 0;
  });
  return showers;
}

double moonConditionRateFactor(MoonCondition condition) {
  switch (condition) {
    case MoonCondition::dark: return 1.0;
    case MoonCondition::some: return 0.55;
    case MoonCondition::washed: break;
  }
  return 0.25;
}

int daysUntilPeak(const base::DateTime& reference, const base::DateTime& peak) {
  const base::DateTime local = reference.toLocal();
  const base::DateTime midnight = base::DateTime::local(local.year(), local.month(), local.day());
  // Only the reference is cut to midnight. From August 10 at 22:00 to a peak on August 12 at 14:00
  // the distance is 2 days and 14 hours, giving 2.
  return static_cast<int>(peak.difference(midnight).inSeconds() / 86400);
}

std::string MeteorRadiantCache::keyOf(const MeteorShowerRecord& shower, const base::DateTime& time, double latitude,
                                      double longitude) {
  const base::DateTime local = time.toLocal();
  const base::DateTime minute =
      base::DateTime::local(local.year(), local.month(), local.day(), local.hour(), local.minute());
  // Latitudes 48.137 and 48.142 both read "48.14", so they share one entry, and the direction
  // stays the one computed for whichever came first.
  return shower.code + "|" + base::fixedTextTiesAway(latitude, 2) + "|" + base::fixedTextTiesAway(longitude, 2) + "|" +
         std::to_string(minute.millisecondsSinceEpoch());
}

HorizonDirection MeteorRadiantCache::cachedRadiant(const MeteorShowerRecord& shower, const base::DateTime& time,
                                                   double latitude, double longitude) {
  const std::string key = keyOf(shower, time, latitude, longitude);
  if (const auto found = entries_.find(key); found != entries_.end()) return found->second;
  // The check runs before the insertion, so the map can reach 201 entries before the next miss
  // empties it completely. Directions are returned by value and are not affected by the clearing.
  if (entries_.size() > kLimit) entries_.clear();
  ++computed_;
  return entries_.emplace(key, computeRadiantPosition(shower, time, latitude, longitude)).first->second;
}

int meteorActivityBarCount(double peakZhr) {
  if (peakZhr > 50) return 3;
  if (peakZhr >= 10) return 2;
  return 1;
}

std::optional<double> nightLengthHours(const base::ZonedDateTime& instant, double latitude, double longitude) {
  const std::optional<DarkWindow> night = cachedDarkWindow(instant, latitude, longitude);
  if (!night) return std::nullopt;
  return static_cast<double>(night->end.toUtc().microsecondsSinceEpoch() -
                             night->start.toUtc().microsecondsSinceEpoch()) /
         3.6e9;
}

std::vector<std::optional<double>> meteorAccumulationChoices(std::optional<double> nightHours) {
  std::vector<std::optional<double>> choices;
  for (const double hours : {1.0, 2.0, 4.0, 6.0}) {
    // A night of 6.2 hours sets the bound at 5.95, which leaves 1, 2 and 4 hours on offer.
    if (!nightHours || hours < *nightHours - 0.25) choices.emplace_back(hours);
  }
  choices.emplace_back(std::nullopt);
  return choices;
}

std::optional<double> selectedAccumulationChoice(const std::vector<std::optional<double>>& choices,
                                                 std::optional<double> stored) {
  // The comparison is exact, which works because the spans on offer are whole-number constants.
  if (stored && std::find(choices.begin(), choices.end(), stored) != choices.end()) return stored;
  return std::nullopt;
}

std::string accumulationHoursNumber(double hours) {
  if (hours == std::floor(hours)) return std::to_string(static_cast<long long>(hours));
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", hours);
  return text;
}

}  // namespace orvane::planning
