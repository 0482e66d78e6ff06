#include "aerospace/aircraft/aircraft_chase_point.h"

namespace orvane::aerospace {

platform::ValueNotifier<std::optional<common::GeoPoint>>& aircraftChasePoint() {
  static platform::ValueNotifier<std::optional<common::GeoPoint>> point;
  return point;
}

platform::ValueNotifier<std::optional<std::string>>& aircraftChasePointName() {
  static platform::ValueNotifier<std::optional<std::string>> name;
  return name;
}

}  // namespace orvane::aerospace
