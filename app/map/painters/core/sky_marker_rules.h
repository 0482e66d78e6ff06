#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "astronomy/sky/sky_event_type.h"

namespace orvane::map {

using astro::sky::EventType;

// The opaque colour of a planet's marker by its English name; white for any other name.
std::uint32_t planetMarkerColour(std::string_view name);

// The colour of a rise or set ray by its event type: sunrise #FFB71D, sunset
// #E67903, moonrise #7EBCFC, moonset #0071FC, any other #EEEEEE.
std::uint32_t riseSetRayColour(EventType type);

// The activity level of a meteor radiant from the expected hourly rate:
// above 50 gives 3, 10 or more 2, else 1.
int radiantActivityLevel(double hourlyRate);

// The id of a rise/set ray: "event:" + the type's name, and for the Moon ":"
// + the event's time in milliseconds since the epoch.
std::string eventRayId(EventType type, std::optional<std::int64_t> moonEventMs = std::nullopt);

}  // namespace orvane::map
