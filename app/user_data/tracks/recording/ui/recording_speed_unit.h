#pragma once

#include "platform/core/value_notifier.h"
#include "user_data/tracks/recording/ui/recording_readouts.h"

namespace orvane::user_data {

// The app-wide unit of the recording's speed readouts, created on first use
// from the display settings' speed unit (mph and m/s kept, every other unit
// gives km/h). UI thread.
platform::ValueNotifier<RecordingSpeedUnit>& recordingSpeedUnit();

// Steps the unit (km/h → mph → m/s → km/h) and writes it to the app's speed
// unit setting too, so other speed texts follow.
void cycleRecordingSpeedUnit();

}  // namespace orvane::user_data
