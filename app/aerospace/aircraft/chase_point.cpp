#include "aerospace/aircraft/chase_point.h"

#include "aerospace/corridors/chase_point_picking_mode.h"

namespace orvane::aerospace {

platform::ValueNotifier<std::optional<common::GeoPoint>>& chasePoint() {
  static platform::ValueNotifier<std::optional<common::GeoPoint>> point;
  return point;
}

platform::ValueNotifier<std::optional<std::string>>& chasePointName() {
  static platform::ValueNotifier<std::optional<std::string>> name;
  return name;
}

void setChasePoint(std::optional<common::GeoPoint> point, std::optional<std::string> name) {
  // The name first, so a listener of the point reads the name that goes with it.
  chasePointName().setValue(point ? std::move(name) : std::nullopt);
  chasePoint().setValue(point);
}

bool takeChasePointFromTap(const common::GeoPoint& point, std::optional<std::string> name) {
  if (!chasePointPickingMode().value()) return false;
  setChasePoint(point, std::move(name));
  return true;
}

}  // namespace orvane::aerospace
