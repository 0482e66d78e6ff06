#pragma once

#include "platform/core/value_notifier.h"

namespace orvane::user_data {

// The recording panel collapsed to its pill.
platform::ValueNotifier<bool>& recordingPanelMinimised();
// The full recording panel shown over the home page: the home page counts it
// as an open pane while this is true.
platform::ValueNotifier<bool>& recordingPanelOpen();

// Shows the full panel again (open only while a recording runs); the live
// path line follows the minimised flag and comes back with it.
void expandRecordingPanel();
// Collapses the panel to its pill; the live path line leaves the map.
void minimiseRecordingPanel();

}  // namespace orvane::user_data
