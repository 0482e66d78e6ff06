#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

#include "common/state/core/port_registry.h"
#include "platform/core/listenable.h"
#include "viewfinder/page/core/aerial_shot_settings.h"
#include "viewfinder/scene/core/sweep_paths.h"

class QWidget;

namespace orvane::viewfinder {

// The drone presets of the aerial simulation, which belong to the drone
// catalogue (built-in presets merged with the downloaded and cached ones).
// Without it the simulation knows only the user's own drone ("custom") and
// downloads nothing.
struct AerialPresetsPort {
  // The catalogue's presets as they stand.
  std::function<std::vector<DronePreset>()> dronePresets{};
  // Downloads the presets and gives the catalogue merged with them; none
  // when the download failed.
  std::function<QCoro::Task<std::optional<std::vector<DronePreset>>>()> fetchDronePresets{};
};
inline common::Port<AerialPresetsPort> aerialPresetsPort{"viewfinder/page/AerialPresetsPort", common::PortNeed::optional};

// The home map's editor of the camera pin's height, which the page's camera
// height sheet holds. Without it the page has no camera height sheet.
struct CameraHeightEditorPort {
  std::function<QWidget*(QWidget* parent)> cameraHeightEditor{};
};
inline common::Port<CameraHeightEditorPort> cameraHeightEditorPort{"viewfinder/page/CameraHeightEditorPort",
                                                                   common::PortNeed::optional};

// The Sun and Moon sweeps the page draws along its horizon, which the sky
// range service computes. Without it the page draws no sweep.
struct SweepTracksPort {
  // The sweeps to draw now: none while the page's sweep switch is off.
  std::function<std::vector<SweepTrack>()> sweepTracks{};
  // Tells of every change of those sweeps.
  std::function<platform::Listenable*()> sweepChanges{};
};
inline common::Port<SweepTracksPort> sweepTracksPort{"viewfinder/page/SweepTracksPort", common::PortNeed::optional};

}  // namespace orvane::viewfinder
