#pragma once

#include <QWidget>
#include <functional>

#include "common/state/core/port_registry.h"

namespace orvane::viewfinder {

// What the scene view shows over its canvas from areas above the viewfinder.
// Empty: the canvas shows the scene alone.
struct SceneOverlaysPort {
  // The date-time panel, built as a child of the canvas; it lays itself out
  // at the canvas's bottom centre and publishes its height as
  // viewfinderPanelHeight.
  std::function<QWidget*(QWidget* canvas)> dateTimePanel{};
};
inline common::Port<SceneOverlaysPort> sceneOverlaysPort{"viewfinder/painter/SceneOverlaysPort",
                                                         common::PortNeed::optional};

}  // namespace orvane::viewfinder
