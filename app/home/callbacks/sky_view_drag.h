#pragma once

#include <QPointF>
#include <optional>

#include "base/date_time.h"

namespace orvane::home {

class SkyViewCamera;

// A drag over the sky view turns its camera: 0.35 degrees of azimuth per
// pixel to the right, 0.25 degrees of pitch down per pixel down.
class SkyViewDrag {
 public:
  static constexpr double kAzimuthPerPixel = 0.35;
  static constexpr double kPitchPerPixel = 0.25;
  static constexpr double kPitchLimit = 89;

  explicit SkyViewDrag(SkyViewCamera& camera) : camera_(camera) {}

  // Remembers the start (local coordinates), the planning time and the
  // camera's direction and pan.
  void start(QPointF localPosition, const base::DateTime& planningTime);
  // Turns the camera by the movement since the start and notifies; nothing
  // before a start.
  void update(QPointF localPosition);

  const std::optional<base::DateTime>& startPlanningTime() const { return startTime_; }

 private:
  SkyViewCamera& camera_;
  std::optional<QPointF> startPosition_;
  std::optional<base::DateTime> startTime_;
  double startAzimuth_ = 0;
  double startPitch_ = 0;
  double startPanX_ = 0;
  double startPanY_ = 0;
};

}  // namespace orvane::home
