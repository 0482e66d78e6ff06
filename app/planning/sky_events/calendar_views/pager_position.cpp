/*
 * Holds a pager's fractional position and reports its moves. Jumps, drags and animation ticks all
 * end in setPage, which stores the position and calls the callbacks. A new jump, drag or animation
 * first goes through stop, so the callback of an animation it interrupts is dropped.
 */
#include "planning/sky_events/calendar_views/pager_position.h"

#include <cmath>

namespace orvane::planning {

PagerPosition::PagerPosition(double page) : page_(page) {
  valueListener_ = animation_.addListener([this] { setPage(platform::ui::Animation::lerp(from_, to_, animation_.value())); });
  statusListener_ = animation_.addStatusListener([this](platform::ui::AnimationStatus status) {
    if (status != platform::ui::AnimationStatus::completed) return;
    // Lands on the exact target whatever the last tick interpolated.
    setPage(to_);
    // The callback is moved to a local first, so it may start another animateTo, which assigns
    // onDone_, without replacing the function being run.
    if (auto done = std::move(onDone_)) done();
  });
}

int PagerPosition::roundedPage() const { return static_cast<int>(std::lround(page_)); }

void PagerPosition::jumpTo(double page) {
  stop();
  setPage(page);
}

void PagerPosition::animateTo(double page, std::chrono::milliseconds duration, platform::ui::CubicCurve curve,
                              std::function<void()> onDone) {
  stop();
  from_ = page_;
  to_ = page;
  onDone_ = std::move(onDone);
  // With nothing to run, onDone is called before animateTo returns, so callers must be ready for
  // that.
  if (from_ == to_ || duration.count() <= 0) {
    setPage(to_);
    if (auto done = std::move(onDone_)) done();
    return;
  }
  animation_.setForwardMotion({duration, curve});
  animation_.setValue(0.0);
  animation_.forward();
}

void PagerPosition::dragBy(double pages) {
  stop();
  setPage(page_ + pages);
}

void PagerPosition::stop() {
  // Cleared before the animation stops, so a status change during the stop cannot run it.
  onDone_ = nullptr;
  if (animation_.isAnimating()) animation_.stop();
}

// Going from 2.4 to 2.6 reports page 3, and on to 2.9 reports just a move. A jump from 2 to 5
// reports 5 once, without the pages between.
void PagerPosition::setPage(double page) {
  const long before = std::lround(page_);
  page_ = page;
  if (onMoved) onMoved();
  const long after = std::lround(page_);
  if (after != before && onPageChanged) onPageChanged(static_cast<int>(after));
}

}  // namespace orvane::planning
