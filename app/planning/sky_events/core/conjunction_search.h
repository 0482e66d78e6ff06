#pragma once

#include <functional>
#include <vector>

namespace orvane::planning {

// One close approach of two bodies: when (UT days of the astronomy time
// scale) and how close (degrees).
struct CloseApproach {
  double ut;
  double separation;
};

// The close approaches seen in daily samples of a separation: each inner
// sample not farther than both neighbours (ties count) and closer than
// limit + 2° is refined hour by hour over the 47 hours after the previous
// sample, keeping a value only when strictly closer; those ending below
// `limit` are returned in sample order.
std::vector<CloseApproach> closeApproaches(const std::vector<double>& sampleUts,
                                           const std::function<double(double ut)>& separationAt, double limit);

}  // namespace orvane::planning
