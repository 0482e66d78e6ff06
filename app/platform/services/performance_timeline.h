#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane::platform::services {

// One finished span of the performance timeline: a named phase, when it
// started (steady clock) and how long it took, with the arguments it ended
// with.
struct TimelineSpan {
  std::string name;
  std::chrono::steady_clock::time_point start;
  std::chrono::microseconds duration{0};
  nlohmann::json arguments = nlohmann::json::object();
};

// The performance timeline of the process: the named spans of long phases
// ("home_post_first_frame_bootstrap", "home_one_second_timer"). The desktop's
// timeline keeps the most recent kKeptSpans spans in memory for diagnostics.
// Thread-safe.
class PerformanceTimeline {
 public:
  static constexpr std::size_t kKeptSpans = 64;

  void record(TimelineSpan span);
  // The kept spans, oldest first.
  std::vector<TimelineSpan> recentSpans() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::deque<TimelineSpan> spans_;
};

PerformanceTimeline& performanceTimeline();

// A span being measured: started when made, recorded by finish (once; later
// calls do nothing).
class TimelineTask {
 public:
  explicit TimelineTask(std::string name);
  void finish(nlohmann::json arguments = nlohmann::json::object());

 private:
  std::string name_;
  std::chrono::steady_clock::time_point start_;
  bool finished_ = false;
};

}  // namespace orvane::platform::services
