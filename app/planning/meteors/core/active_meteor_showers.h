#pragma once

#include <vector>

#include "astronomy/engine/horizon.h"
#include "base/date_time.h"
#include "planning/meteors/core/meteor_shower.h"

namespace orvane::planning {

// True when `time` lies within the activity window (showerStart..showerEnd,
// both ends included) around the peak of the year before, of or after the
// time's year, so the Quadrantids of early January are found from late
// December and the other way round.
bool isMeteorShowerActive(const MeteorShowerRecord& shower, const base::DateTime& time);

// The radiant's geometric altitude and azimuth (degrees, azimuth from north
// through east) at `time` for the place (degrees, east positive): the J2000
// radiant precessed to the day, no refraction.
astro::AltAz computeRadiantPosition(const MeteorShowerRecord& shower, const base::DateTime& time, double latitude,
                                    double longitude);

// One shower active at a time with where its radiant stands.
struct ActiveMeteorShower {
  const MeteorShowerRecord* shower = nullptr;  // a row of meteorShowerTable()
  astro::AltAz radiant{};
};

// The built-in showers active at `time`, in table order, each with its
// radiant for the place; empty when none is.
std::vector<ActiveMeteorShower> activeMeteorShowers(const base::DateTime& time, double latitude, double longitude);

}  // namespace orvane::planning
