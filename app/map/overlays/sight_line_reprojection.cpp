/*
 * Keeps the last pair of projected pin points and lets one projection run at a time. request()
 * starts run() or, while one is under way, marks it to be repeated; each run takes a generation
 * number, so losing a pin makes its answer stale.
 */
#include "map/overlays/sight_line_reprojection.h"

#include "platform/core/async.h"
#include "platform/ui/animation_clock.h"

namespace orvane::map {

SightLineReprojection::SightLineReprojection(Hooks hooks) : hooks_(std::move(hooks)) {}

SightLineReprojection::~SightLineReprojection() {
  *alive_ = false;
  retry_.remove();
}

void SightLineReprojection::request() {
  retry_.remove();
  const auto [camera, scene] = hooks_.displayPoints();
  if (!camera || !scene) {
    // An answer still under way belongs to a pin that is gone.
    ++generation_;
    forget();
    return;
  }
  if (inFlight_) {
    again_ = true;
    return;
  }
  platform::runDetached(run());
}

QCoro::Task<> SightLineReprojection::run() {
  again_ = false;
  inFlight_ = true;
  const std::uint64_t generation = ++generation_;
  const auto [camera, scene] = hooks_.displayPoints();
  // After each co_await this object may be gone, so the flag is checked before a member is
  // touched; the copied callable lives in the coroutine frame.
  const std::weak_ptr<bool> alive = alive_;
  auto project = hooks_.project;
  const auto cameraPoint = co_await project(*camera);
  if (const auto still = alive.lock(); !still || !*still) co_return;
  const auto scenePoint = co_await project(*scene);
  if (const auto still = alive.lock(); !still || !*still) co_return;
  inFlight_ = false;
  if (!hooks_.shown() || generation != generation_) co_return;
  if (!cameraPoint || !scenePoint) {
    forget();
    retry_ = platform::ui::AnimationClock::current().callAfter(kRetry, [this] {
      // Let go of the fired callback's handle first, since request() begins by removing it.
      retry_.release();
      request();
    });
    co_return;
  }
  camera_ = cameraPoint;
  scene_ = scenePoint;
  hooks_.projected();
  if (again_) request();
}

void SightLineReprojection::forget() {
  camera_.reset();
  scene_.reset();
  hooks_.cleared();
}

}  // namespace orvane::map
