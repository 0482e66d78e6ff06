#pragma once

#include <optional>

namespace orvane::viewfinder {

// Faintest magnitude the naked eye sees against a sky brightness: 0 is the
// dark night sky of the twilight gradient (21.5 magnitudes per square arc
// second: about 6.4 at the limit), 1 the day sky (4 magnitudes per square arc
// second), evenly between on the magnitude scale.
double nakedEyeLimitingMagnitude(double skyBrightness);

// How a star is drawn: its radius in pixels and its opacity (0..1).
struct StarAppearance {
  double radius = 0;
  double opacity = 0;
  friend bool operator==(const StarAppearance&, const StarAppearance&) = default;
};

// A star of a catalogue magnitude at an apparent altitude (degrees) against a
// sky brightness (0..1, as above): dimmed by the extinction of the air mass
// (0.2 magnitudes per air mass, the visual band at sea level); brighter stars
// drawn larger (3 px at magnitude 0, 1 px at 4, within 0.7 to 3.6 px), fading
// out over the last magnitude above the limit. None when it is not seen.
std::optional<StarAppearance> starAppearance(double magnitude, double apparentAltitude, double skyBrightness);

}  // namespace orvane::viewfinder
