/*
 * Writes or removes a pin's latitude and longitude as a pair, so a call never leaves one half of
 * an older position beside a new one.
 */
#include "map/pins/pin_position_store.h"

#include "platform/core/preferences.h"

namespace orvane::map {

void storePinPosition(const std::optional<common::GeoPoint>& position, const std::string& latitudeKey,
                      const std::string& longitudeKey) {
  auto& preferences = platform::Preferences::instance();
  if (!position) {
    preferences.remove(latitudeKey);
    preferences.remove(longitudeKey);
    return;
  }
  preferences.setDouble(latitudeKey, position->latitude);
  preferences.setDouble(longitudeKey, position->longitude);
}

}  // namespace orvane::map
