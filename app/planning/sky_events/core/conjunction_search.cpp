#include "planning/sky_events/core/conjunction_search.h"

namespace orvane::planning {

namespace {

// How far above the limit a daily minimum may lie and still be refined: the
// hourly values can be that much closer than the day's sample.
constexpr double kRefineMargin = 2;
constexpr int kRefineHours = 47;
constexpr double kHourDays = 1.0 / 24;

}  // namespace

std::vector<CloseApproach> closeApproaches(const std::vector<double>& sampleUts,
                                           const std::function<double(double ut)>& separationAt, double limit) {
  std::vector<double> separations;
  separations.reserve(sampleUts.size());
  for (const double ut : sampleUts) separations.push_back(separationAt(ut));
  std::vector<CloseApproach> found;
  for (std::size_t i = 1; i + 1 < separations.size(); ++i) {
    const double here = separations[i];
    if (here > separations[i - 1] || here > separations[i + 1] || here >= limit + kRefineMargin) continue;
    CloseApproach best{sampleUts[i], here};
    for (int hour = 1; hour <= kRefineHours; ++hour) {
      const double ut = sampleUts[i - 1] + hour * kHourDays;
      const double separation = separationAt(ut);
      if (separation < best.separation) best = {ut, separation};
    }
    if (best.separation < limit) found.push_back(best);
  }
  return found;
}

}  // namespace orvane::planning
