/*
 * Turns meteor-shower values into the short texts of the meteor views. The three label functions
 * classify a record's number or take a condition, then look up one message key, so the wording and
 * language come from the messages passed in. Speeds are formatted here for the unit system, and
 * names follow the locale of the messages. Nothing is kept between calls.
 */
#include "planning/meteors/meteor_texts.h"

#include <cmath>
#include <cstdint>

#include "base/number_text.h"
#include "common/l10n/feature_texts.h"
#include "planning/meteors/core/meteor_shower_names.h"

namespace orvane::planning {

std::string meteorSpeedText(const common::AppLocalizations& messages, double velocityKmS,
                            common::UnitSystem unitSystem) {
  // US units skip the messages, so this text is the same in each language: 59 km/s gives 131.98,
  // shown in thousands.
  if (unitSystem == common::UnitSystem::us) {
    // 1 km/s is 2236.94 mph; the views show thousands of them.
    return base::roundedText(velocityKmS * 2236.94 / 1000) + "k mph";
  }
  // Rounded to a whole number before formatting, so 58.6 km/s is passed as 59.
  return messages.formatMessage("meteor_kms", {{"v", static_cast<std::int64_t>(std::llround(velocityKmS))}});
}

std::string meteorSpeedLabel(const common::AppLocalizations& messages, const MeteorShowerRecord& shower) {
  switch (meteorSpeedClass(shower.velocity)) {
    case MeteorSpeedClass::fast:
      return messages.message("meteor_speed_fast");
    case MeteorSpeedClass::medium:
      return messages.message("meteor_speed_medium");
    // The slow class leaves the switch, so the return below it serves as the fallback and no path
    // ends without a text.
    case MeteorSpeedClass::slow:
      break;
  }
  return messages.message("meteor_speed_slow");
}

std::string meteorPopulationLabel(const common::AppLocalizations& messages, const MeteorShowerRecord& shower) {
  switch (meteorPopulationClass(shower.populationIndex)) {
    case MeteorPopulationClass::bright:
      return messages.message("meteor_pop_bright");
    case MeteorPopulationClass::faint:
      return messages.message("meteor_pop_faint");
    case MeteorPopulationClass::mixed:
      break;
  }
  return messages.message("meteor_pop_mixed");
}

std::string moonConditionText(const common::AppLocalizations& messages, MoonCondition condition) {
  switch (condition) {
    case MoonCondition::dark:
      return messages.message("meteor_moon_dark");
    case MoonCondition::washed:
      return messages.message("meteor_moon_washed");
    case MoonCondition::some:
      break;
  }
  return messages.message("meteor_moon_some");
}

std::string meteorParentName(const MeteorShowerRecord& shower, const common::AppLocalizations& messages) {
  return common::pickByMessageLocale(messages, shower.parentEnglish, shower.parentChinese);
}

std::string meteorShowerName(const MeteorShowerRecord& shower, const common::AppLocalizations& messages) {
  // The code and locale name select the two-string overload from the names header, so this does
  // not call itself.
  return meteorShowerName(shower.code, messages.localeName());
}

}  // namespace orvane::planning
