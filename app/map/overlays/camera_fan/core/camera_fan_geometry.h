#pragma once

#include <optional>
#include <vector>

#include "common/geo/web_mercator.h"
#include "map/pins/core/aim_direction.h"

namespace orvane::map {

// The camera fan's screen geometry. Screen angles are measured clockwise
// from screen up; the unit vector of angle a is (sin a, -cos a). Radians
// unless a name or comment says degrees.

using common::PlanePoint;

// The sensor side across the fan: the height in portrait, the width otherwise (mm).
struct FanSensor {
  double widthMm = 36;
  double heightMm = 24;
};

inline constexpr double kFanMinFocalMm = 10;
inline constexpr double kFanMaxFocalMm = 3000;
inline constexpr double kFanMinFieldDeg = 0.3;
inline constexpr double kFanMaxFieldDeg = 170;

// (sin a, -cos a).
PlanePoint screenDirectionVector(double radians);
// atan2(x, -y): the screen angle of a vector, radians in (-pi, pi].
double screenAngleOf(PlanePoint v);

// (direction - bearing) in radians: where the camera looks on the screen.
double cameraScreenDirection(double directionDeg, double bearingDeg);
// The map counts as tilted from 1 degree on.
bool isMapTilted(double tiltDeg);
// Half the horizontal angle of view (radians), the angle clamped to 0.3..170°.
double cameraHalfFieldOfView(double focalMm, bool portrait, FanSensor sensor);
// The focal length (mm) whose angle of view is fovDeg (clamped to 0.3..170°).
double focalForFieldOfView(double fovDeg, bool portrait, FanSensor sensor);
// The fan's screen length (px), logarithmic in the focal length held to
// 10..3000 mm: 74 px at 10 mm, 250 px at 3000 mm.
double fanLengthForFocal(double focalMm);
// The direction vector of an azimuth on a map of that bearing and tilt
// (degrees), foreshortened by the tilt and normalised; the flat vector when
// the foreshortened one is too short.
PlanePoint tiltedDirectionVector(double directionDeg, double bearingDeg, double tiltDeg);

// |a - b| folded into [0, 180] (degrees).
double angularSeparation(double a, double b);
// The middle of the arc from `left` clockwise to `right` (degrees, [0, 360)).
double fanBisector(double left, double right);
// Whether `a` lies strictly inside the arc from `left` clockwise to `right` (degrees).
bool isInsideFan(double a, double left, double right);

// What a fan drag does, decided when it starts.
enum class FanDragMode { undecided, direction, edge1, edge2 };

struct FanDragChoice {
  FanDragMode mode = FanDragMode::undecided;
  double offsetDeg = 0;  // from the pointer to the grabbed feature
};
// The drag mode for a pointer at screen angle p against a fan with edges l,
// r and centre c (degrees): a narrow fan turns when grabbed inside it; a
// pointer within 6° of an edge moves that edge; else inside turns, outside
// does nothing.
FanDragChoice chooseFanDragMode(double p, double l, double r, double c);

// The traced fan of an off-screen pin: whether the pin lies outside the view
// inset by 8 px (x < 8, x >= width - 8, y < 8 or y >= height - 8).
bool pinOutsideFanInset(PlanePoint pin, double width, double height);

// Whether the painted fan takes a pointer: near its tip (34 px) or one of
// its edges (18 px) but not near the pin (32 px) nor beyond its length plus
// 34 px; with a traced edge path (more than 3 points), within 20 px of the
// path. Never on the pin marker's circle (radius sqrt(1360) around the point
// 28 px below the pin). Angles radians, lengths px.
bool fanTakesPointer(PlanePoint pointer, PlanePoint pin, double direction, double halfAngle, double length,
                     const std::vector<PlanePoint>& edgePath);

}  // namespace orvane::map
