/*
 * Keeps a timelapse's interval, shooting time and frame rate in step with the preferences, and
 * derives the frame figures, the selection and the Auto Shoot schedule from them on demand. load()
 * comes first: it replaces the defaults with the stored values and then lets the host's inputs
 * override them. Each setter changes the member and its preference together, so a later query
 * needs no refresh.
 */
#include "planning/sequencer/sequence_timelapse_state.h"

#include <cmath>
#include <cstdint>

#include "common/context/planning_context.h"

namespace orvane::planning {
namespace {

constexpr char kInterval[] = "interval";
constexpr char kDuration[] = "duration";
constexpr char kFrameRate[] = "fps";

}  // namespace

SequenceTimelapseState::SequenceTimelapseState(TimelapseHostInputs host) : host_(std::move(host)) {}

void SequenceTimelapseState::load() {
  prefs_.load();
  interval_ = prefs_.getDouble(kInterval).value_or(kDefaultInterval);
  // Only the member is rounded: a stored 89.6 reads as 90 minutes, and the preference stays as it
  // was.
  duration_ = std::round(prefs_.getDouble(kDuration).value_or(kDefaultDurationMinutes));
  frameRate_ = prefs_.getDouble(kFrameRate).value_or(kDefaultFrameRate);
  if (host_.suggestedIntervalSeconds && *host_.suggestedIntervalSeconds > 0) {
    std::optional<double> remembered;
    if (host_.contextKey) remembered = prefs_.getDouble(std::string(kInterval) + "." + *host_.contextKey);
    // A value remembered for this context wins over the suggestion: with 8 suggested and 5
    // remembered the interval is 5.
    interval_ = remembered && *remembered > 0 ? *remembered : *host_.suggestedIntervalSeconds;
    // The winner also goes under the plain key, where a later load without a suggestion finds it.
    prefs_.setDouble(kInterval, interval_);
  }
  if (host_.window) {
    if (const std::optional<double> minutes = timelapseWindowMinutes(host_.window->inMicroseconds())) {
      duration_ = *minutes;
      prefs_.setDouble(kDuration, duration_);
    }
  }
}

void SequenceTimelapseState::setInterval(double seconds) {
  interval_ = seconds;
  prefs_.setDouble(kInterval, seconds);
  if (host_.contextKey) prefs_.setDouble(std::string(kInterval) + "." + *host_.contextKey, seconds);
}

void SequenceTimelapseState::setDurationMinutes(double minutes) {
  duration_ = minutes;
  prefs_.setDouble(kDuration, minutes);
}

void SequenceTimelapseState::setFrameRate(double framesPerSecond) {
  frameRate_ = framesPerSecond;
  prefs_.setDouble(kFrameRate, framesPerSecond);
}

std::optional<ShootScheduleRequest> SequenceTimelapseState::autoShootPlan(const std::string& title) const {
  const int frames = figures().frames;
  // Written as a negation so that a NaN interval is refused along with zero and negative ones.
  if (frames <= 0 || !(interval_ > 0)) return std::nullopt;
  const auto ms = static_cast<std::int64_t>(std::llround(interval_ * 1000));
  ShootScheduleRequest plan{.title = host_.planTitle.value_or(title),
                            .interval = base::Duration::milliseconds(ms),
                            .playbackFps = frameRate_};
  const base::DateTime first = start();
  plan.plannedTimes.reserve(static_cast<std::size_t>(frames));
  // Times are multiples of the same whole-millisecond step the plan carries: at 2.5 s, j = 3 lies
  // 7500 ms after the start.
  for (int j = 0; j < frames; ++j) plan.plannedTimes.push_back(first.add(base::Duration::milliseconds(j * ms)));
  return plan;
}

base::DateTime SequenceTimelapseState::start() const {
  if (host_.start) return *host_.start;
  return common::context::PlanningContext::instance().currentPlanningTime();
}

std::optional<ShootToolSelection> SequenceTimelapseState::selection() const {
  return buildTimelapseSelection(start(), duration_, figures());
}

bool SequenceTimelapseState::takeNewSignature(const ShootToolSelection& selection) {
  std::string signature = timelapseSelectionSignature(selection, figures().frames);
  if (signature == lastSignature_) return false;
  lastSignature_ = std::move(signature);
  return true;
}

}  // namespace orvane::planning
