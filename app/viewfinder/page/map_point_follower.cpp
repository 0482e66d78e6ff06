/*
 * Lets a stream of submitted points through one mapping at a time. submit() overwrites a single
 * pending slot, and one detached drain() empties it in a loop, applying an answer if the
 * generation it started under still holds. The coroutine shares ownership of the state, so the
 * state outlives the follower during an await.
 */
#include "viewfinder/page/map_point_follower.h"

#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::viewfinder {

MapPointFollower::MapPointFollower(Mapping mapping, Apply apply)
    : state_(std::make_shared<State>()) {
  state_->mapping = std::move(mapping);
  state_->apply = std::move(apply);
}

MapPointFollower::~MapPointFollower() { cancel(); }

void MapPointFollower::submit(QPointF offset) {
  state_->pending = offset;
  if (state_->running) return;  // the running drain picks the input up
  platform::runDetached(drain(state_));
}

void MapPointFollower::cancel() {
  ++state_->generation;
  state_->pending.reset();
}

QCoro::Task<> MapPointFollower::drain(std::shared_ptr<State> state) {
  state->running = true;
  while (state->pending) {
    const QPointF input = *state->pending;
    state->pending.reset();
    const int generation = state->generation;
    std::optional<common::GeoPoint> answer;
    try {
      answer = co_await state->mapping(input);
    } catch (const std::exception& error) {
      // A failed mapping counts as no answer; the next input tries again.
      platform::logLine(std::string("map point mapping failed: ") + error.what());
    }
    // Compared after the await, as cancel() may have run meanwhile; the loop then still maps a
    // point submitted after that cancel.
    if (generation != state->generation || !answer) continue;
    try {
      state->apply(*answer);
    } catch (...) {
      // Cleared before rethrowing, or later submits would return early and start no drain.
      state->running = false;
      throw;
    }
  }
  state->running = false;
}

void cancelMapPointFollower(MapPointFollower& follower) { follower.cancel(); }

}  // namespace orvane::viewfinder
