#pragma once

#include <span>

namespace orvane::astro {

// One boundary ring of the time-zone lookup: the vertices as consecutive
// (latitude, longitude) pairs in degrees, latitude first. The ring closes from
// the last vertex back to the first, which is not repeated. The values are not
// owned: the ring table keeps those of the generated rings, which it decodes
// from whole microdegrees when it is built.
struct ZoneBoundaryRing {
  std::span<const double> latLngs;
};

// Whether the point (degrees) lies inside the ring by the even-odd rule, with a
// ray along the longitude axis and every edge crossing moved 0.0001 degree
// west: a point up to 0.0001 degree west of a western edge is inside, one less
// than that west of an eastern edge is outside; lower edges belong to the ring,
// upper edges do not; a NaN coordinate is never inside. Throws
// std::out_of_range for a ring of fewer than two values or of an odd count.
bool ringContainsPoint(const ZoneBoundaryRing& ring, double latitude, double longitude);

}  // namespace orvane::astro
