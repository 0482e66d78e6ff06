/*
 * Writes a saved focuser as JSON and recognises simulated focusers by their key.
 */
#include "equipment/focusers/core/saved_focuser.h"

namespace orvane::equipment {

nlohmann::ordered_json savedFocuserJson(const SavedFocuser& focuser) {
  nlohmann::ordered_json map = {{"bleId", focuser.bleId}, {"label", focuser.label}, {"key", focuser.key}};
  if (focuser.travelMax) map["travelMax"] = *focuser.travelMax;
  if (focuser.lastConnected) map["lastConnected"] = focuser.lastConnected->toIso8601String();
  return map;
}

// Searching backwards from position 0 can match only at the start, so "virtual:" further inside a
// key does not count.
bool isVirtualFocuser(const SavedFocuser& focuser) { return focuser.key.rfind("virtual:", 0) == 0; }

}  // namespace orvane::equipment
