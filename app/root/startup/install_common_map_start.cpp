#include "root/startup/install_common_map_start.h"

#include <optional>
#include <vector>

#include "common/context/location_service.h"
#include "common/context/ports.h"
#include "map/state/home_map_camera.h"

namespace orvane::root {

namespace {

constexpr common::GeoPoint kDemonstrationPoint{39.9042, 116.4074};
constexpr common::GeoPoint kDefaultCity{51.5074, -0.1278};

// A demonstration position (the substitute of a device that cannot be read)
// is the one kind of fix the location service marks as approximate.
bool demonstrationFlag() { return common::LocationService::instance().approximateFix; }

}  // namespace

void installMapStartPorts() {
  common::mapStartServicesPort.fill({
      .defaultPlaces =
          [] {
            std::vector<common::GeoPoint> places;
            if (demonstrationFlag()) places.push_back(kDemonstrationPoint);
            places.push_back(kDefaultCity);
            return places;
          },
      .deviceLatLngOrDemo = [] { return demonstrationFlag() ? kDemonstrationPoint : kDefaultCity; },
      .pendingCameraTarget =
          []() -> std::optional<common::GeoPoint> {
            const auto pending = map::homeMapCamera().pendingCamera();
            if (!pending) return std::nullopt;
            return pending->target;
          },
  });
}

}  // namespace orvane::root
