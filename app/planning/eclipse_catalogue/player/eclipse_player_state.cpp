/*
 * Holds the player's state for one eclipse and keeps its position in step with the planning clock.
 * The animation's value is the position from 0 to 1: playback moves it and pushes the matching
 * time out, while outside clock changes move it back through followPlanningTime. A new eclipse
 * runs recompute, which samples the frames at once and loads the terrain horizon later. Listeners
 * are told after each of these steps.
 */
#include "planning/eclipse_catalogue/player/eclipse_player_state.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "platform/core/log.h"
#include "planning/eclipse_catalogue/player/core/eclipse_player_geometry.h"
#include "platform/core/async.h"

namespace orvane::planning {
namespace {

std::string threeDecimals(double value) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(3) << value;
  return text.str();
}

}  // namespace

// Coordinates are rounded to three decimals, so places that round alike share a key: peak 1000 at
// 48.20849, 16.3721 gives "1000_48.208_16.372".
std::string eclipsePlayerKey(const planning::EclipseEntry& entry, double latitude, double longitude) {
  return std::to_string(entry.peakMs) + "_" + threeDecimals(latitude) + "_" + threeDecimals(longitude);
}

EclipsePlayerState::EclipsePlayerState(EclipsePlayerInput input, EclipsePlayerServices services)
    : input_(std::move(input)), services_(std::move(services)),
      animation_(std::make_unique<platform::ui::Animation>(platform::ui::Motion{.duration = kEclipseReplayDuration})),
      zoom_(std::make_unique<platform::ValueNotifier<double>>(1.0)) {
  animationListener_ = animation_->addListener([this] { onAnimationTick(); });
  if (services_.planningContextExists()) {
    clockListener_ = services_.listenToPlanningClock([this] { followPlanningTime(); });
  }
  recompute();
}

EclipsePlayerState::~EclipsePlayerState() {
  *alive_ = false;
  // Both callbacks capture this, so they are removed before the members they use are destroyed.
  clockListener_.remove();
  animationListener_.remove();
}

void EclipsePlayerState::setInput(EclipsePlayerInput input) {
  // Compared before the move overwrites input_. With the same peak, the position, zoom and frames
  // are kept.
  const bool otherEclipse = input.entry.peakMs != input_.entry.peakMs;
  input_ = std::move(input);
  if (!otherEclipse) return;
  animation_->setValue(0.0);
  zoom_->setValue(1.0);
  recompute();
}

// The place hooks may be called only while the planning context exists; without it the observer is
// at 0, 0.
std::pair<double, double> EclipsePlayerState::observer() const {
  if (!services_.planningContextExists()) return {0.0, 0.0};
  return {services_.latitude(), services_.longitude()};
}

void EclipsePlayerState::recompute() {
  // The old horizon is dropped first, so the new eclipse is not drawn with the former terrain
  // while its own is loading.
  horizonLoaded_ = false;
  horizon_.clear();
  const auto [latitude, longitude] = observer();
  geometry_ = computePlayerFrames(input_.lunar, input_.solar, latitude, longitude);
  ++generation_;
  platform::runDetached(loadPlayerHorizon());
  notifyRebuild();
}

QCoro::Task<> EclipsePlayerState::loadPlayerHorizon() {
  // Place and peak are read before the wait, because the input may change during it.
  const auto [latitude, longitude] = observer();
  const std::int64_t peakMs = input_.entry.peakMs;
  const std::weak_ptr<bool> alive = alive_;
  auto* self = this;
  std::optional<std::vector<double>> profile;
  try {
    profile = co_await services_.terrainHorizonProfile(latitude, longitude);
  } catch (const std::exception& error) {
    // Not shown: the player draws a flat horizon instead.
    platform::logLine(std::string("eclipse player: terrain horizon failed — ") + error.what());
  }
  // The expiry test comes first, so self is not read once alive_ is gone. A result for another
  // peak is dropped, as setInput has already started a load for the new one.
  if (alive.expired() || self->input_.entry.peakMs != peakMs) co_return;
  if (profile) self->horizon_ = std::move(*profile);
  // Set after a failure too. The horizon is then empty, and terrainUnavailable is true because
  // all_of holds for an empty range.
  self->horizonLoaded_ = true;
  ++self->generation_;
  self->notifyRebuild();
}

bool EclipsePlayerState::terrainUnavailable() const {
  return horizonLoaded_ && std::all_of(horizon_.begin(), horizon_.end(), [](double e) { return e == 0.0; });
}

// Without a span every position gives the peak. With a span of 7,200,000 ms, position 0.25 gives
// the start plus 1,800,000 ms.
base::DateTime EclipsePlayerState::playerTimeAt(double position) const {
  if (!geometry_.startTime || !geometry_.endTime) {
    return base::DateTime::fromMillisecondsSinceEpoch(input_.entry.peakMs, true);
  }
  const std::int64_t start = geometry_.startTime->millisecondsSinceEpoch();
  const std::int64_t span = geometry_.endTime->millisecondsSinceEpoch() - start;
  return base::DateTime::fromMillisecondsSinceEpoch(
      start + static_cast<std::int64_t>(std::llround(static_cast<double>(span) * position)), true);
}

void EclipsePlayerState::togglePlayback() {
  if (!animation_->isAnimating()) {
    // Playback that has reached the end starts again from the beginning.
    if (animation_->value() >= 1.0) animation_->setValue(0.0);
    animation_->forward();
  } else {
    animation_->stop();
  }
  notifyRebuild();
}

void EclipsePlayerState::scrubTo(double position) {
  animation_->stop();
  animation_->setValue(std::clamp(position, 0.0, 1.0));
}

void EclipsePlayerState::finishScrub(double position) {
  scrubTo(position);
  // The parameter hides the method, hence this->. The time is taken from the position after
  // scrubTo has clamped it, not from the raw argument.
  if (services_.planningContextExists()) services_.setPlanningTime(playerTimeAt(this->position()), true);
}

void EclipsePlayerState::applyPlayerTime() {
  if (services_.planningContextExists()) services_.setPlanningTime(playerTimeAt(position()), true);
}

void EclipsePlayerState::setZoom(double zoom) { zoom_->setValue(std::clamp(zoom, kPlayerMinZoom, kPlayerMaxZoom)); }

void EclipsePlayerState::onAnimationTick() {
  notifyRebuild();
  // Only playback writes the time. Scrubbing and followPlanningTime stop the animation before
  // setting its value, so their changes are not sent back to the clock from here.
  if (animation_->isAnimating() && services_.planningContextExists()) {
    services_.setPlanningTime(playerTimeAt(position()), false);
  }
}

void EclipsePlayerState::followPlanningTime() {
  if (!geometry_.startTime || !geometry_.endTime || !services_.planningContextExists()) return;
  const std::int64_t start = geometry_.startTime->millisecondsSinceEpoch();
  const std::int64_t span = geometry_.endTime->millisecondsSinceEpoch() - start;
  // Guards the division below against a zero span.
  if (span <= 0) return;
  const std::int64_t offset = services_.currentPlanningTime().millisecondsSinceEpoch() - start;
  const double f = std::clamp(static_cast<double>(offset) / static_cast<double>(span), 0.0, 1.0);
  // Playback itself changes the clock, which calls this method. The position then matches but for
  // rounding, and without this return each tick would stop its own animation.
  if (std::fabs(f - animation_->value()) < kPlayerFollowDeadBand) return;
  animation_->stop();
  animation_->setValue(f);
}

void EclipsePlayerState::notifyRebuild() { listeners_.notify(); }

}  // namespace orvane::planning
