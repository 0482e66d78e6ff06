/*
 * Holds two process-wide flags and switches them together; expanding without a recording clears
 * the minimised flag but leaves the open flag as it was, so both can be false at once.
 */
#include "user_data/tracks/recording/recording_panel_flags.h"

#include "user_data/tracks/recording/track_recorder.h"

namespace orvane::user_data {

platform::ValueNotifier<bool>& recordingPanelMinimised() {
  static platform::ValueNotifier<bool> flag(false);
  return flag;
}

platform::ValueNotifier<bool>& recordingPanelOpen() {
  static platform::ValueNotifier<bool> flag(false);
  return flag;
}

void expandRecordingPanel() {
  recordingPanelMinimised().setValue(false);
  if (trackRecorder().isRecording()) recordingPanelOpen().setValue(true);
}

void minimiseRecordingPanel() {
  recordingPanelMinimised().setValue(true);
  recordingPanelOpen().setValue(false);
}

}  // namespace orvane::user_data
