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

// The shower's speed class: meteor_speed_fast from 60 km/s, meteor_speed_medium
// above 35, else meteor_speed_slow.
std::string meteorSpeedLabel(const common::AppLocalizations& messages, const MeteorShowerRecord& shower);

// The shower's brightness mix from its population index r: meteor_pop_bright
// up to 2.2, meteor_pop_faint from 2.8, else meteor_pop_mixed.
std::string meteorPopulationLabel(const common::AppLocalizations& messages, const MeteorShowerRecord& shower);

// meteor_moon_dark, meteor_moon_some or meteor_moon_washed.
std::string moonConditionText(const common::AppLocalizations& messages, MoonCondition condition);

// The shower's name in the language of the messages.
std::string meteorShowerName(const MeteorShowerRecord& shower, const common::AppLocalizations& messages);

// The parent body's name: the Chinese one for Chinese messages, else the
// English one.
std::string meteorParentName(const MeteorShowerRecord& shower, const common::AppLocalizations& messages);

}  // namespace orvane::planning
