#include "common/terrain/camera_ground_handover.h"

#include <cmath>

#include "common/terrain/camera_pin_ground_state.h"
#include "common/terrain/ports.h"
#include "platform/core/log.h"

namespace orvane::common::inline terrain {

void publishCameraGroundElevation(CameraPinGroundState& state, std::optional<double> metres) {
  if (metres && !std::isfinite(*metres)) metres.reset();
  state.explicitGroundElevationSet = metres.has_value();
  state.cameraGroundElevationOverride.setValue(metres);
}

QCoro::Task<> clearCameraMarkerLink(CameraPinGroundState& state) {
  if (!state.cameraMarkerLinkCandidate) co_return;
  state.cameraMarkerLinkCandidate.reset();
  const auto& resolve = cameraStandingSurfacePort.get().resolveCameraStandingSurface;
  if (!resolve) {
    platform::logLine("camera ground: standing surface not re-resolved (user data not available)");
    co_return;
  }
  co_await resolve(/*force=*/true);
}

}  // namespace orvane::common::terrain
