#pragma once

#include <stdexcept>
#include <stop_token>

namespace orvane::aerospace {

// Thrown by a transit search whose stop was requested (its time limit
// passed): it ends between two steps and gives no partial result.
class TransitSearchStopped : public std::runtime_error {
 public:
  TransitSearchStopped() : std::runtime_error("the transit search was stopped") {}
};

// Throws TransitSearchStopped once `stop` has been requested.
inline void throwIfTransitSearchStopped(const std::stop_token& stop) {
  if (stop.stop_requested()) throw TransitSearchStopped();
}

}  // namespace orvane::aerospace
