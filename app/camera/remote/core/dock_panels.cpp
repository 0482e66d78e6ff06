/*
 * Decides what the camera page's dock shows from its open state, and how that state changes on a
 * wheel toggle or a back action. Nothing is modified in place, so the caller must store the
 * returned value. Back tests the flags in the same order as the display, so it acts on the panel
 * that is visible.
 */
#include "camera/remote/core/dock_panels.h"

namespace orvane::camera {

DockPanelShown shownDockPanel(const DockPanels& panels) {
  if (panels.intervalOpen) return DockPanelShown::interval;
  if (panels.videoOpen) return DockPanelShown::video;
  switch (panels.wheel) {
    case WheelPanel::focus:
      return DockPanelShown::focus;
    case WheelPanel::camera:
      return DockPanelShown::camera;
    case WheelPanel::settings:
      return DockPanelShown::settings;
    case WheelPanel::none:
      break;
  }
  return DockPanelShown::exposure;
}

DockPanels toggledWheelPanel(const DockPanels& panels, WheelPanel panel) {
  // Both flags are left out and so take their default of false, which is what closes the interval
  // and video panels.
  return {.wheel = panels.wheel == panel ? WheelPanel::none : panel};
}

DockBackResult dockAfterBack(const DockPanels& panels, bool exposureExpanded) {
  DockBackResult result{panels, exposureExpanded};
  if (panels.intervalOpen) {
    result.panels.intervalOpen = false;
  } else if (panels.videoOpen) {
    result.panels.videoOpen = false;
  } else if (panels.wheel == WheelPanel::none) {
    result.exposureExpanded = !exposureExpanded;
  } else {
    result.panels.wheel = WheelPanel::none;
  }
  return result;
}

}  // namespace orvane::camera
