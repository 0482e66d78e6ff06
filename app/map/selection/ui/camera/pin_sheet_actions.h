#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "common/geo/home_map_pin_kind.h"

namespace orvane::map {

// The Move and Delete actions the camera and the scene pin sheets share.

// Moves the pin of `kind` when it is placed: its marker's placement move and
// the pin move panel, through CameraSheetsPinMovePort (nothing while that is
// empty or the pin is not placed).
QCoro::Task<> runPinMoveAction(const QWidget* context, common::HomeMapPinKind kind);

// Clears the pin of `kind` and says so for 1 second ("Camera pin removed").
void runPinDeleteAction(const QWidget* context, common::HomeMapPinKind kind);

}  // namespace orvane::map
