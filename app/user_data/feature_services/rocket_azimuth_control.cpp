#include "user_data/feature_services/rocket_azimuth_control.h"

#include <QPointer>

#include "user_data/feature_services/rocket_track_cache.h"

namespace orvane::user_data {

RocketAzimuthControl::RocketAzimuthControl(std::string launchId, RocketAzimuthHooks hooks, QObject* parent)
    : QObject(parent), launchId_(std::move(launchId)), hooks_(std::move(hooks)) {
  timer_.setSingleShot(true);
  timer_.setInterval(kUpdateDelay);
  connect(&timer_, &QTimer::timeout, this, [this] { applyPending(); });
}

void RocketAzimuthControl::rebuild() {
  if (hooks_.rebuild) hooks_.rebuild();
}

void RocketAzimuthControl::recomputeMap() {
  if (hooks_.showsTransitMap && hooks_.showsTransitMap() && hooks_.computeRocketTransitMap) {
    hooks_.computeRocketTransitMap();
  }
}

void RocketAzimuthControl::editAzimuth(double azimuth) {
  edited_ = azimuth;
  pending_ = azimuth;
  timer_.start();
  rebuild();
}

void RocketAzimuthControl::applyPending() {
  if (!pending_) return;
  // A dragged value moves the map but is not kept: only a step or a release stores.
  RocketTrackCache::instance().setRocketAzimuthOverride(launchId_, *std::exchange(pending_, std::nullopt), false);
  recomputeMap();
}

void RocketAzimuthControl::applyRocketAzimuthStep(int step) {
  timer_.stop();
  pending_.reset();
  const std::optional<double> base = edited_ ? edited_ : (hooks_.launchAzimuth ? hooks_.launchAzimuth(launchId_) : std::nullopt);
  const double azimuth = base.value_or(0) + kStepDegrees * step;
  edited_.reset();
  rebuild();
  RocketTrackCache::instance().setRocketAzimuthOverride(launchId_, azimuth, true);
  recomputeMap();
}

QCoro::Task<> RocketAzimuthControl::resetRocketAzimuth() {
  const QPointer<RocketAzimuthControl> self(this);
  RocketTrackCache::instance().clearRocketAzimuthOverride(launchId_);
  rebuild();
  if (hooks_.refreshLaunchOverrides) {
    QCoro::Task<> refreshing = hooks_.refreshLaunchOverrides({launchId_}, true);
    co_await std::move(refreshing);
  }
  if (self) rebuild();
}

}  // namespace orvane::user_data
