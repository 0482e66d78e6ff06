#pragma once

#include <qcoro/qcorotask.h>

#include <QPointF>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/geo/geo_point.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

// The pins' screen points as the attached map view answers them, for the
// line between the camera pin and the scene pin while the camera alone
// cannot place them (a tilted map, an engine that projects only itself).
// Both pins are asked at once; a request while one is under way runs again
// after it, and an answer without both points clears the line and asks again
// after kRetry on the current animation clock. An answer that arrives after
// a newer request, after the view is hidden or after this is gone is
// dropped, and so is one under way when a pin goes. UI thread.
class SightLineReprojection {
 public:
  static constexpr std::chrono::milliseconds kRetry{500};

  struct Hooks {
    // The pins' display points (a preview position, else the stored one).
    std::function<std::pair<std::optional<common::GeoPoint>, std::optional<common::GeoPoint>>()> displayPoints;
    // The view's point of a position; none without an attached view.
    std::function<QCoro::Task<std::optional<QPointF>>(common::GeoPoint)> project;
    // Whether the view is still shown.
    std::function<bool()> shown;
    // Both points were stored: the line is laid out again.
    std::function<void()> projected;
    // The points were forgotten: the line is cleared.
    std::function<void()> cleared;
  };

  explicit SightLineReprojection(Hooks hooks);
  ~SightLineReprojection();
  SightLineReprojection(const SightLineReprojection&) = delete;
  SightLineReprojection& operator=(const SightLineReprojection&) = delete;

  // Projects both display points again (see the class comment).
  void request();

  const std::optional<QPointF>& cameraPoint() const { return camera_; }
  const std::optional<QPointF>& scenePoint() const { return scene_; }
  bool inFlight() const { return inFlight_; }
  bool retryPending() const { return retry_.active(); }

 private:
  QCoro::Task<> run();
  void forget();

  Hooks hooks_;
  std::optional<QPointF> camera_;
  std::optional<QPointF> scene_;
  bool inFlight_ = false;
  bool again_ = false;
  std::uint64_t generation_ = 0;
  platform::ListenerHandle retry_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::map
