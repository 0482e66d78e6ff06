#pragma once

#include <stdexcept>
#include <string>

namespace orvane::weather {

// A failed alerts fetch; the message is also the text the user sees
// ("NWS returned 503", "Invalid JSON from NWS", "Network error: ...").
class WeatherAlertError : public std::runtime_error {
 public:
  explicit WeatherAlertError(const std::string& message) : std::runtime_error(message) {}
};

// The alerts service has no data for the point (it answered 404): the point
// lies outside the area the service covers.
class WeatherAlertsNotCovered : public std::runtime_error {
 public:
  WeatherAlertsNotCovered() : std::runtime_error("NWS has no alerts for this point") {}
};

}  // namespace orvane::weather
