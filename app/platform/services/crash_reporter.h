#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace orvane::platform::services {

// The crash-report service as the views see it: custom keys and log lines
// that a later crash report carries. Calls never fail towards the caller.
class CrashReporter {
 public:
  virtual ~CrashReporter() = default;
  virtual void setCustomKey(std::string_view key, std::string_view value) = 0;
  virtual void log(std::string_view line) = 0;
  // Records an error that did not end the process, with its stack text (may
  // be empty) and the reason it reached the reporter.
  virtual void recordNonFatal(std::string_view error, std::string_view stack, std::string_view reason) = 0;
  // Keeps an error in the reporter's local error log, for errors that arrive
  // before crash reporting is ready.
  virtual void logLocalError(std::string_view tag, std::string_view error, std::string_view stack,
                             std::string_view reason) = 0;
};

// The desktop's reporter: writes each key, line and error as a log line
// ("[crash-report] key=value", "[crash-report] line",
// "[crash-report] non-fatal (reason): error", "[crash-report] local tag (reason): error").
class LogCrashReporter final : public CrashReporter {
 public:
  void setCustomKey(std::string_view key, std::string_view value) override;
  void log(std::string_view line) override;
  void recordNonFatal(std::string_view error, std::string_view stack, std::string_view reason) override;
  void logLocalError(std::string_view tag, std::string_view error, std::string_view stack,
                     std::string_view reason) override;
};

// The reporter in use (a LogCrashReporter until another is installed).
CrashReporter& crashReporter();
// Installs `reporter` (null restores the log reporter).
void setCrashReporter(std::shared_ptr<CrashReporter> reporter);

// Set by start-up once crash reporting is initialised; until then nothing is
// recorded.
bool isCrashReportingReady();
void setCrashReportingReady(bool ready);

}  // namespace orvane::platform::services
