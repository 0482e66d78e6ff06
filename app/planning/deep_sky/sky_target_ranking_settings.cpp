/*
 * Gathers the altitude limit, the moonlight policy and the three status colours from the shared
 * settings and palette into one value, so that a ranking takes them together.
 */
#include "planning/deep_sky/sky_target_ranking_settings.h"

#include "common/settings/ephemeris_settings.h"
#include "common/settings/theme_state.h"

namespace orvane::planning {

SkyTargetRankingSettings currentSkyTargetRankingSettings() {
  const common::ThemePalette& palette = common::currentPalette();
  return {.minTargetAltitude = common::minTargetAltitude(),
          .moonlight = common::moonlightFilter(),
          .statusGood = palette.statusGood.value,
          .statusCaution = palette.statusCaution.value,
          .statusBad = palette.statusBad.value};
}

}  // namespace orvane::planning
