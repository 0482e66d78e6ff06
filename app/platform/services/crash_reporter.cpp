#include "platform/services/crash_reporter.h"

#include "platform/core/log.h"

namespace orvane::platform::services {

namespace {

void logErrorWithStack(const std::string& head, std::string_view stack) {
  platform::logLine(head);
  if (!stack.empty()) platform::logLine("[crash-report] " + std::string(stack));
}

struct ReporterState {
  std::shared_ptr<CrashReporter> reporter = std::make_shared<LogCrashReporter>();
  bool ready = false;
};

ReporterState& state() {
  static ReporterState s;
  return s;
}

}  // namespace

void LogCrashReporter::setCustomKey(std::string_view key, std::string_view value) {
  platform::logLine("[crash-report] " + std::string(key) + "=" + std::string(value));
}

void LogCrashReporter::log(std::string_view line) { platform::logLine("[crash-report] " + std::string(line)); }

void LogCrashReporter::recordNonFatal(std::string_view error, std::string_view stack, std::string_view reason) {
  logErrorWithStack("[crash-report] non-fatal (" + std::string(reason) + "): " + std::string(error), stack);
}

void LogCrashReporter::logLocalError(std::string_view tag, std::string_view error, std::string_view stack,
                                     std::string_view reason) {
  logErrorWithStack("[crash-report] local " + std::string(tag) + " (" + std::string(reason) + "): " + std::string(error),
                    stack);
}

CrashReporter& crashReporter() { return *state().reporter; }

void setCrashReporter(std::shared_ptr<CrashReporter> reporter) {
  state().reporter = reporter ? std::move(reporter) : std::make_shared<LogCrashReporter>();
}

bool isCrashReportingReady() { return state().ready; }

void setCrashReportingReady(bool ready) { state().ready = ready; }

}  // namespace orvane::platform::services
