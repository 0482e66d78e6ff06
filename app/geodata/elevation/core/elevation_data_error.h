#pragma once

#include <stdexcept>
#include <string>

namespace orvane::geodata {

// Bytes of an elevation source (a tile file, a block, a service reply) that
// cannot be read. The message names the source and what was wrong with it.
class ElevationDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace orvane::geodata
