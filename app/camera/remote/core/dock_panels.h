#pragma once

namespace orvane::camera {

// The wheel panel open in the camera page's dock, if any.
enum class WheelPanel { none, camera, focus, settings };

// Which panels of the dock are open; at most one is shown.
struct DockPanels {
  WheelPanel wheel = WheelPanel::none;
  bool intervalOpen = false;
  bool videoOpen = false;

  bool operator==(const DockPanels&) const = default;
};

// What the dock shows in its panel place.
enum class DockPanelShown { interval, video, focus, camera, settings, exposure };

// The first that applies: the interval panel, the video panel, the wheel
// panel, else the exposure section.
DockPanelShown shownDockPanel(const DockPanels& panels);

// Opens `panel`, or closes it when it is the open one; the interval and
// video panels close either way.
DockPanels toggledWheelPanel(const DockPanels& panels, WheelPanel panel);

// The dock after its back action: the interval panel closes if open, else
// the video panel, else the exposure section folds or unfolds when no wheel
// panel is open, else the wheel panel closes.
struct DockBackResult {
  DockPanels panels;
  bool exposureExpanded = false;

  bool operator==(const DockBackResult&) const = default;
};
DockBackResult dockAfterBack(const DockPanels& panels, bool exposureExpanded);

}  // namespace orvane::camera
