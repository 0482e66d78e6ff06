/*
 * Fills the chip's port with functions that ask the connection manager and the run controller at
 * each call, so the chip reads the present state without knowing the camera classes. It has to run
 * before a chip is built, since the chip subscribes in its constructor.
 */
#include "map/overlays/map_chrome/ui/camera_activity_registration.h"

#include <chrono>
#include <cstdint>
#include <memory>

#include "camera/capture/manual_interval.h"
#include "camera/connections/camera_connection_manager.h"
#include "map/overlays/map_chrome/ports.h"

namespace orvane::map {

void registerCameraActivity() {
  cameraActivityPort.fill(CameraActivityPort{
      .heldShutterSince = []() -> std::optional<std::chrono::system_clock::time_point> {
        const std::optional<std::int64_t> start = camera::CameraConnectionManager::instance().latchedHoldStart();
        if (!start) return std::nullopt;
        // The start counts microseconds from the system clock's epoch, the same clock the chip
        // subtracts it from.
        return std::chrono::system_clock::time_point(std::chrono::microseconds(*start));
      },
      .intervalPhase = [] { return camera::captureRunController()->phase; },
      .shotsTaken = [] { return static_cast<int>(camera::captureRunController()->framesDone); },
      .shotsPlanned = [] { return static_cast<int>(camera::captureRunController()->schedule.frameCount); },
      .listen = [](std::function<void()> changed) {
        // Both the run and the manager (a held shutter) change what the chip shows.
        auto run = std::make_shared<platform::ListenerHandle>(camera::captureRunController()->addListener(changed));
        // The first listener took a copy of the callback, so this one may move it. Shared pointers
        // let copies of the removing function below act on the same two handles.
        auto manager = std::make_shared<platform::ListenerHandle>(
            camera::CameraConnectionManager::instance().addListener(std::move(changed)));
        return platform::ListenerHandle([run, manager] {
          run->remove();
          manager->remove();
        });
      },
      .openCameraRemote = {}});
}

}  // namespace orvane::map
