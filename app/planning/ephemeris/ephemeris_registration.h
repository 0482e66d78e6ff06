#pragma once

namespace orvane::planning {

// The ephemeris page's own parts: the bodies of its timelapse, astro, weather
// and sky-objects tabs, the astro-target tool with its clean-up, the
// timelapse windows' searches, and the closing of a tool whose map overlay is
// switched off. The planning module calls it once.
void registerEphemerisPage();

}  // namespace orvane::planning
