#pragma once

#include <QRect>
#include <QWidget>
#include <memory>

#include "platform/core/listener_handle.h"

namespace orvane::map {
class HomeScaleBar;
class PinStatusRow;
}  // namespace orvane::map

namespace orvane::home {

// The controls in the home map's lower corners: the scale bar at the bottom
// left and, at the bottom right, the zoom control with the camera-pin chip.
struct MapCornerControls {
  map::HomeScaleBar* scaleBar = nullptr;
  map::PinStatusRow* pinStatus = nullptr;
  // Keeps the scale bar's ink contrasting with the map shown.
  std::shared_ptr<platform::ListenerHandle> mapThemeListener{};
};

// Builds them on `presentation` (the widget over the map that holds the
// floating chrome) for the process's home map.
MapCornerControls buildMapCornerControls(QWidget* presentation);

// Places them in `area`, 10 from its sides, above `bottomCover`.
void placeMapCornerControls(const MapCornerControls& controls, const QRect& area, int bottomCover);

}  // namespace orvane::home
