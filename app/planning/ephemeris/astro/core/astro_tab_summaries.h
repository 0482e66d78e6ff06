#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "astronomy/engine/eclipse_labels.h"
#include "base/date_time.h"
#include "planning/meteors/core/meteor_shower.h"

namespace orvane::planning {

// Showers at or above this ZHR take part in the meteor tile.
inline constexpr double kMajorShowerZhr = 50;

// The next peak of a major shower strictly after `now`, in table order for
// the year of now and the next; an equal later peak does not replace the
// earlier. `peakOf` gives a shower's peak in a year.
struct MeteorPeak {
  base::DateTime peak;
  MeteorShowerRecord shower;
};
std::optional<MeteorPeak> nextMajorMeteorPeak(
    const base::DateTime& now, const std::vector<MeteorShowerRecord>& showers,
    const std::function<base::DateTime(const MeteorShowerRecord&, int year)>& peakOf);

// "3/3": the month and day without leading zeros.
std::string formatMonthSlashDay(const base::DateTime& date);

// An eclipse of the next-eclipse tile.
using astro::EclipseFamily;
struct NextEclipseEntry {
  EclipseFamily family = EclipseFamily::lunar;
  std::string kind;                // "total", "partial", ...
  std::int64_t peakMilliseconds = 0;  // since the epoch
  double magnitude = 0;

  friend bool operator==(const NextEclipseEntry&, const NextEclipseEntry&) = default;
};

// The day the next eclipse was computed for (00:00 UTC of a local date, in
// milliseconds since the epoch) and its answer.
struct NextEclipseCache {
  std::optional<std::int64_t> dayMilliseconds;
  std::optional<NextEclipseEntry> eclipse;
};

// The first eclipse with a peak after `now`: the cached one for today while
// its peak lies ahead (a cached none too); else `search` (the first eclipse
// after now within ten years from the day) decides and is cached.
std::optional<NextEclipseEntry> nextEclipseCached(
    const base::DateTime& now, NextEclipseCache& cache,
    const std::function<std::optional<NextEclipseEntry>(std::int64_t dayMilliseconds)>& search);

}  // namespace orvane::planning
