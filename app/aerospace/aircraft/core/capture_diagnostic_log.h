#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace orvane::aerospace {

// A bounded queue of diagnostic text lines of the transit capture, oldest
// first: once it holds its limit, each new line drops the oldest. Writers may
// be on any thread.
class CaptureDiagnosticLog {
 public:
  static constexpr std::size_t kMaxLines = 800;

  void append(std::string line);
  std::vector<std::string> lines() const;
  std::size_t size() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::deque<std::string> lines_;
};

// The one log of the application.
CaptureDiagnosticLog& captureDiagnosticLog();

// Appends the line to the application's log.
void appendDiagnosticLine(std::string line);

}  // namespace orvane::aerospace
