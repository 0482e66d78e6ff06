#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

#include "common/sky/core/sky_framing.h"
#include "common/state/core/port_registry.h"
#include "platform/core/listenable.h"
#include "viewfinder/page/core/aerial_shot_settings.h"
#include "viewfinder/scene/core/sweep_paths.h"

class QWidget;
class QRectF;
class QSizeF;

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
inline common::Port<AerialPresetsPort> aerialPresetsPort{"viewfinder/page/AerialPresetsPort",
                                                         common::PortNeed::optional};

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

// The panel under the sky frame, made by the sky search, and how to place it
// for the frame (in the overlay's coordinates), the overlay's size and its
// bottom inset.
struct SkySearchTargetPanelView {
  QWidget* widget = nullptr;
  std::function<void(const QRectF& frame, const QSizeF& overlay, double bottomInset)> place{};
};

// The shell's sky search, whose views the page shows while its sky finder is
// open; the page may not include the shell. Without it the finder shows its
// frame alone and can start no search.
struct SkySearchViewsPort {
  // The results panel of the current search; it follows the search.
  std::function<QWidget*(QWidget* parent)> resultsPanel{};
  // The years and target buttons: a target starts a search of the framing
  // that `framing` gives at that moment; `onClose` closes the finder.
  std::function<SkySearchTargetPanelView(QWidget* parent, std::function<common::SkyFraming()> framing,
                                         std::function<void()> onClose)>
      targetPanel{};
  // The region of the search with a target; none while no target is chosen.
  std::function<std::optional<common::SkyFraming>()> searchRegion{};
  // A new region for the search with a target, which runs again.
  std::function<void(const common::SkyFraming&)> setSearchRegion{};
  // Ends the search (the finder closed).
  std::function<void()> clearSearch{};
  // Tells of every change of the search.
  std::function<platform::Listenable*()> changes{};
  // The horizon's Sun and Moon sweeps follow the picked framing's altitude
  // while no search has a target, and go back to their defaults.
  std::function<void(const common::SkyFraming&)> showFramingSweep{};
  std::function<void()> clearFramingSweep{};
};
inline common::Port<SkySearchViewsPort> skySearchViewsPort{"viewfinder/page/SkySearchViewsPort",
                                                           common::PortNeed::optional};

}  // namespace orvane::viewfinder
