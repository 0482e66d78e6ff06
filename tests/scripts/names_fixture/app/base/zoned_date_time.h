#pragma once

namespace orvane::base {

class ZonedDateTime {
 public:
  // Nested types of different classes never clash.
  enum class Kind { utc, local };
};

// The same name in another namespace is a homonym, reported unless accepted.
struct Clock {};

}  // namespace orvane::base
