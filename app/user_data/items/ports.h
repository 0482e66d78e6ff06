#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

#include "common/state/core/port_registry.h"

namespace orvane::user_data {

// What applying a synced settings snapshot asks of the features whose
// settings it changed. A reload left empty is skipped: that feature reads
// its preferences on its next start.
struct SettingsSnapshotReloadPort {
  // Re-reads the application locale from "app_locale".
  std::function<QCoro::Task<>()> reloadAppLocale{};
  // Re-reads the SharpCap bridge endpoints.
  std::function<QCoro::Task<>()> reloadSharpCapEndpoints{};
  // Re-reads the home map's layer switches and weather-layer choices, which
  // the map's overlays follow.
  std::function<void()> reloadHomeMapLayers{};
};
inline common::Port<SettingsSnapshotReloadPort> settingsSnapshotReloadPort{
    "user_data/items/SettingsSnapshotReloadPort", common::PortNeed::optional};

}  // namespace orvane::user_data
