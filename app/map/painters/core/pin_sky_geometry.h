#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "map/painters/core/pin_sky_items.h"
#include "map/painters/core/sky_direction.h"

namespace orvane::map {

// The geometry of the pin sky overlay, in logical pixels of its canvas.

struct ScreenRect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  bool operator==(const ScreenRect&) const = default;
};

struct ScreenSegment {
  PlanePoint from;
  PlanePoint to;
};

// The part of the canvas rays stay in: 8 px in from every edge, and the
// bottom inset kept clear (the bottom never above 8).
ScreenRect visibleRayRect(double width, double height, double bottomInset);

// The largest t <= wanted for which centre + direction × t stays in the
// rectangle, clamped to 0..wanted; `wanted` itself when the limit is not finite.
double rayReach(PlanePoint centre, PlanePoint direction, double wanted, const ScreenRect& rect);

// The segment clipped to the rectangle (Liang–Barsky); none when it misses
// the rectangle or the piece left is 1 px long or shorter.
std::optional<ScreenSegment> clipRayToRect(PlanePoint from, PlanePoint to, const ScreenRect& rect);

// A dome point: centre + skyDirectionOffset × radius.
PlanePoint domePoint(const PinSkyScene& scene, double azimuth, double altitude);

// The drawn part of a rise/set ray along the tilted horizon toward its
// azimuth: from 16 px (at most) out to where it leaves the rectangle or
// reaches the dome radius; none when 4 px or less would remain.
std::optional<ScreenSegment> riseSetRaySegment(const PinSkyScene& scene, double azimuth, const ScreenRect& rect);

// The drawn part of a marker's ray toward its direction on the dome; none for
// a zero offset (straight overhead on a flat map) or 4 px or less.
std::optional<ScreenSegment> markerRaySegment(const PinSkyScene& scene, double azimuth, double altitude,
                                              const ScreenRect& rect);

// The tag at the end E of a ray from S: a wedge and a capsule along the ray,
// with the text on the side that keeps it upright. Coordinates are in the
// tag's own frame (translated to E and turned by `angle`, radians).
struct DirectionTagGeometry {
  int side = 1;  // +1 for azimuths below 180, else −1
  double angle = 0;
  std::array<PlanePoint, 4> wedge;
  ScreenRect capsule;
  double cornerRadius = 0;
  PlanePoint textTopLeft;
};
DirectionTagGeometry directionTagGeometry(PlanePoint start, PlanePoint end, double azimuth, double mapBearing,
                                          double labelWidth, double labelHeight);

// An azimuth sector's closed outline (outer edge then inner edge back), its
// two edges and the point its label is centred on; none when the span is 0
// or a full turn.
struct SectorGeometry {
  std::vector<PlanePoint> outline;
  ScreenSegment startEdge;
  ScreenSegment endEdge;
  PlanePoint labelCentre;
};
std::optional<SectorGeometry> sectorGeometry(const PinSkyScene& scene, const SweepArcItem& sector);

// The seven arcs of a bow, red outermost: each a list of runs of joined
// visible samples (a sample below the horizon breaks the arc; a jump of 2
// radii or more is not joined), with its colour.
struct BowArc {
  std::uint32_t colour = 0;
  std::vector<std::vector<PlanePoint>> runs;  // each of two points or more
};
std::vector<BowArc> bowArcs(const PinSkyScene& scene, const BowCentre& bow);
double bowStrokeWidth(double radius);

// Which way the hour labels of the two paths go: true is outward.
struct PathLabelSides {
  bool moonOutward = true;
  bool sunOutward = true;
};
PathLabelSides pathLabelSides(const SunMoonPaths& paths);

// The centre of an hour label of `size` beside its dot, pushed outward
// (or inward) along the line from the dome centre.
PlanePoint hourLabelCentre(PlanePoint dot, PlanePoint centre, bool outward, double labelWidth, double labelHeight);

// True when a label at `next` stands far enough from the last one drawn on
// its segment (1.4 label heights or more).
bool hourLabelFits(PlanePoint next, PlanePoint last, double labelHeight);

// The clip rectangles of a long line drawn as 16-px pieces along its major
// axis, each widened for the stroke; one rectangle covering the line when it
// is 16 px or shorter (the caller draws it in one call then).
std::vector<ScreenRect> segmentedLinePieces(PlanePoint from, PlanePoint to, double strokeWidth);

}  // namespace orvane::map
