#pragma once

#include <optional>

#include "common/settings/prefixed_prefs.h"
#include "planning/photo_calculators/panorama/core/panorama_settings.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// The process-wide panorama settings, created on first use with the defaults.
// Every change is published at once; the "pano." keys are written only when a
// caller saves, and then only those that changed since the last write.
platform::ValueNotifier<PanoramaSettings>& panoramaSettingsNotifier();

// The "pano." view of the preference store.
common::PrefixedPrefs& panoPrefs();

// Publishes `settings` when they differ from the current ones and marks the
// settings as touched (a later load then leaves them alone); saves the
// changed keys unless `save` is false (a drag in progress saves at its end).
void setPanoramaSettings(const PanoramaSettings& settings, bool save = true);

// Writes the keys in which the current settings differ from the last saved
// or loaded ones (from the defaults when there were none).
void savePanoramaSettingsIfChanged();

// Writes, in field order, every key whose value in `current` differs from
// `previous`; without `previous`, every key.
void writeChangedSettings(const std::optional<PanoramaSettings>& previous, const PanoramaSettings& current);

// Opens the store and, unless the settings were set already, reads every key
// and publishes the result (recorded as saved, so it is not written back).
// Acts once per process; later calls return at once.
void loadPanoramaSettings();

// Back to the state of a fresh process, for tests that run in one process.
void resetPanoramaSettingsForTesting();

}  // namespace orvane::planning
