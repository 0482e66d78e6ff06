#pragma once

#include <optional>

#include "common/geo/geo_point.h"
#include "platform/core/value_notifier.h"

namespace orvane::common::inline context {

// The planning place of record: the point for which the application plans,
// or none. Setting an equal point notifies nobody. Set only through
// setPlanningLocation. Used on the UI thread.
platform::ValueNotifier<std::optional<GeoPoint>>& planningPlaceNotifier();

// False for none or a non-finite coordinate; otherwise |latitude| ≤ 90 and
// |longitude| ≤ 180.
bool isValidLatLng(const std::optional<GeoPoint>& point);

// Moves the planning place, in order: ignores an invalid point; resets the
// location service's sky brightness; publishes the point; stores it in the
// sky-body positions; starts the display-zone confirmation for it (not
// awaited: when the zone changed, the positions are refreshed and the
// timeline moved to the planning day and recomputed); requests a sky-body
// refresh; stores the point in the timeline, sets its date from the planning
// time and recomputes it with notification.
void setPlanningLocation(const GeoPoint& point);

// Moves the sky-body positions and the sun-event timeline to the place
// (degrees), in order: stores it in the positions; when `confirmDisplayZone`,
// starts the display-zone confirmation for it; requests a sky-body refresh;
// stores it in the timeline, sets its date from the planning time and
// recomputes it with notification (not awaited). The planning place itself is
// not changed.
void movePlanningContextTo(double latitude, double longitude, bool confirmDisplayZone);

// Starts the display-zone confirmation of the place (degrees) without waiting;
// when it changes the zone, onTimeZoneConfirmed runs. Its failure goes to the
// uncaught-error handler.
void startDisplayZoneConfirmation(double latitude, double longitude);

// The continuation of a display-zone confirmation that changed the zone:
// refreshes the sky-body positions, sets the timeline's date from the planning
// time and recomputes it with notification.
void onTimeZoneConfirmed();

// The planning place's latitude / longitude, else the device's (0 when no
// position is known), degrees.
double currentLatitude();
double currentLongitude();

// 0 until start-up has created the home screen's state, then
// currentLatitude() / currentLongitude(); for tools that may open first.
double readReferenceLatitude();
double readReferenceLongitude();

// Start-up calls it once the home screen's state exists.
void markHomeScreenStateCreated();

}  // namespace orvane::common::context
