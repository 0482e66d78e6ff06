#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::weather {

// The rules of the sky calendar's day badges and weather detail.

// How clear a day's sky is from its cloud cover c (percent): 3 when c < 20,
// 2 when c < 45, 1 when c < 75, 0 otherwise (75 or more, or not a number).
int cloudLevel(double cloudCover);

// The colour of a cloud level (0xAARRGGBB): 3 #4F9DFF, 2 #7FB3E0, 1 #AAB4C0,
// any other #6B7280.
std::uint32_t cloudLevelColour(int level);

// The cards message key naming a cloud level: text_clear, text_partly_cloudy,
// text_cloudy, and text_overcast for any other level.
std::string_view cloudCategoryKey(int level);

// The weather code a day shows: its own, except that the fog codes 45 and 48
// become a code from the cloud cover c: 0 (clear) when c < 20, 2 (partly
// cloudy) when c < 60, 3 (overcast) otherwise. Without a cloud cover the fog
// code stays.
int shownWeatherCode(int weatherCode, std::optional<double> cloudCover);

// A Kp value rounded to one decimal, written with it only when it is not
// whole: 4.96 → "5", 5.33 → "5.3".
std::string formatKpValue(double kp);

// The strongest of the day's Kp samples: the first present sample larger
// than every earlier present one ends up the answer; none when all are absent.
std::optional<double> maxKpSample(const std::vector<std::optional<double>>& samples);

// The thresholds of the darkness badge's three stars (dark minutes) and three
// dots (Milky-Way minutes).
inline constexpr std::array<int, 3> kDarkMinuteThresholds{30, 120, 240};
inline constexpr std::array<int, 3> kMilkyWayMinuteThresholds{20, 90, 180};

// Which of the three indicators are lit: each whose threshold the minutes
// reach (are at least).
std::array<bool, 3> litIndicators(int minutes, const std::array<int, 3>& thresholds);

}  // namespace orvane::weather
