#include "platform/services/performance_timeline.h"

namespace orvane::platform::services {

void PerformanceTimeline::record(TimelineSpan span) {
  std::lock_guard lock(mutex_);
  spans_.push_back(std::move(span));
  if (spans_.size() > kKeptSpans) spans_.pop_front();
}

std::vector<TimelineSpan> PerformanceTimeline::recentSpans() const {
  std::lock_guard lock(mutex_);
  return {spans_.begin(), spans_.end()};
}

void PerformanceTimeline::clear() {
  std::lock_guard lock(mutex_);
  spans_.clear();
}

PerformanceTimeline& performanceTimeline() {
  static PerformanceTimeline timeline;
  return timeline;
}

TimelineTask::TimelineTask(std::string name) : name_(std::move(name)), start_(std::chrono::steady_clock::now()) {}

void TimelineTask::finish(nlohmann::json arguments) {
  if (finished_) return;
  finished_ = true;
  performanceTimeline().record({.name = std::move(name_),
                                .start = start_,
                                .duration = std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::steady_clock::now() - start_),
                                .arguments = std::move(arguments)});
}

}  // namespace orvane::platform::services
