#pragma once

namespace orvane::planning {

// The exposure bracketing switch and the shots taken per bracket.
struct BracketingSettings {
  bool on = false;
  int shotsPerBracket = 5;
};

// The bracketing of the shared exposure settings ("exp.brackets_on",
// "exp.bracket_shots"), restored from the store first when this run has not
// read them yet.
BracketingSettings currentBracketingSettings();

}  // namespace orvane::planning
