#pragma once

#include <optional>
#include <vector>

#include "equipment/mount/core/tracking_overlay_data.h"

namespace orvane::planning {

// The geometry of the small calculator pictures (angle of view, panorama
// coverage, shot segments, tracking overlay), in the picture's own pixels:
// x to the right, y down; angles in degrees growing clockwise on screen.

struct PicturePoint {
  double x = 0;
  double y = 0;
  bool operator==(const PicturePoint&) const = default;
};

// The angle-of-view wedge: vertex (34, H/2), the angle clamped to 1..170°,
// rays of horizontal length W − 44.
struct AngleOfViewWedge {
  PicturePoint vertex;
  PicturePoint upper;
  PicturePoint lower;
  double angleDeg;  // as drawn
};
AngleOfViewWedge angleOfViewWedge(double width, double height, double angleDeg);

// The coverage picture shows the sphere for a full circle or a sweep of 359° and more.
bool coverageUsesSphere(bool fullCircle, double sweepDeg);

// The arc view: centre (W/2, H − 14), radius 0.74 H, the fan of the sweep
// (clamped to 10..350°) opening upwards about the vertical; one boundary per
// frame edge (shots clamped to 1..60) and, with two or more shots and an
// overlap, one overlap sector per inner boundary.
struct CoverageSector {
  double startDeg;
  double spanDeg;
};
struct CoverageArc {
  PicturePoint centre;
  double radius;
  double startDeg;
  double sweepDeg;
  std::vector<double> boundaryDeg;        // n + 1 angles
  std::vector<CoverageSector> overlaps;   // n − 1 or none
};
CoverageArc coverageArc(double width, double height, int shots, double sweepDeg, int overlapPercent);

// The sphere view: centre (W/2, H/2), radius 0.4 × min(W, H); one latitude
// ring per row elevation.
struct LatitudeRing {
  double left, top, right, bottom;
};
struct CoverageSphere {
  PicturePoint centre;
  double radius;
  std::vector<LatitudeRing> rings;
};
CoverageSphere coverageSphere(double width, double height, const std::vector<double>& rowElevations);

// The shot segments strip: none for no shots; one full bar above 40 shots;
// else one cell per shot with gaps of 0.12 of a cell between them.
struct SegmentSpan {
  double left;
  double width;
  bool operator==(const SegmentSpan&) const = default;
};
struct ShotSegments {
  bool continuous = false;
  std::vector<SegmentSpan> segments;
};
ShotSegments shotSegments(int count, double width);

// The tracking overlay in view pixels: the target crosshair, the star's
// circle, its crosshair and the guide arrow (only while still centring and
// more than 28 px from the target).
struct GuideArrow {
  PicturePoint from;
  PicturePoint tip;
  PicturePoint headA;
  PicturePoint headB;
};
struct TrackedStar {
  PicturePoint centre;
  double radius;
  bool holding;
  std::optional<GuideArrow> arrow;
};
struct TrackingOverlay {
  PicturePoint target;
  std::optional<TrackedStar> star;
};
// None when the frame has no size.
std::optional<TrackingOverlay> trackingOverlay(const equipment::TrackingOverlayData& data, double width,
                                               double height);

// The phase angle the Moon icon takes from a sky phase angle a: 180 − a in [0, 360).
double moonPhaseAngleFrom(double a);

}  // namespace orvane::planning
