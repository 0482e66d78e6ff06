#pragma once

#include <string>

namespace orvane::home {

// The camera-to-scene distance in the home menu's header: metres rounded to
// the nearest whole and " m" below 1000 m, else kilometres and " km", with one
// decimal below 10 km and none from 10 km.
std::string menuHeaderDistanceText(double metres);

}  // namespace orvane::home
