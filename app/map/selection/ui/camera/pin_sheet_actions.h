#pragma once

#include <QWidget>
#include <vector>

#include "common/geo/home_map_pin_kind.h"
#include "map/selection/ui/markers/pin_move_panel.h"
#include "map/selection/ui/sheet_action.h"

namespace orvane::map {

// The Move and Delete actions the camera and the scene pin sheets share.

// Clears the pin of `kind` and says so for 1 second ("Camera pin removed").
void runPinDeleteAction(const QWidget* context, common::HomeMapPinKind kind);

// Appends Move (the pin move panel, anchor "home.selection.<camera|scene>.move.button")
// and Delete to the actions of `sheet`, the pin sheet of `kind`.
void appendPinMoveAndDelete(std::vector<SheetAction>& actions, const QWidget* sheet, common::HomeMapPinKind kind);

}  // namespace orvane::map
