/*
 * Turns the time since construction into a repeating eased progress. The ticker only signals a
 * frame; progress() reads the clock afresh, so skipped frames cause no drift.
 */
#include "planning/portrait/ui/portrait_loop.h"

#include <utility>

#include "platform/ui/cubic_curve.h"

namespace orvane::planning {
namespace {

constexpr double kEasedShare = 0.65;
constexpr platform::ui::CubicCurve kEase{0.42, 0, 0.58, 1};

}  // namespace

// The initialiser of start_ reads clock_, so clock_ must stay declared before it.
PortraitLoop::PortraitLoop(std::chrono::milliseconds period, std::function<void()> onChange)
    : clock_(platform::ui::AnimationClock::current()), period_(period), start_(clock_.now()) {
  ticking_ = clock_.addTicker(std::move(onChange));
}

double PortraitLoop::progressAt(double phase) {
  return phase < kEasedShare ? kEase.transform(phase / kEasedShare) : 1.0;
}

// At 2500 ms in a 2000 ms loop the remainder is 500 ms, so the phase is 0.25 and the curve gets
// 0.25 / 0.65, about 0.385. The period must be at least one clock unit, because the modulo divides
// by it.
double PortraitLoop::progress() const {
  const auto period = std::chrono::duration_cast<platform::ui::AnimationClock::Time>(period_).count();
  const auto elapsed = (clock_.now() - start_).count() % period;
  return progressAt(static_cast<double>(elapsed) / static_cast<double>(period));
}

}  // namespace orvane::planning
