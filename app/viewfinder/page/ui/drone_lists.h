#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>

#include "viewfinder/page/core/aerial_shot_settings.h"

namespace orvane::viewfinder {

// The lists the drone of the aerial simulation is picked from: the user's
// short list ("My Drones", most recently chosen first) and the full preset
// page over the drone preset list.

using DronePicked = std::function<void(const DronePreset& preset)>;

// The short list's content, the chosen drone ticked.
QWidget* buildMyDronesSheet(const QWidget* context, DronePicked onPicked);
// The full preset page's content, each drone with its brand; mouse drags scroll it.
QWidget* buildDronePresetPage(const QWidget* context, DronePicked onPicked);

// The drone picker: the short list when it holds a drone, else the preset
// page. The pick becomes the chosen drone; one from the short list also
// moves to its front. Completes when the sheet has closed.
QCoro::Task<> pickDronePreset(const QWidget* context, DronePicked onPicked);

// The preset page's refresh: the one download of the presets per run.
QCoro::Task<> reloadDronePresets();

}  // namespace orvane::viewfinder
