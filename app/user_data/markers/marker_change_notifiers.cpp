#include "user_data/markers/marker_change_notifiers.h"

namespace orvane::user_data {
namespace {

// Passing through none first makes the notifier fire for a repeated sid.
void republish(platform::ValueNotifier<std::optional<std::string>>& notifier, const std::string& sid) {
  notifier.setValue(std::nullopt);
  notifier.setValue(sid);
}

}  // namespace

MarkerChangeNotifiers& markerChangeNotifiers() {
  static MarkerChangeNotifiers notifiers;
  return notifiers;
}

void notifyMarkerChanged(const std::string& sid) {
  MarkerChangeNotifiers& notifiers = markerChangeNotifiers();
  notifiers.markersChanged.setValue(notifiers.markersChanged.value() + 1);
  republish(notifiers.changedMarker, sid);
}

void notifyMarkerDeleted(const std::string& sid) {
  MarkerChangeNotifiers& notifiers = markerChangeNotifiers();
  notifiers.markersChanged.setValue(notifiers.markersChanged.value() + 1);
  republish(notifiers.deletedMarker, sid);
}

}  // namespace orvane::user_data
