#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "astronomy/sky/milky_way_arch_apex.h"
#include "planning/sky_events/core/sky_event_record.h"

namespace orvane::planning {

// The limits of the galaxy-eye search: the band's highest point between the
// two apex altitudes, with the Sun below the night altitude (degrees).
struct HorizonMoonLimits {
  double galaxyEyeMinApex = 20;
  double galaxyEyeMaxApex = 60;
  double nightSunAltitude = -18;
};

// The sky at one moonrise or moonset. The costlier figures are computed only
// when a check needs them; they may throw.
struct MoonCrossingSky {
  std::int64_t timeMicroseconds = 0;  // UTC
  bool rising = true;
  double litFraction = 0;  // the Moon's illuminated fraction, 0..1
  // Apparent horizontal positions (refraction on), degrees.
  double sunAltitude = 0;
  double sunAzimuth = 0;
  double moonAltitude = 0;
  double moonAzimuth = 0;
  std::function<astro::sky::MilkyWayArchApex()> archApex;
  std::function<double()> yallopQ;
};

// Appends the events of one crossing, in this order: the galaxy eye (the Moon
// within 45° of azimuth of the Milky Way's highest point, that point between
// the limits, the Sun below the night altitude; galaxyEyeWinter when the
// galactic centre is below the horizon), the belt-of-Venus Moon (the Sun
// between −6° and −1°, the Moon within 35° of the antisolar azimuth) and a
// thin crescent (5 % to below 25 % lit, the Sun down, Yallop q at least
// −0.232): a horn Moon when the Sun stands below it within 10° of its
// azimuth, else an eyebrow Moon. A moonset on an evening that has its hilāl
// (`eveningHasHilal`) gets no crescent. An exception from archApex or yallopQ
// reaches the caller; the events appended before it stay.
void addMoonCrossingEvents(std::vector<SkyEventRecord>& out, const MoonCrossingSky& sky,
                           const HorizonMoonLimits& limits, bool eveningHasHilal);

// The absolute difference of two azimuths, 0..180 degrees.
double azimuthDistance(double a, double b);

}  // namespace orvane::planning
