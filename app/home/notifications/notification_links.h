#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "planning/ephemeris/home_panel_request.h"

class QWidget;

namespace orvane::home {

// The owner a plan notice must name to be opened: the signed-in user's
// object id, or "local" when nobody is signed in.
std::string currentPlanOwnerId();

// The home tools panel request of an aircraft transit alert: for exactly
// "airplane_transit", the aircraft transit page on the aerospace tab, opened
// directly; none for any other payload.
std::optional<planning::HomePanelRequest> aircraftTransitLinkRequest(std::string_view payload);

// Run by the notification tap handler once the routes above the home page
// are closed: after the next frame, when `homePage` is still shown, asks the
// home tools panel for the aircraft transit page.
void openAircraftTransitWhenShown(QWidget* homePage);

// The tap on an aircraft transit alert: closes every route above the root
// navigator's first, returns the time slider to the present (its position
// and the scale step back to 0), then openAircraftTransitWhenShown.
void openAircraftTransitFromNotification(QWidget* homePage);

}  // namespace orvane::home
