#pragma once

#include <QWidget>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/settings/camera_sensor.h"

namespace orvane::planning {

// The pick flow of a camera field: takes the keyboard focus away, waits for
// the shortcut list, then shows the My Camera sheet (or, without shortcuts,
// the camera picker page). A shortcut chosen on the sheet moves to the front
// of the shortcuts; "All Cameras" opens the picker page. Gives the chosen
// camera, or none when the user closed the sheet or page without a choice or
// `context` went while the flow waited.
QCoro::Task<std::optional<common::CameraSensor>> pickCamera(const QWidget* context, common::CameraSensor current);

// Pushes the camera picker page as a full-screen page from `context` and gives
// the camera it was closed with, or none.
QCoro::Task<std::optional<common::CameraSensor>> openCameraPicker(const QWidget* context);

}  // namespace orvane::planning
