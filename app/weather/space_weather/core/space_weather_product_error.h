#pragma once

#include <stdexcept>

namespace orvane::weather {

// A space-weather product (Dst, Hp30, NOAA scales, SWPC alerts) of the wrong
// shape; the message names the product and what was wrong.
class SpaceWeatherProductError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace orvane::weather
