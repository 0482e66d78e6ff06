#include "map/selection/tap_point_pick.h"

#include <cmath>

#include "common/geo/web_mercator.h"
#include "map/overlays/controller/home_map_controller.h"
#include "map/selection/crosshair_press_record.h"
#include "map/selection/home_selection.h"
#include "map/selection/ports.h"
#include "platform/core/log.h"

namespace orvane::map {

namespace {

std::string messageOr(const std::string& key, const char* english) {
  if (const auto& text = selectionMapServicesPort.get().messageText) return text(key);
  return english;
}

// The distance in world pixels at `zoom` between two points (256-pixel tiles).
double projectedPixels(const common::GeoPoint& a, const common::GeoPoint& b, double zoom) {
  const double dx = common::lngToWorldPixelX(a.longitude, zoom) - common::lngToWorldPixelX(b.longitude, zoom);
  const double dy = common::latToWorldPixelY(a.latitude, zoom) - common::latToWorldPixelY(b.latitude, zoom);
  return std::hypot(dx, dy);
}

}  // namespace

SelectionCandidate tapPointCandidate(const common::GeoPoint& point, std::string icon, std::string title,
                                     std::function<void()> action) {
  return SelectionCandidate{.rank = 0,
                            .title = std::move(title),
                            .icon = std::move(icon),
                            .id = "tap_point",
                            .latitude = point.latitude,
                            .longitude = point.longitude,
                            .action = std::move(action)};
}

std::vector<SelectionCandidate> addMapCenterCandidate(std::vector<SelectionCandidate> candidates,
                                                      const common::GeoPoint& point, double radius,
                                                      const std::string& mapCenterTitle) {
  const HomeMapController& controller = HomeMapController::instance();
  const std::optional<common::GeoPoint> centre = controller.currentCameraTarget();
  const std::optional<double> zoom = controller.currentCameraZoom();
  if (!centre || !zoom) return candidates;
  const bool near = wasCrosshairPressed() || projectedPixels(point, *centre, *zoom) <= radius;
  if (!near) return candidates;
  candidates.push_back(SelectionCandidate{.rank = static_cast<int>(candidates.size()),
                                          .title = mapCenterTitle,
                                          .icon = std::string("crop_free"),
                                          .id = "map_center",
                                          .latitude = centre->latitude,
                                          .longitude = centre->longitude,
                                          .action = [] { selectMapCentre(); }});
  return candidates;
}

void pickTapPoint(const common::GeoPoint& point, std::string icon, std::string title, std::function<void()> action,
                  double radius) {
  std::vector<SelectionCandidate> candidates = addMapCenterCandidate(
      {tapPointCandidate(point, std::move(icon), std::move(title), std::move(action))}, point, radius,
      messageOr("hmap_map_center", "Map center"));
  if (candidates.size() == 1) {
    if (candidates.front().action) candidates.front().action();
    return;
  }
  bool anyIcon = false;
  for (const SelectionCandidate& candidate : candidates) anyIcon = anyIcon || candidate.icon.has_value();
  const std::string heading = anyIcon ? messageOr("hmsel_choose_point_title", "Choose a point")
                                      : messageOr("hmsel_choose_marker_title", "Choose a marker");
  if (const auto& chooser = selectionMapServicesPort.get().showCandidateChooser) {
    chooser(std::move(candidates), heading);
    return;
  }
  platform::logLine("[home-map] no candidate chooser; the tapped point is taken");
  if (candidates.front().action) candidates.front().action();
}

void focusOnlineMarkerOnMap(const common::OnlineMarker& given, bool fly) {
  const SelectionMapServicesPort& services = selectionMapServicesPort.get();
  const common::OnlineMarker marker = services.applyMarkerCorrection ? services.applyMarkerCorrection(given) : given;
  const common::GeoPoint point{marker.latitude, marker.longitude};
  selectMapLocation(point, marker.name);
  if (fly) HomeMapController::instance().moveCamera({.target = point});
  if (selectedMarkerSid().value()) selectedMarkerSid().setValue(std::nullopt);
  clearMarkerMultiSelection();
  focusedOnlineMarker() = marker;
  selectedOnlineMarkerId().setValue(marker.objectId);
  if (services.showOnlineMarkerPin) services.showOnlineMarkerPin(marker);
  if (services.showMarkerCorrectionOrigin) services.showMarkerCorrectionOrigin(marker);
  if (services.placeIconMapPin) {
    services.placeIconMapPin(marker, "pm_" + marker.objectId, [marker] { focusOnlineMarkerOnMap(marker); });
  }
}

}  // namespace orvane::map
