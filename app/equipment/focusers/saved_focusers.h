#pragma once

#include <vector>

#include "equipment/focusers/core/saved_focuser.h"
#include "platform/core/value_notifier.h"

namespace orvane::equipment {

// The focusers the user has saved, application-wide.
platform::ValueNotifier<std::vector<SavedFocuser>>& savedFocusers();

// Writes the saved focusers, the simulated rig's left out, as a JSON list
// under "focuser_saved".
void saveSavedFocusers();

}  // namespace orvane::equipment
