/*
 * Records timed spans in a trace: a Span takes its start time when built and appends its event
 * when destroyed, so nested spans are stored inner first.
 */
#include "platform/core/timeline_trace.h"

#include <chrono>

namespace orvane::platform {

namespace {

std::int64_t steadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

TimelineTrace& TimelineTrace::instance() {
  static TimelineTrace trace;
  return trace;
}

void TimelineTrace::setEnabled(bool enabled) {
  // Enabling again while already on keeps the record; only a change from off to on clears it.
  if (enabled && !enabled_) events_.clear();
  enabled_ = enabled;
}

TimelineTrace::Span::Span(TimelineTrace& trace, std::string name,
                          std::vector<std::pair<std::string, std::int64_t>> arguments)
    : trace_(trace), event_{std::move(name), std::move(arguments), steadyMicros(), 0} {}

TimelineTrace::Span::~Span() {
  event_.durationMicros = steadyMicros() - event_.startMicros;
  // Once the cap is reached new spans are dropped and the earliest ones stay.
  if (trace_.events_.size() < kMaxEvents) trace_.events_.push_back(std::move(event_));
}

}  // namespace orvane::platform
