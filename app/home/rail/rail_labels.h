#pragma once

#include <optional>
#include <string>

#include "common/geo/map_view_geometry.h"

namespace orvane::common::inline l10n {
class AppLocalizations;
}

namespace orvane::home {

// The text of the unread-replies badge on the menu button: none for 0 (or
// less), the count below 100, else "99+".
std::optional<std::string> feedbackBadgeText(int unreadCount);

// Where a pin stands against the map's view: none (visible) while it is in
// view, or while no pin is placed or the map has no camera; farAway when the
// nearest of the pin and the placed camera and scene pins lies farther from
// the view's centre than max(3 × the view's half diagonal, 400 km); else
// outsideView.
common::HomeMapPinAlert pinMapStatus(const common::MapViewSnapshot& view, const std::optional<common::GeoPoint>& pin,
                                     const std::optional<common::GeoPoint>& cameraPin,
                                     const std::optional<common::GeoPoint>& scenePin);

// What a pin button's label says.
struct PinRailLabelInput {
  std::string pinLabel;  // "Camera" or "Scene" in the current language
  bool placed = false;
  bool canPinHere = false;  // a selected point or the other pin is a target
  common::HomeMapPinAlert alert = common::HomeMapPinAlert::none;
};

// The pin button's label "tooltip_pin_with_status": the action (pin here,
// unpin or pin) and the status (far away, outside the view, visible or not
// placed).
std::string pinRailLabel(const common::AppLocalizations& messages, const PinRailLabelInput& input);

}  // namespace orvane::home
