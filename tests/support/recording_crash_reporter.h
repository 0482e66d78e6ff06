#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/crash_reporter.h"

namespace orvane::testing {

// A crash reporter that keeps what it is given, for tests to read back.
class RecordingCrashReporter : public platform::services::CrashReporter {
 public:
  struct Error {
    std::string kind;  // "non-fatal" or the local log's tag
    std::string error;
    std::string stack;
    std::string reason;
  };

  void setCustomKey(std::string_view key, std::string_view value) override {
    keys[std::string(key)] = std::string(value);
  }
  void log(std::string_view line) override { lines.emplace_back(line); }
  void recordNonFatal(std::string_view error, std::string_view stack, std::string_view reason) override {
    errors.push_back({"non-fatal", std::string(error), std::string(stack), std::string(reason)});
  }
  void logLocalError(std::string_view tag, std::string_view error, std::string_view stack,
                     std::string_view reason) override {
    errors.push_back({std::string(tag), std::string(error), std::string(stack), std::string(reason)});
  }

  std::map<std::string, std::string> keys;
  std::vector<std::string> lines;
  std::vector<Error> errors;
};

}  // namespace orvane::testing
