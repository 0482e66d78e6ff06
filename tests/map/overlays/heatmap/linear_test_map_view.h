#pragma once

#include <QPointF>
#include <QWidget>

#include <optional>

#include "map/state/home_map_camera.h"


namespace orvane::map {

// A map view for the heat-map tests: a plain degree grid whose top-left corner
// (north-west) sits at the top-left corner of `surface`, `pixelsPerDegree`
// wide in both directions. It answers nothing while `answering` is false.
class LinearTestMapView : public MapEngineView {
 public:
  LinearTestMapView(const QWidget& surface, double north, double west, double pixelsPerDegree)
      : surface_(surface), north_(north), west_(west), scale_(pixelsPerDegree) {}

  bool answering = true;

  std::optional<common::GeoPoint> cameraTarget() const override { return common::GeoPoint{north_, west_}; }
  std::optional<double> cameraZoom() const override { return 8; }
  void moveCamera(const HomeMapCamera::CameraMove&) override {}
  void resetCameraOrientation() override {}
  QCoro::Task<std::optional<common::PlanePoint>> screenPointForLatLng(common::GeoPoint point) override {
    if (!answering) co_return std::nullopt;
    const QPointF global =
        surface_.mapToGlobal(QPointF((point.longitude - west_) * scale_, (north_ - point.latitude) * scale_));
    co_return common::PlanePoint{global.x(), global.y()};
  }
  QCoro::Task<std::optional<common::GeoPoint>> latLngAtScreenPoint(common::PlanePoint point) override {
    if (!answering) co_return std::nullopt;
    const QPointF local = surface_.mapFromGlobal(QPointF(point.x, point.y));
    co_return common::GeoPoint{north_ - local.y() / scale_, west_ + local.x() / scale_};
  }

 private:
  const QWidget& surface_;
  double north_;
  double west_;
  double scale_;
};

}  // namespace orvane::map
