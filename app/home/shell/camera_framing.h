#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "common/geo/geo_point.h"
#include "home/map_zoom/core/zoomable_map.h"
#include "platform/core/listenable.h"
#include "platform/core/value_notifier.h"

namespace orvane::home {

// The height of the band at the bottom of the home map that a panel or
// sheet covers (logical pixels); framing and pin alerts keep clear of it.
platform::ValueNotifier<double>& mapReserveNotifier();

// True while a pin, a map point or a marker-type item of the home map is selected.
bool homeSelectionActive();
// The notifiers homeSelectionActive reads.
std::vector<platform::Listenable*> homeSelectionNotifiers();

// The point the user works on: the selected pin when it is placed, else the
// selected map point; none without either.
std::optional<common::GeoPoint> focusTarget();

// Moves the home map camera to the point at its zoom, but at least 15.
void focusMapOn(std::optional<common::GeoPoint> point);

// Brings what the user works on into view: the focus target when there is
// one, else the camera and scene pins together, fitted into the part of the
// window `context` belongs to that the floating controls and the bottom
// reserve leave free.
void frameCameraAndScene(const QWidget* context);

// The home map as the zoom controls see it: the controller's camera, the
// engine's limits, the focus target or pins, and `view`'s size.
class HomeZoomableMap : public ZoomableMap {
 public:
  explicit HomeZoomableMap(const QWidget* view) : view_(view) {}

  std::optional<double> currentCameraZoom() const override;
  std::optional<common::GeoPoint> currentCameraTarget() const override;
  double clampZoomForEngine(double zoom) const override;
  std::optional<common::PlanePoint> focusCandidate() const override;
  common::PlanePoint viewSize() const override;
  bool engineZoomsAboutPoint() const override { return false; }
  void zoomAroundPoint(std::optional<common::GeoPoint> point, bool animate, double zoom) override;
  void setCameraZoom(double zoom, bool animate) override;
  void moveCamera(double zoom, std::optional<common::GeoPoint> target, bool animate) override;

 private:
  const QWidget* view_;
};

}  // namespace orvane::home
