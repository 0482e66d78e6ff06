#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "aerospace/rockets/core/rocket_launch.h"

namespace orvane::aerospace {

// Lower case, every run of characters other than a-z and 0-9 one space,
// trimmed ("Nova 2-B | Demo" as "nova 2 b demo").
std::string normalizeLaunchWords(std::string_view text);
// Whether the launch name already names the vehicle (an empty normalised
// vehicle, such as "—", never counts).
bool mentionsVehicle(std::string_view name, std::string_view vehicle);

// The launch shows under the location filter: no filter, or its pad location
// equals the filter.
bool matchesLocationFilter(const std::optional<std::string>& filter, const RocketLaunch& launch);
// The distinct pad location names of the launches (launches without one left
// out), in ascending text order.
std::vector<std::string> launchLocationsOf(const std::vector<RocketLaunch>& launches);
// The number of launches per pad location name.
std::map<std::string, int> launchCountsByLocation(const std::vector<RocketLaunch>& launches);
// The rows of the list: in list order, under the filter, the first `limit`.
std::vector<RocketLaunch> shownLaunches(const std::vector<RocketLaunch>& launches,
                                        const std::optional<std::string>& filter, std::size_t limit = 10);

}  // namespace orvane::aerospace
