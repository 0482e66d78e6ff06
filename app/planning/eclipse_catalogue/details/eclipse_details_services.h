#pragma once

#include <QWidget>
#include <functional>

#include "planning/eclipse_catalogue/player/eclipse_player_services.h"
#include "planning/eclipse_catalogue/player/eclipse_player_state.h"

namespace orvane::planning {

// What an opened eclipse's details read and do outside themselves; tests give their own.
struct EclipseDetailsServices {
  // The planning context's hooks, shared with the player.
  EclipsePlayerServices player;
  // Pushes the exposure table page for the eclipse over `context`'s navigator.
  std::function<void(const QWidget* context, const EclipsePlayerInput& eclipse)> openExposureTable;
};

// The application's: the process's planning context and its page navigation.
EclipseDetailsServices appEclipseDetailsServices();

}  // namespace orvane::planning
