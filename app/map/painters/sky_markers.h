#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "common/context/day_event.h"
#include "common/sky/core/event_type_labels.h"
#include "map/painters/core/pin_sky_items.h"
#include "map/painters/ports.h"

namespace orvane::common::inline context {
class SkyBodyPositions;
class SunEventTimeline;
}  // namespace orvane::common::context

namespace orvane::map {

// The sky items around the active pin of the home map: the rays toward the
// Sun, the Moon, the Milky-Way core and the selected sky objects, and the
// day's rise and set rays. Each builder reads the planning time and place,
// the map's sky switches and the selections at the time it is called. UI thread.

// Where and when the items are computed: the planning place and time.
struct SkyObserver {
  base::DateTime time;
  double latitude = 0;
  double longitude = 0;
};
// The planning context's time and place (0, 0 and now before it is set up).
SkyObserver currentSkyObserver();

// "body:sun" and "body:moon" (while the Sun-and-Moon switch and their own
// are on), then "body:mwc" while the Milky-Way switch is on, the core is up
// and the Sun is at or below −18°.
std::vector<SkyMarker> buildBodyMarkers(const common::SkyBodyPositions& positions);

// The selected planet (every planet for a selection without a name) while
// at or above the horizon, "planet:" + name, in its colour.
std::vector<SkyMarker> buildPlanetMarkers(const SkyObserver& observer);

// The selected comet while up: "comet:selected".
std::vector<SkyMarker> buildCometMarkers(const SkyObserver& observer);

// The selected shower's radiant while up, with its activity level: "radiant:selected".
std::vector<SkyMarker> buildRadiantMarkers(const SkyObserver& observer);

// The day's sunrise and sunset (from the timeline, on its own date only) and
// the given moonrise and moonset, as rays in their colours with their short
// labels read through `message`.
std::vector<SkyDirectionRay> buildEventRays(const common::MessageLookup& message,
                                            const common::SunEventTimeline& timeline,
                                            const std::vector<common::DayEvent>& moonEvents);

// The selected asteroid's name and horizontal position at the time and place.
struct AsteroidSky {
  std::string name;
  common::SkyDirection position;
};
std::optional<AsteroidSky> selectedAsteroidSky(const base::DateTime& time, double latitude, double longitude);

// A fixed place on the sky: right ascension (hours) and declination (degrees), J2000.
struct RaDec {
  double ra = 0;
  double dec = 0;
  // (azimuth, altitude) in degrees for the place at the date-time, in the
  // selected display zone.
  std::pair<double, double> altAzAt(const base::DateTime& time, double latitude, double longitude) const;
};

}  // namespace orvane::map
