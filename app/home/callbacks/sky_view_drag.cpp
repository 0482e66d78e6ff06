/*
 * Turns a drag into a camera direction. Each update works from the values saved at the start, not
 * from the previous update, so rounding does not build up.
 */
#include "home/callbacks/sky_view_drag.h"

#include <algorithm>
#include <cmath>

#include "home/callbacks/sky_view_camera.h"

namespace orvane::home {

void SkyViewDrag::start(QPointF localPosition, const base::DateTime& planningTime) {
  startPosition_ = localPosition;
  startTime_ = planningTime;
  startAzimuth_ = camera_.azimuth;
  startPitch_ = camera_.pitch;
  startPanX_ = camera_.panX;
  startPanY_ = camera_.panY;
}

void SkyViewDrag::update(QPointF localPosition) {
  if (!startPosition_) return;
  const QPointF moved = localPosition - *startPosition_;
  // fmod keeps the sign: from azimuth 10, 100 pixels to the left gives -25, which the next line
  // turns into 335.
  double azimuth = std::fmod(startAzimuth_ + kAzimuthPerPixel * moved.x(), 360.0);
  if (azimuth < 0) azimuth += 360;
  camera_.azimuth = azimuth;
  camera_.pitch = std::clamp(startPitch_ - kPitchPerPixel * moved.y(), -kPitchLimit, kPitchLimit);
  camera_.notifyChanged();
}

}  // namespace orvane::home
