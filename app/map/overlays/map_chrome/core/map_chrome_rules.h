#pragma once

#include <optional>
#include <string>

namespace orvane::map {

// Whether the compass shows: the map is turned or tilted by more than half a
// degree, the published values taken as they are (a bearing of 359.8 shows it).
bool compassShown(double bearingDegrees, double tiltDegrees);

// The time a shutter has been held: "m:ss" below an hour, "h:mm:ss" from one
// hour on; negative spans count as 0.
std::string heldShutterText(long long elapsedSeconds);

// The shots of an interval run: taken, or taken "/" planned when a count is planned.
std::string intervalShotsText(int taken, std::optional<int> planned);

}  // namespace orvane::map
