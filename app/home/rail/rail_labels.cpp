/*
 * Turns counts and pin positions into what the rail shows: the badge text, a pin's alert and its
 * spoken label. The functions keep no state; the alert that pinMapStatus() finds is of the type
 * pinRailLabel() takes as input.
 */
#include "home/rail/rail_labels.h"

#include <algorithm>
#include <cmath>

#include "common/l10n/app_localizations.h"

namespace orvane::home {

std::optional<std::string> feedbackBadgeText(int unreadCount) {
  if (unreadCount <= 0) return std::nullopt;
  if (unreadCount < 100) return std::to_string(unreadCount);
  return "99+";
}

common::HomeMapPinAlert pinMapStatus(const common::MapViewSnapshot& view, const std::optional<common::GeoPoint>& pin,
                                     const std::optional<common::GeoPoint>& cameraPin,
                                     const std::optional<common::GeoPoint>& scenePin) {
  if (!pin || !view.centre || !view.zoom || common::isPointVisibleOnMap(view, *pin)) {
    return common::HomeMapPinAlert::none;
  }
  // The other placed pins can only lower this distance, so a remote pin still counts as
  // outsideView while another pin is near the centre.
  double nearestMm = common::greatCircleDistanceMm(*pin, *view.centre);
  for (const std::optional<common::GeoPoint>& other : {cameraPin, scenePin}) {
    if (other) nearestMm = std::min(nearestMm, common::greatCircleDistanceMm(*other, *view.centre));
  }
  // Web Mercator ground resolution at the centre's latitude: the equator's
  // 156,543.034 m per pixel at zoom 0, halved with every zoom step.
  constexpr double kEquatorMmPerPixel = 156543033.92;
  constexpr double kDegreesToRadians = 3.14159265358979323846 / 180;
  const double mmPerPixel =
      kEquatorMmPerPixel * std::cos(view.centre->latitude * kDegreesToRadians) / std::exp2(*view.zoom);
  const double halfDiagonalMm = std::hypot(view.width, view.height) / 2 * mmPerPixel;
  // 4e8 mm is 400 km. At the equator, a 600 × 800 view has a half diagonal of 500 pixels: about 76
  // km at zoom 10, where the 400 km floor applies, and about 306 km at zoom 8, where the limit is
  // about 917 km.
  const double thresholdMm = std::max(3 * halfDiagonalMm, 4e8);
  return nearestMm > thresholdMm ? common::HomeMapPinAlert::farAway : common::HomeMapPinAlert::outsideView;
}

std::string pinRailLabel(const common::AppLocalizations& messages, const PinRailLabelInput& input) {
  const common::MessageArguments pin{{"pin", input.pinLabel}};
  // A target to pin to wins over unpinning, even for a placed pin.
  const char* actionKey = input.canPinHere ? "tooltip_pin_here" : input.placed ? "tooltip_unpin" : "tooltip_pin";
  const char* statusKey = "tooltip_pin_status_not_placed";
  if (input.placed) {
    switch (input.alert) {
      case common::HomeMapPinAlert::farAway:
        statusKey = "tooltip_pin_status_far_away";
        break;
      case common::HomeMapPinAlert::outsideView:
        statusKey = "tooltip_pin_status_outside_view";
        break;
      case common::HomeMapPinAlert::none:
        statusKey = "tooltip_pin_status_visible";
        break;
    }
  }
  return messages.formatMessage("tooltip_pin_with_status", {{"action", messages.formatMessage(actionKey, pin)},
                                                            {"status", messages.formatMessage(statusKey, pin)}});
}

}  // namespace orvane::home
