#pragma once

namespace orvane::root {

// The home map shows the recording pill or panel while a track is recorded.
void installTrackRecordingOverlay();

}  // namespace orvane::root
