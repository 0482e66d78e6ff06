/*
 * Sorts comets into the two sections of the list, bright now and upcoming. For one limit the two
 * tests exclude each other, so a comet stands in one section at most. parseCometList keeps entries
 * by the same tests, so a change here also changes what is read from the service.
 */
#include "planning/comets_meteors/core/comet_list_filters.h"

#include <algorithm>

namespace orvane::planning {

bool isCometBrightNow(const CometEntry& comet, double magnitudeLimit) {
  return comet.currentMagnitude && *comet.currentMagnitude < magnitudeLimit;
}

bool isUpcomingBrightComet(const CometEntry& comet, const base::DateTime& now, double magnitudeLimit) {
  if (isCometBrightNow(comet, magnitudeLimit)) return false;
  if (!comet.peakMagnitude || !(*comet.peakMagnitude < magnitudeLimit) || !comet.peakDate) return false;
  // The truncation widens both ends: a peak 23 hours ago gives 0 and still counts, one 25 hours
  // ago gives -1 and does not, and 550 days and 23 hours ahead is still within the range.
  const std::int64_t days = comet.peakDate->difference(now).inDays();
  return days >= 0 && days <= 550;
}

std::vector<CometEntry> brightNowComets(const std::vector<CometEntry>& comets, double magnitudeLimit) {
  std::vector<CometEntry> out;
  std::copy_if(comets.begin(), comets.end(), std::back_inserter(out),
               [&](const CometEntry& comet) { return isCometBrightNow(comet, magnitudeLimit); });
  // Stable, so comets of equal magnitude keep the order of the input list.
  std::stable_sort(out.begin(), out.end(), [](const CometEntry& a, const CometEntry& b) {
    return a.currentMagnitude.value_or(99) < b.currentMagnitude.value_or(99);
  });
  return out;
}

std::vector<CometEntry> upcomingComets(const std::vector<CometEntry>& comets, double magnitudeLimit,
                                       const base::DateTime& now) {
  std::vector<CometEntry> out;
  std::copy_if(comets.begin(), comets.end(), std::back_inserter(out),
               [&](const CometEntry& comet) { return isUpcomingBrightComet(comet, now, magnitudeLimit); });
  const base::DateTime farFuture = base::DateTime::utc(9999);
  std::stable_sort(out.begin(), out.end(), [&](const CometEntry& a, const CometEntry& b) {
    return a.peakDate.value_or(farFuture) < b.peakDate.value_or(farFuture);
  });
  return out;
}

}  // namespace orvane::planning
