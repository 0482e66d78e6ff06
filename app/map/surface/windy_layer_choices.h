#pragma once

#include <optional>
#include <string>

#include "platform/core/value_notifier.h"

namespace orvane::map {

inline constexpr const char* kPrefHomeMapWindyOverlay = "PREF_HOME_MAP_WINDY_OVERLAY";
inline constexpr const char* kPrefHomeMapWindyModel = "PREF_HOME_MAP_WINDY_MODEL";
inline constexpr const char* kPrefHomeMapWindyLevel = "PREF_HOME_MAP_WINDY_LEVEL";

// What the weather map draws: the overlay id ("satellite" first), the chosen
// forecast model (none first) and the altitude level id ("surface" first).
// The weather engine listens to them; the layers sheet sets them. UI thread,
// for the process.
platform::ValueNotifier<std::string>& windyOverlayChoice();
platform::ValueNotifier<std::optional<std::string>>& windyModelChoice();
platform::ValueNotifier<std::string>& windyLevelChoice();

// Each publishes the id (listeners hear only of a change) and stores it.
void setWindyOverlay(const std::string& overlayId);
void setWindyModel(const std::string& modelId);
void setWindyLevel(const std::string& levelId);

// Takes the stored values back when they are still allowed: an overlay of
// the catalogue, a model of the restored overlay, a level of the table.
void restoreWindyLayerChoices();

// Back to the first values (tests).
void resetWindyLayerChoicesForTesting();

}  // namespace orvane::map
