#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "camera/capture/core/interval_shoot_phase.h"
#include "common/state/core/port_registry.h"
#include "platform/core/listener_handle.h"

class QWidget;

namespace orvane::map {

// The phase of an interval run of the connected camera.
using camera::IntervalShootPhase;

// What the camera activity chip reads of the connected camera. Left empty
// (no camera subsystem), the chip never shows.
struct CameraActivityPort {
  // When a shutter was pressed and is being held; none when none is.
  std::function<std::optional<std::chrono::system_clock::time_point>()> heldShutterSince{};
  std::function<IntervalShootPhase()> intervalPhase{};
  std::function<int()> shotsTaken{};
  // The planned number of shots; below 1 without a planned count.
  std::function<int()> shotsPlanned{};
  // Calls `changed` whenever any of the above changes.
  std::function<platform::ListenerHandle(std::function<void()> changed)> listen{};
  // Opens the camera-remote screen as a dialog on the root navigator.
  std::function<void(QWidget* context)> openCameraRemote{};
};
inline common::Port<CameraActivityPort> cameraActivityPort{"map/overlays/map_chrome/CameraActivityPort",
                                                            common::PortNeed::optional};

// The planning history's actions behind the undo and redo buttons. Left
// empty, a tap changes nothing.
struct SceneHistoryActionsPort {
  // Undoes (redoes) the last step and tells the user which.
  std::function<void(QWidget* context, bool undo)> undoOrRedoFromButton{};
  // Keeps the history controls visible a while longer.
  std::function<void()> showControlsBriefly{};
};
inline common::Port<SceneHistoryActionsPort> sceneHistoryActionsPort{
    "map/overlays/map_chrome/SceneHistoryActionsPort", common::PortNeed::optional};

}  // namespace orvane::map
