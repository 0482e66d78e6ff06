#pragma once

#include "platform/core/value_notifier.h"

namespace orvane::common::inline markers {

// The preference that keeps whether the user's own markers show on the home map.
inline constexpr const char* kPrefHomeMapLocalMarkers = "PREF_HOME_MAP_LOCAL_MARKERS";

// Whether the user's own markers show on the home map: read from the
// preference store on first use (shown when nothing is stored). UI thread.
platform::ValueNotifier<bool>& localMarkersVisible();

// Shows or hides the user's own markers at once and stores the choice.
void setLocalMarkersVisible(bool visible);

// The action of the message that a marker was saved while its layer was
// hidden: shows the user's own markers again.
void showLocalMarkersAgain();

}  // namespace orvane::common::markers
