#include "platform/ui/velocity_tracker.h"

namespace orvane::platform::ui {

void VelocityTracker::addSample(AnimationClock::Time time, QPointF position) {
  samples_.push_back({time, position});
  while (samples_.size() > 2 && samples_.back().time - samples_.front().time > kHorizon) samples_.pop_front();
}

QPointF VelocityTracker::velocity(AnimationClock::Time now) const {
  if (samples_.empty() || now - samples_.back().time > kAssumeStopped) return {};
  const AnimationClock::Time newest = samples_.back().time;
  // Fit x(t) and y(t) by straight lines; the slopes are the velocity. Times are
  // taken relative to the newest sample, in seconds, to keep the sums small.
  double n = 0, st = 0, stt = 0, sx = 0, sy = 0, stx = 0, sty = 0;
  for (const Sample& s : samples_) {
    if (newest - s.time > kHorizon) continue;
    const double t = std::chrono::duration<double>(s.time - newest).count();
    n += 1;
    st += t;
    stt += t * t;
    sx += s.position.x();
    sy += s.position.y();
    stx += t * s.position.x();
    sty += t * s.position.y();
  }
  const double denominator = n * stt - st * st;
  if (n < 2 || denominator <= 0) return {};
  return {(n * stx - st * sx) / denominator, (n * sty - st * sy) / denominator};
}

}  // namespace orvane::platform::ui
