#pragma once

#include <array>
#include <optional>

#include "common/geo/plane_point.h"

namespace orvane::viewfinder {

// How the viewfinder's lens maps the sky onto its picture.
enum class LensProjection { rectilinear, fisheyeEquidistant };

// The viewfinder's lens profile: the projection it asks for, and whether the
// profile holds usable values at all.
struct LensProfile {
  bool valid = false;
  LensProjection projection = LensProjection::rectilinear;
};

// What the viewfinder reports of its current view: roll (degrees), field of
// view (degrees), lens profile, and two more values of its view state that the
// overlays receive unchanged.
struct ViewfinderViewState {
  double roll = 0;
  double fieldOfView = 0;
  LensProfile lensProfile{};
  std::array<double, 2> carried{};
};

// The projection the overlays draw through, all angles in degrees. A
// rectilinear view beyond 200° cannot be drawn sensibly, hence `tooWide`.
struct LensProjectionState {
  LensProjection projection = LensProjection::rectilinear;
  double horizontalFov = 0;
  double verticalFov = 0;
  double heading = 0;
  double altitude = 0;
  double roll = 0;
  std::array<double, 2> carried{};
  bool tooWide = false;

  friend bool operator==(const LensProjectionState&, const LensProjectionState&) = default;
};

// The profile's projection when the profile is valid, else rectilinear.
LensProjection currentLensProjection(const ViewfinderViewState& view);

// The camera's field of view (degrees).
struct CameraFieldOfView {
  double horizontal = 0;
  double vertical = 0;
};

// The overlays' projection state of the viewfinder's current view, looking
// along `heading` and `altitude` (degrees).
LensProjectionState buildLensProjection(const ViewfinderViewState& view, CameraFieldOfView camera, double heading,
                                        double altitude);

// Where the sky direction (azimuth clockwise from north, altitude, degrees)
// appears in a view of `width` × `height`, or none when it lies more than 89°
// off the line of sight (rectilinear) or 179° (fisheye).
std::optional<common::PlanePoint> projectSkyToScreen(const LensProjectionState& state, double width, double height,
                                              double azimuth, double altitude);

}  // namespace orvane::viewfinder
