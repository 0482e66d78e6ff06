#pragma once

#include <qcoro/qcorotask.h>

#include <vector>

#include "platform/core/value_notifier.h"
#include "viewfinder/page/core/aerial_shot_settings.h"

namespace orvane::viewfinder {

// The process-wide list of drone presets the aerial simulation picks from:
// first the catalogue's presets as they stand (only the user's own drone
// without a catalogue), then, once downloaded, the catalogue merged with the
// download. UI thread.
platform::ValueNotifier<std::vector<DronePreset>>& dronePresetList();

// Downloads the presets once per run: the first call starts the download,
// every call (also a later one) waits for that same download; a download
// that gives a list replaces the preset list. Without a catalogue it ends at
// once and changes nothing.
QCoro::Task<> loadDronePresetsOnce();

// The presets of the user's short list, in its order (most recently chosen
// first); ids without a preset are skipped.
std::vector<DronePreset> myDronePresets();

// Back to the catalogue's list, with no download made (tests).
void resetDronePresetListForTesting();

}  // namespace orvane::viewfinder
