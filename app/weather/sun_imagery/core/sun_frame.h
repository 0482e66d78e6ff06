#pragma once

#include <string>

#include "base/date_time.h"

namespace orvane::weather {

// One past Sun image of a channel: when it was taken (UTC; whole seconds for
// listed frames) and where it is.
struct SunFrame {
  base::DateTime time{};
  std::string url{};

  friend bool operator==(const SunFrame&, const SunFrame&) = default;
};

}  // namespace orvane::weather
