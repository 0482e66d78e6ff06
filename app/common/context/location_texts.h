#pragma once

#include <string>

namespace orvane::common::inline context {

// The device position of the LocationService as the viewfinder's overlay
// shows it: latitude and longitude in the user's coordinate format, and the
// altitude as whole metres or feet ("—" when it is exactly 0, which means the
// device gave none). UI thread only.
std::string currentLatitudeText();
std::string currentLongitudeText();
std::string currentAltitudeText();

}  // namespace orvane::common::context
