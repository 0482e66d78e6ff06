#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orvane::platform {

// One recorded span of the timeline: its name, integer arguments and when it
// began and how long it ran (microseconds of a steady clock).
struct TimelineTraceEvent {
  std::string name;
  std::vector<std::pair<std::string, std::int64_t>> arguments;
  std::int64_t startMicros = 0;
  std::int64_t durationMicros = 0;
};

// The application's timeline tracing: spans of work recorded while tracing
// is switched on (for a profiling session), nothing otherwise. Used on the UI
// thread.
class TimelineTrace {
 public:
  static TimelineTrace& instance();

  bool enabled() const { return enabled_; }
  // Switching on starts an empty record; switching off keeps what was recorded.
  void setEnabled(bool enabled);

  const std::vector<TimelineTraceEvent>& events() const { return events_; }
  void clear() { events_.clear(); }

  // Runs `body` inside a span named `name`; the span is recorded, also when
  // `body` throws, only while tracing is on.
  template <typename Body>
  decltype(auto) traceSync(std::string name, std::vector<std::pair<std::string, std::int64_t>> arguments,
                           Body&& body) {
    if (!enabled_) return body();
    Span span(*this, std::move(name), std::move(arguments));
    return body();
  }

 private:
  class Span {
   public:
    Span(TimelineTrace& trace, std::string name, std::vector<std::pair<std::string, std::int64_t>> arguments);
    ~Span();
    Span(const Span&) = delete;
    Span& operator=(const Span&) = delete;

   private:
    TimelineTrace& trace_;
    TimelineTraceEvent event_;
  };

  // Recorded spans are capped so a forgotten session cannot grow without end.
  static constexpr std::size_t kMaxEvents = 100000;

  bool enabled_ = false;
  std::vector<TimelineTraceEvent> events_;
};

}  // namespace orvane::platform
