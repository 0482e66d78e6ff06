#pragma once

#include "common/geo/live_aircraft.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// Whether the page shows live aircraft: it is active, its opener asked for
// live overlays, and the overlay preferences show aircraft.
bool liveAircraftOverlayWanted(const ViewfinderPage& page);

// Starts or stops the page's aircraft overlay to match what is wanted: while
// wanted the page follows the live feed and a 2 s refresh (each aims at the
// selected aircraft), otherwise it stops following, its sky shows no
// aircraft and the overlay's feed stops. Nothing on a closed page.
void refreshAircraftOverlay(ViewfinderPage& page);

// Stops following the feed and cancels the 2 s refresh.
void stopLiveAircraftFeed(ViewfinderPage& page);

// Turns the view to the aircraft the user selected, flown on to now, unless
// the opener fixed the view, none is selected or the view is locked to a
// picture.
void aimAtSelectedAircraft(ViewfinderPage& page);

// Turns the view to an aircraft seen from the scene's eye, keeping the new
// aim, pointing the camera pin along it and reloading the scene content;
// a street-level background turns along and keeps the rest. Nothing without
// a scene or within 1 m of the eye.
void aimAtAircraft(ViewfinderPage& page, const common::LiveAircraft& aircraft);

}  // namespace orvane::viewfinder
