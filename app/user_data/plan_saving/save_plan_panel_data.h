#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "common/context/day_event.h"
#include "common/geo/geo_point.h"
#include "common/markers/nearby_markers.h"

namespace orvane::user_data {

// What the save-plan panel shows besides the plan itself: the sky events
// close to the planning time and the default description of a new plan with
// the names of places near the pins.

// The sky events of one calendar day (its midnight) at a place.
using DayEventSource = std::function<QCoro::Task<std::vector<common::DayEvent>>(base::DateTime day)>;

// The day's events of the planning timeline at the place (degrees): Sun,
// Moon, blue, gray and golden events and the Milky-Way events of the night.
DayEventSource skyEventBuilderAt(double latitude, double longitude);

// At most six events of the day before, the day and the day after `time`
// lying at most 30 minutes from it, closest first; empty on any failure.
QCoro::Task<std::vector<common::DayEvent>> skyEventsNearTime(base::DateTime time, double latitude, double longitude);
QCoro::Task<std::vector<common::DayEvent>> skyEventsNearTimeWith(DayEventSource builder, base::DateTime time);

// The two sources of place names near a point; both receive the camera-side flag.
struct PlaceNameSources {
  std::function<QCoro::Task<std::vector<common::NamedMarkerDistance>>(common::GeoPoint, bool cameraSide)> local{};
  std::function<QCoro::Task<std::vector<common::NamedMarkerDistance>>(common::GeoPoint, bool cameraSide)> online{};
};

// The user's markers within 1000 m and the shared markers near the point.
PlaceNameSources applicationPlaceNameSources();

// At most four names of markers near the point, nearest first, without
// repeats regardless of letter case. A source that fails or does not answer
// within `limit` (3 s) counts as no names.
QCoro::Task<std::vector<std::string>> nearbyPlaceNames(common::GeoPoint point, bool cameraSide = false);
QCoro::Task<std::vector<std::string>> nearbyPlaceNamesWith(PlaceNameSources sources, common::GeoPoint point,
                                                           bool cameraSide, std::chrono::milliseconds limit);

// The description proposed for a new plan: the camera's focal length, the
// light and weather phrases, and the place names near the camera pin and
// then the scene pin, joined by ", ".
QCoro::Task<std::string> defaultPlanDescription();
QCoro::Task<std::string> defaultPlanDescriptionWith(PlaceNameSources sources);

}  // namespace orvane::user_data
