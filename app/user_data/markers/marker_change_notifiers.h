#pragma once

#include <optional>
#include <string>

#include "platform/core/value_notifier.h"

namespace orvane::user_data {

// The process-wide notices of marker changes, on the UI loop. Every marker
// write and deletion bumps the counter; the changed-marker and
// deleted-marker notifiers carry the sid of the last one.
struct MarkerChangeNotifiers {
  platform::ValueNotifier<int> markersChanged{0};
  platform::ValueNotifier<std::optional<std::string>> changedMarker{std::nullopt};
  platform::ValueNotifier<std::optional<std::string>> deletedMarker{std::nullopt};
};

// The application's notifiers.
MarkerChangeNotifiers& markerChangeNotifiers();

// A marker was saved: bumps the counter and publishes its sid in the
// changed-marker notifier; listeners run even when the same sid changes twice
// in a row.
void notifyMarkerChanged(const std::string& sid);

// A marker was deleted: bumps the counter and publishes its sid in the
// deleted-marker notifier; listeners run even when the same sid is deleted
// twice in a row.
void notifyMarkerDeleted(const std::string& sid);

}  // namespace orvane::user_data
