#pragma once

#include <optional>
#include <string>

namespace orvane::map {

// Whether the map is turned: its bearing or tilt, taken as the camera
// publishes them, exceeds half a degree in size (a bearing of 359.8 counts).
// The rail's compass entry and the map's compass button show only then.
bool mapIsTurned(double bearingDegrees, double tiltDegrees);

// The time a shutter has been held: "m:ss" below an hour, "h:mm:ss" from one
// hour on; negative spans count as 0.
std::string heldShutterText(long long elapsedSeconds);

// The shots of an interval run: taken, or taken "/" planned when a count is planned.
std::string intervalShotsText(int taken, std::optional<int> planned);

}  // namespace orvane::map
