#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

#include "common/geo/camera_scene_pins.h"
#include "common/geo/geo_point.h"
#include "planning/alignment/core/align_sight_line.h"

namespace orvane::planning {

// What a sight line is computed from; heights and elevations in metres.
struct SightLineQuery {
  common::GeoPoint camera;
  common::GeoPoint target;
  double cameraHeight = 0;  // the eye above the camera's ground
  double targetHeight = 0;  // the target's top above its ground
  std::optional<double> cameraGround{};
  std::optional<double> targetGround{};
  // The eye above sea level; when given, the camera height is this less the camera's ground.
  std::optional<double> cameraEyeElevation{};
  // Missing grounds are first taken from the pins (the camera pin's and the
  // scene pin's), then from the terrain.
  bool groundsFromPins = true;
};

// A sight line, or the points whose ground elevation could not be had.
struct SightLineOutcome {
  std::optional<AlignSightLine> line{};
  // The camera, the target or both, in that order; empty with a line.
  std::vector<common::GeoPoint> groundless{};
};

// The sight line, or none when a ground elevation is missing and the terrain
// between the two points has none either. A failing terrain load throws the
// elevation source's error.
QCoro::Task<SightLineOutcome> computeSightLine(SightLineQuery query);

// Half the vertical angle of view of the camera, degrees: the selected body's
// sensor (36 x 24 mm without one), its long side upright in portrait, at the
// camera's focal length.
double halfVerticalViewAngle();

// Where the scene sat vertically in the frame of `aim`, degrees above the
// centre; none when it lay outside the frame or no sight line was had.
QCoro::Task<std::optional<double>> verticalOffsetWithinView(common::CameraSceneRelation aim);

}  // namespace orvane::planning
