#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/context/day_event.h"
#include "map/painters/core/pin_sky_items.h"

namespace orvane::common::inline context {
class SunEventTimeline;
}  // namespace orvane::common::context

namespace orvane::map {

// The caches of the home map's sky overlay: the Moon's window of the night
// and the Sun and Moon paths, each computed again only when its key
// changes. UI thread.
struct HomeSkyOverlayState {
  // The Moon's rise and set of the overlay's night; none when not both known.
  std::optional<std::pair<common::DayEvent, common::DayEvent>> moonWindow{};
  std::string moonPathKey{};
  std::vector<std::vector<SkyPathPoint>> moonPathSegments{};
  // The timeline generation whose Sun day path the Sun segments came from.
  std::optional<std::int64_t> sunDayPathGeneration{};
  std::vector<std::vector<SkyPathPoint>> sunPathSegments{};
};

// Refreshes the Moon-path segments when the place, the date, the display
// zone or the Moon window changed: over the window (widened to a day) while
// it holds a rise before a set, else over the timeline's day.
void moonPathSegments(HomeSkyOverlayState& state, const common::SunEventTimeline& timeline);

// Refreshes the Sun-path segments when the timeline published a new day path.
void sunPathSegments(HomeSkyOverlayState& state, const common::SunEventTimeline& timeline);

}  // namespace orvane::map
