#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "common/settings/core/exposure_priorities.h"

namespace orvane::planning {

// (Sun altitude in degrees, EV100) pairs, listed by falling altitude.
using AltitudeEvEntry = std::pair<double, double>;

// The sky background from day through twilight into night.
inline constexpr std::array<AltitudeEvEntry, 7> kBackgroundSkyEvTable = {{
    {10, 14}, {0, 13}, {-4, 11}, {-6, 9}, {-8, 5}, {-12, -1}, {-18, -6},
}};
// The Milky-Way core as the twilight fades.
inline constexpr std::array<AltitudeEvEntry, 3> kMilkyWayCoreEvTable = {{{-8, -1}, {-12, -5}, {-18, -8}}};

// The Sun's altitude (degrees) at or below which the Milky Way is a subject.
inline constexpr double kMilkyWayMaxSunAltitude = -12;

// Linear between the two pairs around `altitude`; the first EV at or above
// the first key, the last at or below the last. Throws std::invalid_argument
// for an empty table.
double lookupAltitudeEv(std::span<const AltitudeEvEntry> table, double altitude);

// EV100 of the sky background: the table plus up to 3 EV of skyglow (0..1).
double backgroundSkyEv(double sunAltitude, double skyglow);
// EV100 of the Sun as a subject: its disc's EV, but no more than 2 EV above
// the background.
double sunSubjectEv(double sunAltitude, double skyglow);
// EV100 of the Milky-Way core: the table, plus up to 4 EV of moonlight (the
// Moon's altitude over 90° times its lit fraction) and up to 3 EV of skyglow.
double milkyWayEv(double sunAltitude, double skyglow, double moonAltitude, double moonIlluminatedFraction);

// One subject's brightness at one frame time.
struct SubjectLight {
  common::ExposureSubject subject = common::ExposureSubject::background;
  double ev = 0;  // EV100

  friend bool operator==(const SubjectLight&, const SubjectLight&) = default;
};

// Whether a body at (azimuth, altitude) in degrees lies in the framing; an
// empty test frames everything.
using FramingTest = std::function<bool(double azimuth, double altitude)>;

// The lights of the selected subjects at `timeMs` (Unix milliseconds) for a
// place (degrees), apparent altitudes with normal refraction: background,
// then the Sun when up and framed, the Moon when up and framed, the Milky-Way
// core when the Sun is at kMilkyWayMaxSunAltitude or lower and the core is up
// and framed. A frame with none of them gets the background's light.
std::vector<SubjectLight> subjectEvsAt(std::int64_t timeMs, double latitude, double longitude,
                                       const common::ExposureSubjectSet& selected, double skyglow,
                                       const FramingTest& isInFraming = {});

}  // namespace orvane::planning
