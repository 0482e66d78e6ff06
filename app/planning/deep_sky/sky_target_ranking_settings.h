#pragma once

#include "planning/deep_sky/core/sky_target_ranking.h"

namespace orvane::planning {

// The ranking settings of the moment: "minTargetAltitude" and the moonlight
// policy with its limits from the ephemeris settings, the status colours of
// the current palette. Read once per list on the UI thread.
SkyTargetRankingSettings currentSkyTargetRankingSettings();

}  // namespace orvane::planning
