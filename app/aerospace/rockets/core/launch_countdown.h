#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"

namespace orvane::aerospace {

// What the countdown to a launch's NET says: no time yet, liftoff less than
// 90 minutes ago, liftoff longer ago, or the "T- " text of the time left.
enum class LaunchCountdownKind { tbd, inFlight, launched, counting };

struct LaunchCountdown {
  LaunchCountdownKind kind = LaunchCountdownKind::tbd;
  std::string text{};  // "T- 3d 05h", "T- 04:07:09", "T- 04:07"; only while counting
  friend bool operator==(const LaunchCountdown&, const LaunchCountdown&) = default;
};

// The countdown from `now` to `net`: every part truncated, never rounded up;
// from one day on the days and hours only; seconds only with `showSeconds`.
LaunchCountdown launchCountdown(const std::optional<base::DateTime>& net, const base::DateTime& now, bool showSeconds);

// Whether a NET precision name ("Second", "Hour", "Month") is coarser than a
// minute; no name counts as precise.
bool isLaunchTimeImprecise(const std::optional<std::string_view>& precisionName);

}  // namespace orvane::aerospace
