#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "common/geo/map_view_geometry.h"
#include "map/surface/map_zoom_control.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

class PinAlertChip;
class MapPreference;

// What the pin status row asks of the home page besides the zoom control's needs.
struct PinStatusRowHost {
  MapZoomControlHost zoom{};
  // Where the camera pin stands against the visible map; none while a
  // selection, sheet or selection mode of the home map is active.
  std::function<common::HomeMapPinAlert()> cameraPinAlert{};
  // Further changes that alter the alert (the home map's selections and sheets).
  std::vector<platform::Listenable*> changes{};
};

// The alert the row shows and its short-lived chip.
struct PinStatusRowState {
  common::HomeMapPinAlert shownAlert = common::HomeMapPinAlert::none;
  bool chipDismissed = false;
};

// The cluster over the home map's corner: from left to right a chip that
// warns for two seconds when the camera pin lies far from the visible map,
// a gap of 8 and the zoom control. Rebuilt on changes of the quick-zoom
// preference, the pins, the camera and the host's changes; its width
// follows the chip, right-aligned on the zoom control.
class PinStatusRow : public QWidget {
 public:
  static constexpr int kGap = 8;
  static constexpr int kChipDuration = 2000;  // ms

  PinStatusRow(HomeMapCamera& camera, MapPreference& quickZoomButtons, PinStatusRowHost host,
               QWidget* parent = nullptr);

  void rebuild();
  const PinStatusRowState& state() const { return state_; }
  MapZoomControl* zoomControl() const { return zoom_; }
  // The chip, or nullptr while none is shown.
  PinAlertChip* chip() const { return chip_; }
  QTimer& chipTimer() { return chipTimer_; }

  QSize sizeHint() const override;
  // Keeps the row's bottom right corner at `bottomRight` (parent coordinates)
  // whatever its width.
  void placeAt(QPoint bottomRight);

 private:
  void dismissChip();
  void layOut();

  HomeMapCamera& camera_;
  MapPreference& quickZoomButtons_;
  PinStatusRowHost host_;
  PinStatusRowState state_;
  MapZoomControl* zoom_ = nullptr;
  PinAlertChip* chip_ = nullptr;
  QTimer chipTimer_;
  std::optional<QPoint> anchor_;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::map
