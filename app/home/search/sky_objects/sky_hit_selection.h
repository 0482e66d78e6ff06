#pragma once

#include <qcoro/qcorotask.h>

#include "home/search/sky_objects/core/sky_object_hit.h"

namespace orvane::home {

// The home page's handler of a chosen sky-object hit: shows the object in the
// sky views (selects the asteroid or comet, switches the star and
// constellation overlays on for a constellation, the Sun-and-Moon overlay for
// the Sun and the Moon when it is off, else marks the object on the map) and
// turns the viewfinder to where it stands at the planning time and place.
// Meteor showers go to selectMeteorShowerHit. Nothing happens while the home
// page is not shown.
QCoro::Task<> selectSkyHit(SkyObjectHit hit);

// Selects the shower with the planning year, turns the camera direction to
// its radiant and asks the ephemeris page of the home page's route to open
// the shower.
QCoro::Task<> selectMeteorShowerHit(SkyObjectHit hit, MeteorShower shower);

}  // namespace orvane::home
