#include "common/markers/local_marker_visibility.h"

#include "platform/core/preferences.h"

namespace orvane::common::inline markers {

platform::ValueNotifier<bool>& localMarkersVisible() {
  static platform::ValueNotifier<bool> visible(
      platform::Preferences::instance().getBool(kPrefHomeMapLocalMarkers).value_or(true));
  return visible;
}

void setLocalMarkersVisible(bool visible) {
  // The map layer follows the notifier at once; the store only keeps the choice.
  localMarkersVisible().setValue(visible);
  platform::Preferences::instance().setBool(kPrefHomeMapLocalMarkers, visible);
}

void showLocalMarkersAgain() { setLocalMarkersVisible(true); }

}  // namespace orvane::common::markers
