#pragma once

#include <QWidget>

#include "common/geo/home_map_pin_kind.h"
#include "map/selection/ui/markers/pin_move_panel.h"

namespace orvane::map {

// The Delete action the camera and the scene pin sheets share; their Move
// action is the pin move panel's runPinMoveAction.

// Clears the pin of `kind` and says so for 1 second ("Camera pin removed").
void runPinDeleteAction(const QWidget* context, common::HomeMapPinKind kind);

}  // namespace orvane::map
