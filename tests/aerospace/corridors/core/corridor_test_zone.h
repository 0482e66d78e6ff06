#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/zone_rules.h"

namespace orvane::aerospace::testing {

// A zone with one clock change: `before` seconds east of UTC until the
// instant `changeUs` (microseconds since the epoch), `after` from then on.
class OneChangeZone : public base::IanaZone {
 public:
  OneChangeZone(std::int32_t before, std::int32_t after, std::int64_t changeUs)
      : before_(before), after_(after), change_(changeUs) {}
  std::string_view name() const override { return "Test/OneChange"; }
  std::int32_t offsetSecondsAt(std::int64_t utcMicroseconds) const override {
    return utcMicroseconds < change_ ? before_ : after_;
  }

 private:
  std::int32_t before_;
  std::int32_t after_;
  std::int64_t change_;
};

inline std::shared_ptr<const base::IanaZone> fixedZone(std::int32_t offsetSeconds) {
  return std::make_shared<OneChangeZone>(offsetSeconds, offsetSeconds, 0);
}

}  // namespace orvane::aerospace::testing
