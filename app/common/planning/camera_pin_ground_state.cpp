#include "common/planning/camera_pin_ground_state.h"

namespace orvane::common {

CameraPinGroundState& CameraPinGroundState::instance() {
  static CameraPinGroundState state;
  return state;
}

}  // namespace orvane::common
