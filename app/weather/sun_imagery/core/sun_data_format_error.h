#pragma once

#include <stdexcept>
#include <string>

namespace orvane::weather {

// A Sun activity product whose shape is not the one its reader knows; the
// message names the product and what was wrong ("SWPC solar regions: expected
// a list").
class SunDataFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace orvane::weather
