#pragma once

#include <functional>

namespace orvane::astro {

// How close (degrees of altitude) a sampled second must come to the target
// to count as the crossing: half the altitude change of one second at the
// fastest, so a whole second always lands inside it.
inline constexpr double kCrossingTolerance = 0.0040472;

// An altitude (degrees) at a whole second of some span.
using AltitudeAtSecond = std::function<double(int second)>;

// The second between `first` and `last` at which the altitude, rising when
// `rising` and falling otherwise, comes within kCrossingTolerance of
// `target`; fFirst and fLast are the altitudes at the two ends. Halves the
// span until a half holds the target between its end values, then searches
// that half by bisection. None found: −first − 1.
int searchCrossingSecond(const AltitudeAtSecond& altitude, int first, int last, bool rising, double fFirst,
                         double fLast, double target);

// Bisection for `target` over the seconds first .. end − 1 of a rising
// altitude; none found: −(last lower bound) − 1.
int searchAscendingSecond(const AltitudeAtSecond& altitude, int first, int end, double target);
// The same for a falling altitude.
int searchDescendingSecond(const AltitudeAtSecond& altitude, int first, int end, double target);

}  // namespace orvane::astro
