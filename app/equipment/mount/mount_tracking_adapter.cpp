/*
 * Answers what a tracking loop asks: where the mount points, through the adapter's callback, and
 * how wide the camera sees, from the shared lens and sensor settings.
 */
#include "equipment/mount/mount_tracking_adapter.h"

#include <cmath>

#include "common/settings/camera_preferences.h"

namespace orvane::equipment {

QCoro::Task<std::optional<MountPosition>> readMountPosition(const MountTrackingAdapter& adapter) {
  // Calling an empty std::function would throw, so an adapter without a session is answered here.
  if (!adapter.mountSessionPosition) co_return std::nullopt;
  co_return co_await adapter.mountSessionPosition();
}

std::optional<std::pair<double, double>> trackingFieldOfView() {
  const double focal = common::lensFocalLengthMm().value();
  if (!std::isfinite(focal) || focal <= 0) return std::nullopt;
  const auto& sensor = common::selectedCameraNotifier().value();
  const double width = sensor ? sensor->widthMm : 36.0;
  const double height = sensor ? sensor->heightMm : 24.0;
  return std::pair{common::angleOfViewDegrees(focal, width), common::angleOfViewDegrees(focal, height)};
}

}  // namespace orvane::equipment
