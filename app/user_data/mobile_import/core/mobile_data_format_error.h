#pragma once

#include <stdexcept>

namespace orvane::user_data {

// A mobile-edition database file that cannot be read as one: the text says
// what was wrong ("not an ObjectBox/LMDB database", "loop in the page tree at
// page 7", ...) and is shown to the user as it is.
class MobileDataFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace orvane::user_data
