#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::aerospace {

// The light of the sky at a pass's peak, in filter order.
enum class PassTimeOfDay { daytime, twilight, nighttime };

inline constexpr PassTimeOfDay kPassTimesOfDay[] = {PassTimeOfDay::daytime, PassTimeOfDay::twilight,
                                                    PassTimeOfDay::nighttime};

// The member's stored name: "daytime", "twilight", "nighttime".
std::string_view passTimeOfDayName(PassTimeOfDay timeOfDay);

// The light for a Sun altitude (degrees): daytime at 0 or more, twilight
// above -18, else (and for NaN) nighttime.
PassTimeOfDay passTimeOfDayOf(double sunAltitudeDeg);

// All three categories.
std::set<PassTimeOfDay> allPassTimesOfDay();

// The stored time-of-day filter: the categories whose names are listed,
// unless the list is absent, empty or names none: then all three.
std::set<PassTimeOfDay> parsePassTimeOfDayFilter(const std::optional<std::vector<std::string>>& stored);

// The stored names of a set, in member order.
std::vector<std::string> passTimeOfDayNames(const std::set<PassTimeOfDay>& timesOfDay);

}  // namespace orvane::aerospace
