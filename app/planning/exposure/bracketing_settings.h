#pragma once

namespace orvane::platform {
class Preferences;
}  // namespace orvane::platform

namespace orvane::planning {

// The exposure bracketing switch and the shots taken per bracket.
struct BracketingSettings {
  bool on = false;
  int shotsPerBracket = 5;
};

// The settings as stored ("exp.brackets_on", "exp.bracket_shots"), with the
// defaults for what is missing.
BracketingSettings readBracketingSettings(const platform::Preferences& preferences);

}  // namespace orvane::planning
