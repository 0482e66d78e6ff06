#include "planning/exposure/bracketing_settings.h"

#include <limits>

#include "platform/core/preferences.h"

namespace orvane::planning {

BracketingSettings readBracketingSettings(const platform::Preferences& preferences) {
  BracketingSettings settings;
  settings.on = preferences.getBool("exp.brackets_on").value_or(false);
  const auto shots = preferences.getInt("exp.bracket_shots");
  if (shots && *shots >= std::numeric_limits<int>::min() && *shots <= std::numeric_limits<int>::max()) {
    settings.shotsPerBracket = static_cast<int>(*shots);
  }
  return settings;
}

}  // namespace orvane::planning
