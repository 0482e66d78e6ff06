#pragma once

#include <memory>

#include "camera/camera_driver.h"
#include "camera/connections/camera_clock.h"
#include "planning/eclipse_planner/sequence/shoot_plan_runner.h"

namespace orvane::planning {

// A schedule run's camera over a connected camera driver (a body or the
// virtual camera): each frame is a shutter press held for the shutter time
// and released. It does not write the exposure: the body shoots at the
// settings it holds, since the exposure write of the camera remote's
// controller is not part of this build.
class DriverShotCamera final : public ScheduleShotCamera {
 public:
  DriverShotCamera(std::shared_ptr<camera::CameraDriver> driver, camera::CameraClock& timers)
      : driver_(std::move(driver)), timers_(timers) {}

  bool connected() const override { return driver_ && driver_->connected(); }
  bool writesExposure() const override { return false; }
  QCoro::Task<> applyExposure(const common::ExposureSetting& shot) override;
  QCoro::Task<> capture(const common::ExposureSetting& shot) override;

 private:
  std::shared_ptr<camera::CameraDriver> driver_;
  camera::CameraClock& timers_;
};

}  // namespace orvane::planning
