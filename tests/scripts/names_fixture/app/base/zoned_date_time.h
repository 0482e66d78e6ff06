#pragma once

namespace orvane::base {

class ZonedDateTime {
 public:
  // Nested types of different classes never clash.
  enum class Kind { utc, local };
};

// Names in another namespace are other names.
struct Clock {};

}  // namespace orvane::base
