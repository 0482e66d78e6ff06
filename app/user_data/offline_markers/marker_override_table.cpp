#include "user_data/offline_markers/marker_override_table.h"

#include <exception>
#include <optional>

#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::user_data {
namespace {

std::map<std::string, MarkerOverride>& table() {
  static std::map<std::string, MarkerOverride> overrides;
  return overrides;
}

}  // namespace

const std::map<std::string, MarkerOverride>& markerOverrideTable() { return table(); }

void loadMarkerOverrides() {
  const std::optional<std::string> stored = platform::Preferences::instance().getString(kPrefMarkerOverrides);
  if (!stored || stored->empty()) {
    table().clear();
    return;
  }
  try {
    table() = markerOverridesFromJsonText(*stored);
  } catch (const std::exception& error) {
    // The preference arrives from other devices through the settings sync.
    platform::logLine(std::string("marker overrides: ") + kPrefMarkerOverrides + " unreadable: " + error.what());
    table().clear();
  }
}

}  // namespace orvane::user_data
