#pragma once

#include "planning/exposure/painters/camera_move.h"
#include "planning/portrait/core/portrait_scene.h"

namespace orvane::planning {

// The framing simulation's move for a scene's move kind.
inline CameraMove cameraMoveOf(PortraitMoveKind kind) {
  switch (kind) {
    case PortraitMoveKind::follow:
      return CameraMove::follow;
    case PortraitMoveKind::orbit:
      return CameraMove::orbit;
    case PortraitMoveKind::position:
      break;
  }
  return CameraMove::position;
}

}  // namespace orvane::planning
