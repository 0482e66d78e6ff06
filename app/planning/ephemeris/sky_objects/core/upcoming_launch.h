#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::planning::ephemeris {

// A launch of the upcoming-launch list as the sky-objects tab reads it.
struct UpcomingLaunch {
  std::string name;
  std::string pad;
  std::string location;
  std::int64_t timeMs = 0;  // milliseconds since the epoch

  friend bool operator==(const UpcomingLaunch&, const UpcomingLaunch&) = default;
};

// The launch list with when it was fetched (milliseconds since the epoch,
// UTC; none when not known).
struct UpcomingLaunches {
  std::vector<UpcomingLaunch> launches;
  std::optional<std::int64_t> fetchedAtMs{};
};

// The first launch of the list, in list order, later than now and, with a
// location filter, from that location.
std::optional<UpcomingLaunch> pickNextLaunch(const std::vector<UpcomingLaunch>& launches, std::int64_t nowMs,
                                             const std::optional<std::string>& locationFilter);

}  // namespace orvane::planning::ephemeris
