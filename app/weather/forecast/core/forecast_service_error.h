#pragma once

#include <stdexcept>
#include <string>

namespace orvane::weather {

// A forecast the service cannot give: the chosen model does not cover the
// place (noCoverage), or the daily quota is used up (quota).
class ForecastServiceError : public std::runtime_error {
 public:
  enum class Kind { noCoverage, quota };
  ForecastServiceError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// An answer of the forecast services that cannot be read: the main answer
// has no hourly times (missingTimes), a value has the wrong JSON type (type),
// or a time text is no date-time (format). The message names the answer and
// the value.
class ForecastAnswerError : public std::runtime_error {
 public:
  enum class Kind { missingTimes, type, format };
  ForecastAnswerError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

}  // namespace orvane::weather
