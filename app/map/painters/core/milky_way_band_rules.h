#pragma once

#include <utility>
#include <vector>

namespace orvane::map {

// The night shade of the sky overlay (0..204 of 255), which also sets the
// Milky Way band's opacity: while the switch is on and the Sun is at or below
// −12°, growing to full at −18°; else 0.
int nightShadeAlpha(bool bandOn, double sunAltitude);

// Where the band crosses the horizon and its highest point, from (azimuth,
// altitude) pairs along the galactic equator: the rising crossing (when
// found), the highest sample, the setting crossing (when found). Empty for
// an alpha of 0 or a band wholly below the horizon.
std::vector<std::pair<double, double>> milkyWayBandAnchors(int bandAlpha, const std::vector<double>& samples);

}  // namespace orvane::map
