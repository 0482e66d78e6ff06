#pragma once

#include <span>
#include <vector>

#include "common/settings/exposure_setting.h"
#include "planning/eclipse_planner/core/eclipse_shot_timeline.h"

namespace orvane::planning {

class EclipseExposureTableState;

// The timed shots of the table's eclipse from its rows and the "exp."
// settings, with the camera's per-frame time; empty without rows.
std::vector<EclipseShot> buildShotTimeline(const EclipseExposureTableState& table);
// The same shots as exposure settings: time, ISO, f-number, shutter and
// label, the bracket step (a double) as the extra value.
std::vector<common::ExposureSetting> shotsAsExposureSettings(const EclipseExposureTableState& table);
std::vector<common::ExposureSetting> shotsAsExposureSettings(std::span<const EclipseShot> shots);

// Consecutive settings of the same time form one burst.
std::vector<std::vector<common::ExposureSetting>> groupShotsByTime(std::span<const common::ExposureSetting> settings);

// How the bursts fit: a burst lasts settingsChangeMs for each change of
// settings (and its first), its shutter times and perShotMs per frame; it
// overruns when longer than the gap to the next burst.
EclipseShotBudget shotBudget(std::span<const common::ExposureSetting> settings, double settingsChangeMs = 250,
                             double perShotMs = 400);

}  // namespace orvane::planning
