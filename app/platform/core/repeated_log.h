#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace orvane::platform {

// The log of failures that recur (an unreachable host, missing tiles, a key
// store that cannot be read): the first line of each kind is written as it
// comes; later lines of that kind are only counted, and written as one line
// "<the last of them> (N more times)" when the kind comes again after
// kSummaryInterval since its last written line, or on flush (at exit). So
// every kind of failure still shows, without a line per repetition. A kind
// is a short stable text without what varies between repetitions (paths,
// tile numbers). Lines go through logLine. Safe to call from any thread.
class RepeatedLog {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr std::chrono::seconds kSummaryInterval{60};

  explicit RepeatedLog(Clock clock = [] { return std::chrono::steady_clock::now(); });
  RepeatedLog(const RepeatedLog&) = delete;
  RepeatedLog& operator=(const RepeatedLog&) = delete;

  // The log of the process, flushed by the host at exit.
  static RepeatedLog& instance();

  void log(std::string_view kind, std::string_view line);
  // Writes the counted lines of every kind now.
  void flush();

 private:
  struct Kind {
    std::string lastLine;
    std::size_t counted = 0;
    std::chrono::steady_clock::time_point lastWritten;
  };
  static std::string summary(const Kind& kind);

  Clock clock_;
  std::mutex mutex_;
  std::map<std::string, Kind, std::less<>> kinds_;
};

// A line of a recurring failure in the process's log (RepeatedLog::instance).
void logRepeated(std::string_view kind, std::string_view line);

}  // namespace orvane::platform
