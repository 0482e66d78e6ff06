/*
 * Classifies the time to liftoff and formats what is left, using integer microseconds throughout
 * so that division truncates. A separate text test tells whether the announced time is precise
 * enough.
 */
#include "aerospace/rockets/core/launch_countdown.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

namespace orvane::aerospace {
namespace {

constexpr std::int64_t kSecond = 1'000'000;  // microseconds
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

std::string twoDigits(std::int64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
  return text;
}

}  // namespace

LaunchCountdown launchCountdown(const std::optional<base::DateTime>& net, const base::DateTime& now, bool showSeconds) {
  if (!net) return {};
  const std::int64_t remaining = net->microsecondsSinceEpoch() - now.microsecondsSinceEpoch();
  // A remaining time of exactly 0 still counts down and reads "T- 00:00".
  if (remaining < 0) {
    // Whole minutes toward zero: -90 and below is 90 minutes after liftoff on.
    const std::int64_t minutes = remaining / kMinute;
    // At 89 min 59 s after liftoff the quotient is -89, still in flight; at 90 min it is -90,
    // launched.
    return {minutes <= -90 ? LaunchCountdownKind::launched : LaunchCountdownKind::inFlight, {}};
  }
  const std::int64_t days = remaining / kDay;
  const std::int64_t hours = (remaining / kHour) % 24;
  const std::int64_t minutes = (remaining / kMinute) % 60;
  const std::int64_t seconds = (remaining / kSecond) % 60;
  std::string text = "T- ";
  // 3 days, 5 hours and 59 minutes gives "T- 3d 05h", whatever showSeconds says.
  if (days > 0) {
    text += std::to_string(days) + "d " + twoDigits(hours) + "h";
  } else {
    text += twoDigits(hours) + ":" + twoDigits(minutes);
    if (showSeconds) text += ":" + twoDigits(seconds);
  }
  return {LaunchCountdownKind::counting, std::move(text)};
}

bool isLaunchTimeImprecise(const std::optional<std::string_view>& precisionName) {
  if (!precisionName) return false;
  std::string lower;
  // The cast matters because tolower is undefined for negative char values.
  for (const char c : *precisionName) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  // A substring test, so plurals match too, and an empty name counts as imprecise.
  return lower.find("second") == std::string::npos && lower.find("minute") == std::string::npos;
}

}  // namespace orvane::aerospace
