#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/geo/home_map_pin_kind.h"
#include "common/state/core/port_registry.h"

namespace orvane::map {

// Moving a pin from its sheet: starts the placement move of the pin's map
// marker and shows the pin move panel for it under `context`, closed by the
// panel's own done action. Optional: while empty the Move action of the pin
// sheets does nothing (the pins can still be dragged on the map).
struct CameraSheetsPinMovePort {
  std::function<QCoro::Task<>(const QWidget* context, common::HomeMapPinKind kind, std::string markerId,
                              common::GeoPoint point)>
      movePin{};
};
inline common::Port<CameraSheetsPinMovePort> cameraSheetsPinMovePort{"map/selection/ui/camera/CameraSheetsPinMovePort",
                                                                      common::PortNeed::optional};

}  // namespace orvane::map

namespace orvane::map {

// The camera pin's height editor (the camera elevation editor), shown under
// `context`. Optional: while empty the Height action of the camera pin panel
// does nothing.
struct CameraSheetsHeightEditorPort {
  std::function<QCoro::Task<>(const QWidget* context)> openCameraHeightEditor{};
};
inline common::Port<CameraSheetsHeightEditorPort> cameraSheetsHeightEditorPort{
    "map/selection/ui/camera/CameraSheetsHeightEditorPort", common::PortNeed::optional};

}  // namespace orvane::map
