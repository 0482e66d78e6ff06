#pragma once

#include <array>

namespace orvane::aerospace {

// A point as [latitude, longitude], degrees: the form in which paths and
// outlines leave the satellite and transit code for the map.
using LatLngPair = std::array<double, 2>;

}  // namespace orvane::aerospace
