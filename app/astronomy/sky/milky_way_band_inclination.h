#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "astronomy/sky/sky_event_type.h"

namespace orvane::astro::sky {

// The Milky-Way band's angle to the horizon and the moments it takes a shape
// worth photographing: standing vertical, or arching at 10, 20, … 80 degrees.
// Instants are epoch milliseconds; places are latitude and longitude in
// degrees (east positive); directions are geometric, without refraction.

// One moment of the band.
struct MilkyWaySample {
  std::int64_t time = 0;      // epoch milliseconds
  std::int64_t offset = 0;    // milliseconds from the start of the search window
  double centreAzimuth = 0;   // of the galactic centre, degrees
  double centreAltitude = 0;  // of the galactic centre, degrees
  double inclination = 0;     // 0 along the horizon .. 90 standing vertical, degrees
  bool vertical = false;
  bool centreRise = false;
  bool centreSet = false;
  bool reverse = false;  // the band seen the other way round
};

// The plane's summary: [-1, azimuth of its highest point, that point's altitude
// (or the inclination), -1, centre azimuth, centre altitude].
using GalacticPlaneSummary = std::array<double, 6>;

// Altitude of the north galactic pole (degrees).
double galacticPoleAltitude(std::int64_t time, double latitude, double longitude);

// 90 − |pole altitude| (degrees); exactly 90 when the pole lies on the horizon.
double bandInclination(std::int64_t time, double latitude, double longitude);

// Over the (azimuth, altitude) pairs of the 72 plane points (flat az0, alt0, …):
// the highest pair above 0 (a later one only when strictly higher; 0, 0 when
// none is above), with the first pair (the galactic centre).
GalacticPlaneSummary summariseGalacticPlane(std::span<const double> pairs);

// The summary at an instant with the inclination in place of the highest altitude.
GalacticPlaneSummary sampleMilkyWayBand(std::int64_t time, double latitude, double longitude);

// The moment between two samples at which the pole crosses the horizon, as
// [time, azimuth of the highest plane point, 90, centre azimuth, centre
// altitude]; empty when it does not cross there. Found by 30 s steps, then
// halving to a second.
std::vector<double> findVerticalBand(const MilkyWaySample& sampleA, const MilkyWaySample& sampleB, double latitude,
                                     double longitude);

// Appends to out one sample per multiple of 10 degrees of inclination (90
// excepted) crossed between the two samples, the highest first, each within
// 0.1 degree or 100 ms; offsets count from windowStart.
void refineInclinationSteps(std::int64_t windowStart, const MilkyWaySample& sampleA, const MilkyWaySample& sampleB,
                            std::vector<MilkyWaySample>& out, double latitude, double longitude);

// The sky event a sample stands for: vertical, the centre's rise or set, else
// by its inclination rounded to a whole degree (10 … 50 arches, 60 … 80,
// reversed when the band is), else None.
EventType milkyWayShapeEvent(const MilkyWaySample& sample);

}  // namespace orvane::astro::sky
