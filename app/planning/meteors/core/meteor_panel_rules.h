#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "planning/meteors/core/meteor_rate_model.h"
#include "planning/meteors/core/meteor_shower.h"

namespace orvane::planning {

// Orders showers by the month and day of their peak in `year` (device-local
// calendar): negative when a comes first, 0 for the same day.
int compareByPeakDate(const MeteorShowerRecord& a, const MeteorShowerRecord& b, int year);

// The built-in showers in the order of their peak dates in `year`; showers
// peaking on the same day keep the table's order.
std::vector<const MeteorShowerRecord*> showersByPeakDate(int year);

// The share of the peak rate the Moon leaves: 1 dark, 0.55 some, 0.25 washed.
double moonConditionRateFactor(MoonCondition condition);

// Whole days from the reference's local midnight to the peak, truncated
// toward zero (0: today, positive: ahead, negative: past).
int daysUntilPeak(const base::DateTime& reference, const base::DateTime& peak);

// The bars of the selected shower's activity mark: 3 above a peak ZHR of 50,
// 2 from 10, else 1.
int meteorActivityBarCount(double peakZhr);

// The night's length in hours (the Sun below −12°) for the night that the
// instant's clock day belongs to; none without such a night.
std::optional<double> nightLengthHours(const base::ZonedDateTime& instant, double latitude, double longitude);

// The accumulation spans on offer: 1, 2, 4 and 6 hours, each only while it is
// shorter than the night less a quarter hour (all when the night is not
// known), then all night (none).
std::vector<std::optional<double>> meteorAccumulationChoices(std::optional<double> nightHours);
// The stored span when it is on offer, else all night (none).
std::optional<double> selectedAccumulationChoice(const std::vector<std::optional<double>>& choices,
                                                 std::optional<double> stored);
// Hours as a span reads: whole when whole, else with one decimal ("4", "4.1").
std::string accumulationHoursNumber(double hours);

// The radiant directions of the panel's rows, by shower, place (2 decimals)
// and minute; emptied when it holds more than 200 entries.
class MeteorRadiantCache {
 public:
  static constexpr std::size_t kLimit = 200;

  HorizonDirection cachedRadiant(const MeteorShowerRecord& shower, const base::DateTime& time, double latitude,
                                 double longitude);
  std::size_t size() const { return entries_.size(); }
  // How many directions were computed (not found in the cache).
  std::size_t computed() const { return computed_; }

  // "PER|48.14|11.58|<epoch ms of the whole minute>"
  static std::string keyOf(const MeteorShowerRecord& shower, const base::DateTime& time, double latitude,
                           double longitude);

 private:
  std::map<std::string, HorizonDirection> entries_;
  std::size_t computed_ = 0;
};

}  // namespace orvane::planning
