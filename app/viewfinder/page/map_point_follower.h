#pragma once

#include <QPointF>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

#include "common/geo/geo_point.h"

namespace orvane::viewfinder {

// Maps the newest of a stream of screen points to map points, one mapping at
// a time: points submitted while a mapping runs replace each other, so only
// the newest is mapped next. Used while the camera pin is dragged on the
// home map. An answer that comes back after cancel() is dropped.
class MapPointFollower {
 public:
  using Mapping = std::function<QCoro::Task<std::optional<common::GeoPoint>>(QPointF)>;
  using Apply = std::function<void(const common::GeoPoint&)>;

  MapPointFollower(Mapping mapping, Apply apply);
  // An answer still in flight is dropped: `apply` belongs to the owner that goes.
  ~MapPointFollower();
  MapPointFollower(const MapPointFollower&) = delete;
  MapPointFollower& operator=(const MapPointFollower&) = delete;

  // Makes `offset` the pending input and runs the drain.
  void submit(QPointF offset);
  // Drops the pending input and any answer still in flight.
  void cancel();

  bool running() const { return state_->running; }
  int generation() const { return state_->generation; }

 private:
  struct State {
    Mapping mapping;
    Apply apply;
    std::optional<QPointF> pending;
    bool running = false;
    int generation = 0;
  };
  static QCoro::Task<> drain(std::shared_ptr<State> state);

  std::shared_ptr<State> state_;
};

// Cancels `follower`: its generation moves on and its pending input is cleared.
void cancelMapPointFollower(MapPointFollower& follower);

}  // namespace orvane::viewfinder
