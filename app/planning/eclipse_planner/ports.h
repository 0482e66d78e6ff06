#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "common/settings/exposure_setting.h"
#include "common/state/core/port_registry.h"
#include "planning/eclipse_planner/core/eclipse_bracket_plan.h"
#include "planning/eclipse_planner/core/eclipse_sky_condition.h"
#include "platform/core/listener_handle.h"

namespace orvane::camera {
class AstroCaptureSource;
}  // namespace orvane::camera

namespace orvane::planning {

// What the eclipse exposure planner needs of the viewfinder, the skyglow
// layer and the home map's camera direction. While a member is empty the
// planner treats every direction as framed, the viewfinder as closed, the
// sky as free of skyglow, and offers no aiming.
struct EclipsePlannerHooks {
  // Whether the direction (degrees: azimuth, altitude) lies in the
  // viewfinder's frame; true while the viewfinder is closed.
  std::function<bool(double azimuth, double altitude)> inViewfinderFrame{};
  // Whether the viewfinder is open (publishes its camera).
  std::function<bool()> viewfinderOpen{};
  // The skyglow's share of the sky's brightness, 0..1.
  std::function<double()> skyglowExposureFactor{};
  // Points the shared camera direction to the azimuth (degrees).
  std::function<void(double azimuth)> setCameraDirection{};
  // Whether the signed-in user has staff rights; nobody has them while empty.
  std::function<bool()> staffToolsEnabled{};
};

inline common::Port<EclipsePlannerHooks> eclipsePlannerHooksPort{"planning/eclipse_planner/EclipsePlannerHooks",
                                                                 common::PortNeed::optional};

// Whether the signed-in user has staff rights (photo-feedback tools).
inline bool eclipseStaffToolsEnabled() {
  const auto& hooks = eclipsePlannerHooksPort.get();
  return hooks.staffToolsEnabled && hooks.staffToolsEnabled();
}

// The camera the planner shoots with, as the camera remote reports it.
struct EclipseCameraLink {
  std::string identity;  // the same text while the same body stays linked
  bool connected = false;
  std::optional<double> perFrameMs;      // the camera's time per frame
  std::optional<CameraBracket> bracket;  // the bracket the camera makes itself
  bool savesEveryFrameToHost = false;    // frames come back through the host-image queue
};

// A timed run of shots on a camera. UI loop only.
class ScheduleRun {
 public:
  virtual ~ScheduleRun() = default;
  virtual void start() = 0;
  // Stops firing; `done` runs once the shot in flight has finished.
  virtual void stop(std::function<void()> done) = 0;
  // Shots fired so far.
  virtual int progress() const = 0;
  // Shutter releases so far: one per shot unless the camera brackets by itself.
  virtual int shutterCount() const { return progress(); }
  // The slot times whose first frame was released to fire; none for a run
  // that does not go by slots.
  virtual std::set<base::DateTime> startedSlots() const { return {}; }
  virtual platform::ListenerHandle addListener(std::function<void()> listener) = 0;
};

// What the planner needs of the camera remote and the shoot sequencer. While
// the port is empty there is no camera link and runs are not available.
struct CameraRemoteHooks {
  // The current camera link; none without a camera.
  std::function<std::optional<EclipseCameraLink>()> currentCameraLink{};
  // Calls the listener whenever the camera link changes.
  std::function<platform::ListenerHandle(std::function<void()> listener)> listenToCameraLink{};
  // A run firing `shots` on the linked camera at their times by `clock`.
  std::function<std::unique_ptr<ScheduleRun>(const EclipseCameraLink& camera, std::function<base::DateTime()> clock,
                                             std::vector<common::ExposureSetting> shots)>
      createScheduleRun{};
  // Whether the capture source is the camera remote's shoot controller: a
  // photographic camera that hands its photos back for metering. None is
  // while the member is empty (the camera remote offers no such controller).
  std::function<bool(const camera::AstroCaptureSource& source)> isShootController{};
};
inline common::Port<CameraRemoteHooks> cameraRemoteHooksPort{"planning/eclipse_planner/CameraRemoteHooks",
                                                             common::PortNeed::optional};

// What the planner needs of the weather forecast sources.
struct EclipseForecastHooks {
  // The atmosphere of the forecast hour nearest to the time (ms) within 3
  // hours at the place; none without such an hour and on any failure.
  std::function<QCoro::Task<std::optional<AtmosphereEstimate>>(std::int64_t timeMs, double latitude,
                                                                double longitude)>
      fetchAtmosphereEstimate{};
};
inline common::Port<EclipseForecastHooks> eclipseForecastHooksPort{"planning/eclipse_planner/EclipseForecastHooks",
                                                                   common::PortNeed::optional};

// The camera link the port reports; none while the port is empty.
inline std::optional<EclipseCameraLink> currentEclipseCameraLink() {
  const auto& hooks = cameraRemoteHooksPort.get();
  return hooks.currentCameraLink ? hooks.currentCameraLink() : std::nullopt;
}

}  // namespace orvane::planning
