#pragma once

#include <stdexcept>
#include <string>

namespace orvane::weather {

// A tide service's answer that cannot be read. The message names the answer
// and what was wrong ("NOAA CO-OPS predictions: \"predictions\" is not a list").
class TideReadError : public std::runtime_error {
 public:
  TideReadError(const std::string& source, const std::string& problem) : std::runtime_error(source + ": " + problem) {}
};

}  // namespace orvane::weather
