#pragma once

#include <exception>
#include <stdexcept>
#include <string>

#include "common/net/fetch_outcome.h"

namespace orvane::weather {

// A forecast fetch that failed with one of the card outcomes (a server
// status, an answer that could not be read).
class FetchOutcomeError : public std::runtime_error {
 public:
  FetchOutcomeError(common::FetchOutcome outcome, const std::string& message)
      : std::runtime_error(message), outcome_(outcome) {}
  common::FetchOutcome outcome() const { return outcome_; }

 private:
  common::FetchOutcome outcome_;
};

// The short text the request log keeps for a failed request: the message key
// "weather_error_quota" or "weather_error_no_coverage" for a service error,
// the outcome's name for a FetchOutcomeError, "timeout" for a time-out, else
// the name of the error's type.
std::string forecastErrorLabel(const std::exception_ptr& error);

}  // namespace orvane::weather
