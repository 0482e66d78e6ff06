#pragma once

#include <string>

#include "common/l10n/app_localizations.h"
#include "common/settings/display_setting_types.h"
#include "planning/meteors/core/meteor_shower.h"

namespace orvane::planning {

// The texts of the meteor-shower views, from the cards messages.

// An entry speed: with US units thousands of miles per hour ("133k mph"),
// else the message meteor_kms with the whole km/s ("59km/s").
std::string meteorSpeedText(const common::AppLocalizations& messages, double velocityKmS,
                            common::UnitSystem unitSystem);

// meteor_speed_slow, meteor_speed_medium or meteor_speed_fast.
std::string meteorSpeedClassText(const common::AppLocalizations& messages, double velocityKmS);

// meteor_pop_bright, meteor_pop_mixed or meteor_pop_faint.
std::string meteorPopulationClassText(const common::AppLocalizations& messages, double populationIndex);

// meteor_moon_dark, meteor_moon_some or meteor_moon_washed.
std::string moonConditionText(const common::AppLocalizations& messages, MoonCondition condition);

// The shower's name in the language of the messages.
std::string meteorShowerName(const MeteorShowerRecord& shower, const common::AppLocalizations& messages);

// The parent body's name: the Chinese one for Chinese messages, else the
// English one.
std::string meteorParentName(const MeteorShowerRecord& shower, const common::AppLocalizations& messages);

}  // namespace orvane::planning
