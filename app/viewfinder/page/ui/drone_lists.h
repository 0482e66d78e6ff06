#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>
#include <optional>

#include "viewfinder/page/core/aerial_shot_settings.h"

namespace orvane::viewfinder {

// The lists the drone of the aerial simulation is picked from: the user's
// short list ("My Drones", most recently chosen first) and the full preset
// page over the drone preset list.

using DronePicked = std::function<void(const DronePreset& preset)>;

// The short list's content, the chosen drone ticked, and a last row "All
// Drones" that asks for the full preset page (`onBrowse`).
QWidget* buildMyDronesSheet(const QWidget* context, DronePicked onPicked, std::function<void()> onBrowse);
// The full preset page's content, each drone with its brand; mouse drags scroll it.
QWidget* buildDronePresetPage(const QWidget* context, DronePicked onPicked);

// The drone picker. It takes the keyboard focus away and reloads the drone
// choice first; then it shows the short list when it holds a drone that still
// exists, else the full preset page. A pick from the short list moves to its
// front; "All Drones" goes on to the preset page (while `context` is still
// shown), whose pick leaves the short list alone. None when dismissed or when
// `context` is gone.
QCoro::Task<std::optional<DronePreset>> chooseDrone(const QWidget* context);

// The preset page's refresh: the one download of the presets per run.
QCoro::Task<> reloadDronePresets();

}  // namespace orvane::viewfinder
