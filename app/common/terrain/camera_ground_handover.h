#pragma once

#include <qcoro/qcorotask.h>

#include <optional>

namespace orvane::common::inline terrain {

class CameraPinGroundState;

// Publishes the ground elevation under the camera pin (metres) as a plan or
// the home overlays restore it: a missing, NaN or infinite value counts as
// none; the value is explicit exactly when one remains. The notifier tells its
// listeners only when the value changed.
void publishCameraGroundElevation(CameraPinGroundState& state, std::optional<double> metres);

// Drops the camera-marker link, when there is one, and picks the camera's
// standing surface again without it (forced). Without the user data's
// standing-surface port the link is still dropped and the ground stays as it is.
QCoro::Task<> clearCameraMarkerLink(CameraPinGroundState& state);

}  // namespace orvane::common::terrain
