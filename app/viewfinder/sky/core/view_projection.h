#pragma once

#include "base/local_vector.h"

namespace orvane::viewfinder {

// How a camera maps directions onto its picture.
enum class ViewProjectionKind { rectilinear, fisheye, sphere360 };

// Where a viewfinder camera stands and how it looks: the eye in the local
// frame (metres east, north, up), heading (clockwise from north), pitch (up
// from the horizon) and roll (the camera turned clockwise about its line of
// sight), all in radians; the vertical field of view (radians); the projection
// kind, and the zoom divisor that only the rectilinear projection applies.
struct ViewCameraPose {
  double x = 0;
  double y = 0;
  double z = 0;
  double heading = 0;
  double pitch = 0;
  double roll = 0;
  double fieldOfView = 0;
  ViewProjectionKind projection = ViewProjectionKind::rectilinear;
  double rectilinearZoom = 1;

  friend bool operator==(const ViewCameraPose&, const ViewCameraPose&) = default;
};

// A picture's size in logical pixels.
struct ViewportSize {
  double width = 0;
  double height = 0;

  friend bool operator==(const ViewportSize&, const ViewportSize&) = default;
};

// A pose prepared for one picture size: the camera's axes as rows of the
// local-to-camera rotation (right, up and forward, each a unit vector east,
// north, up), the pixels per unit of the rectilinear image plane and per
// radian off the line of sight for the fisheye and full-sphere kinds, the
// picture centre, and the nearest distance (metres) a point may lie from the
// eye to be drawn.
struct ViewProjection {
  ViewCameraPose pose{};
  ViewportSize viewport{};
  base::LocalVector right{};
  base::LocalVector up{};
  base::LocalVector forward{};
  bool rectilinear = true;
  bool sphere360 = false;
  double focalScale = 0;
  double fisheyeScale = 0;
  double centreX = 0;
  double centreY = 0;
  double nearLimit = 0.3;
};

// The projection of `pose` on a picture of `size`. The focal scale is half
// the height over tan(field of view / 2), divided by the zoom for the
// rectilinear kind; the fisheye scale is the height over the field of view, or
// for the full sphere 0.48 times the picture's smaller side over it.
ViewProjection buildViewProjection(const ViewCameraPose& pose, ViewportSize size);

}  // namespace orvane::viewfinder
