#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "base/zone_rules.h"

namespace orvane::planning::testing {

// A device zone `before` seconds east of UTC until the instant `change`
// (microseconds), `after` from then on.
class SeekerTestZone : public base::IanaZone {
 public:
  explicit SeekerTestZone(std::int32_t before, std::int32_t after = 0,
                          std::int64_t change = std::numeric_limits<std::int64_t>::max())
      : before_(before), after_(after), change_(change) {}
  std::string_view name() const override { return "Test/Seeker"; }
  std::int32_t offsetSecondsAt(std::int64_t utcMicroseconds) const override {
    return utcMicroseconds < change_ ? before_ : after_;
  }

 private:
  std::int32_t before_;
  std::int32_t after_;
  std::int64_t change_;
};

}  // namespace orvane::planning::testing
