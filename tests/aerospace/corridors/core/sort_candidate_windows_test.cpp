#include "aerospace/corridors/core/sort_candidate_windows.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

CorridorTransitWindow window(int index, int startMinute, double peak) {
  CorridorTransitWindow w;
  w.corridorIndex = index;
  w.start = base::ZonedDateTime::fromMillisecondsSinceEpoch(startMinute * 60'000LL, 3600);
  w.end = base::ZonedDateTime::fromMillisecondsSinceEpoch((startMinute + 5) * 60'000LL, 3600);
  w.peakRate = peak;
  return w;
}

std::vector<int> indexes(const std::vector<CorridorTransitWindow>& windows) {
  std::vector<int> out;
  for (const auto& w : windows) out.push_back(w.corridorIndex);
  return out;
}

TEST(SortCandidateWindows, OrdersByTimeOrByTrafficWithBothTieBreaks) {
  // Indexes name the windows; 2 and 5 start together, 3 and 4 share traffic
  // and start, 1 and 6 share traffic.
  const std::vector<CorridorTransitWindow> computed{window(4, 30, 2.0), window(1, 10, 3.0), window(5, 20, 4.0),
                                                    window(3, 30, 2.0), window(2, 20, 1.0), window(6, 40, 3.0)};
  EXPECT_EQ(indexes(sortCandidateWindows(computed, true)), (std::vector<int>{1, 5, 2, 3, 4, 6}));
  EXPECT_EQ(indexes(sortCandidateWindows(computed, false)), (std::vector<int>{5, 1, 6, 3, 4, 2}));
  // The computed list is left as it was.
  EXPECT_EQ(indexes(computed), (std::vector<int>{4, 1, 5, 3, 2, 6}));
}

}  // namespace
}  // namespace orvane::aerospace
