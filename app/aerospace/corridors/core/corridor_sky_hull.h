#pragma once

#include <array>
#include <optional>
#include <vector>

#include "aerospace/corridors/core/corridor_records.h"

namespace orvane::aerospace {

// An angular offset from the centre of the Sun or the Moon, degrees: x
// across the vertical through the body, y along it (up positive).
struct CorridorSkyOffset {
  double x = 0;
  double y = 0;

  friend bool operator==(const CorridorSkyOffset&, const CorridorSkyOffset&) = default;
};

// Where the observer sees one corner of a section's box (an edge at the low
// or the high altitude): initial bearing (degrees, [0, 360)) and elevation
// angle (radians). They do not depend on the body, so they are found once.
struct SectionCornerSight {
  double bearingDegrees = 0;
  double elevation = 0;
};

// The four corners of a section's box as the observer (degrees, ground
// elevation in metres) sees them: left edge low, left edge high, right edge
// low, right edge high. The edge points lie at the signed edge offsets across
// the bearing; the elevation of a corner at ground distance G and altitude A
// is atan2(R cos(G/6371) - (6371 + elevation/1000), R sin(G/6371)) with
// R = 6371 + A x 0.0003048 km.
std::array<SectionCornerSight, 4> sectionCornerSights(const CorridorSection& section, double observerLatitude,
                                                      double observerLongitude, double elevationMetres);

// The corner as an offset from a body at azimuth and altitude (degrees), or
// none when it lies more than 90 degrees from the body.
std::optional<CorridorSkyOffset> skyOffsetOf(const SectionCornerSight& corner, double bodyAzimuthDegrees,
                                     double bodyAltitudeDegrees);

// The section's corners seen from the observer as offsets from the body, in
// the order of sectionCornerSights; corners more than 90 degrees from the
// body are left out.
std::vector<CorridorSkyOffset> segmentSkyCorners(const CorridorSection& section, double observerLatitude,
                                         double observerLongitude, double elevationMetres, double bodyAzimuthDegrees,
                                         double bodyAltitudeDegrees);

// Whether a disc of the radius (degrees) around the origin touches the convex
// hull of the corners (monotone chain): the origin inside a hull of at least
// three vertices, or an edge within the radius.
bool discTouchesHull(std::vector<CorridorSkyOffset> corners, double radius);

}  // namespace orvane::aerospace
