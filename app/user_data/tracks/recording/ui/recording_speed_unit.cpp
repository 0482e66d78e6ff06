/*
 * Keeps one shared speed unit for the recording readouts and maps it to and from the app's display
 * setting. The setting seeds the shared value on first use; after that, cycling updates the value
 * first and the setting second.
 */
#include "user_data/tracks/recording/ui/recording_speed_unit.h"

#include "common/settings/display_settings.h"

namespace orvane::user_data {
namespace {

using common::WindSpeedUnit;

// Several settings can collapse into km/h here, so mapping back may not restore the original one;
// the first cycle then overwrites it with mph.
RecordingSpeedUnit fromSetting(WindSpeedUnit unit) {
  switch (unit) {
    case WindSpeedUnit::mph: return RecordingSpeedUnit::mph;
    case WindSpeedUnit::ms: return RecordingSpeedUnit::ms;
    default: return RecordingSpeedUnit::kmh;
  }
}

WindSpeedUnit toSetting(RecordingSpeedUnit unit) {
  switch (unit) {
    case RecordingSpeedUnit::mph: return WindSpeedUnit::mph;
    case RecordingSpeedUnit::ms: return WindSpeedUnit::ms;
    case RecordingSpeedUnit::kmh: return WindSpeedUnit::kmh;
  }
  return WindSpeedUnit::kmh;
}

}  // namespace

platform::ValueNotifier<RecordingSpeedUnit>& recordingSpeedUnit() {
  // A function-local static runs its initialiser once, so later calls do not read the setting
  // again.
  static platform::ValueNotifier<RecordingSpeedUnit> unit(
      fromSetting(common::DisplaySettings::instance().speedUnit()));
  return unit;
}

void cycleRecordingSpeedUnit() {
  const RecordingSpeedUnit next = nextRecordingSpeedUnit(recordingSpeedUnit().value());
  recordingSpeedUnit().setValue(next);
  common::DisplaySettings::instance().setSpeedUnit(toSetting(next));
}

}  // namespace orvane::user_data
