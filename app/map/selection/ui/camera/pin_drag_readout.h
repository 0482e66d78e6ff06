#pragma once

#include <QWidget>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/geo/home_map_pin_kind.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

class HomeMapController;

// The live position of a pin being dragged on the home map: the pin's icon
// and the point under it, read from the controller's pin-drag notifier. One
// lookup of the point runs at a time; moves meanwhile end in one more lookup
// of the latest position. Shows nothing while no pin is dragged (a dragged
// item that is not a pin counts as none). UI thread.
class PinDragReadout : public QWidget {
 public:
  explicit PinDragReadout(HomeMapController& controller, QWidget* parent = nullptr);

  std::optional<common::HomeMapPinKind> pin() const { return pin_; }
  std::optional<common::GeoPoint> point() const { return point_; }
  bool computing() const { return computing_; }
  bool pending() const { return pending_; }
  // The point as shown, empty while nothing is.
  QString text() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void dragChanged();
  QCoro::Task<> compute();

  HomeMapController& controller_;
  std::optional<common::HomeMapPinKind> pin_;
  std::optional<common::GeoPoint> point_;
  bool computing_ = false;
  bool pending_ = false;
  platform::ListenerHandle listening_;
};

}  // namespace orvane::map
