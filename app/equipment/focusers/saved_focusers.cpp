/*
 * Keeps the saved focusers in one process-wide notifier and writes them out on request. Changing
 * the list does not store it; saveSavedFocusers() must be called afterwards.
 */
#include "equipment/focusers/saved_focusers.h"

#include "platform/core/preferences.h"

namespace orvane::equipment {

platform::ValueNotifier<std::vector<SavedFocuser>>& savedFocusers() {
  static platform::ValueNotifier<std::vector<SavedFocuser>> focusers;
  return focusers;
}

void saveSavedFocusers() {
  // Starts as an array, so an empty list is stored as "[]", not "null".
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const SavedFocuser& focuser : savedFocusers().value()) {
    if (!isVirtualFocuser(focuser)) list.push_back(savedFocuserJson(focuser));
  }
  platform::Preferences::instance().setString("focuser_saved", list.dump());
}

}  // namespace orvane::equipment
