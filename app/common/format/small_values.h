#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "base/duration.h"

class QObject;

namespace orvane::common::inline format {

// Great-circle distance in km between two points (degrees), on a sphere of
// 12742 km mean diameter.
double haversineKm(double latitude1, double longitude1, double latitude2, double longitude2);

// "12 km" or, under the US unit system of DisplaySettings, "7.5 mi": one
// decimal below 10 (and for NaN), else a whole number, with the current
// locale's digit grouping when `grouping` is on.
std::string formatKmOrMiles(double distanceKm, bool grouping = false);

// "N", "NE", "E", "SE", "S", "SW", "W" or "NW" for an azimuth in degrees (any
// value; the same in every language).
std::string compassPointAbbrev(double azimuthDegrees);

// A compact duration ("5h 20m", "17m") in the language of the messages
// provided above `context`; seconds are left out.
std::string formatDurationText(const QObject* context, base::Duration duration);

// The first member whose name equals `name`; none for no name or no match.
// `members` pairs each member with its name.
template <typename E>
std::optional<E> enumByName(std::span<const std::pair<E, std::string_view>> members,
                            std::optional<std::string_view> name) {
  if (!name) return std::nullopt;
  for (const auto& [member, memberName] : members) {
    if (memberName == *name) return member;
  }
  return std::nullopt;
}

// The member named `name`, else `fallback`: how stored choices are read back,
// so that a name from another version of the application falls back quietly.
template <typename E>
E enumByNameOrDefault(E fallback, std::optional<std::string_view> name,
                      std::span<const std::pair<E, std::string_view>> members) {
  return enumByName(members, name).value_or(fallback);
}

}  // namespace orvane::common::format
