/*
 * Holds the chase point and its name in two process-wide notifiers. Write both through
 * setChasePoint(), which keeps them in step.
 */
#include "aerospace/aircraft/aircraft_chase_point.h"

#include <utility>

#include "aerospace/corridors/chase_point_picking_mode.h"

namespace orvane::aerospace {

platform::ValueNotifier<std::optional<common::GeoPoint>>& aircraftChasePoint() {
  static platform::ValueNotifier<std::optional<common::GeoPoint>> point;
  return point;
}

platform::ValueNotifier<std::optional<std::string>>& aircraftChasePointName() {
  static platform::ValueNotifier<std::optional<std::string>> name;
  return name;
}

void setChasePoint(std::optional<common::GeoPoint> point, std::optional<std::string> name) {
  // The name first, so a listener of the point reads the name that goes with it.
  aircraftChasePointName().setValue(point ? std::move(name) : std::nullopt);
  aircraftChasePoint().setValue(point);
}

// A tap outside picking mode changes nothing. A tap that is taken does not end picking mode here,
// so the next one moves the point again.
bool takeChasePointFromTap(const common::GeoPoint& point, std::optional<std::string> name) {
  if (!chasePointPickingMode().value()) return false;
  setChasePoint(point, std::move(name));
  return true;
}

}  // namespace orvane::aerospace
