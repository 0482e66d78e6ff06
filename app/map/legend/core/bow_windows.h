#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace orvane::map {

// A time window of the planning day, minutes 0..1439, start < end.
struct BowWindow {
  int startMinute = 0;
  int endMinute = 0;
  friend bool operator==(const BowWindow&, const BowWindow&) = default;
};

// The visibility margin of one day sample (Sun altitude, Sun azimuth, Moon
// altitude, Moon azimuth, degrees): a rainbow needs the Sun between 0 and 42
// degrees; a moonbow the Moon between 0 and 42 degrees with the Sun at or
// below -6. Inside when the margin is 0 or more (never when it is NaN).
double bowMargin(const std::array<double, 4>& sample, bool moonbow);
bool bowSampleInside(const std::array<double, 4>& sample, bool moonbow);

// The windows of a day from its samples (four numbers each, every 10
// minutes from midnight): each crossing is found by twelve bisection steps
// between neighbouring samples; starts are rounded up, ends down and kept
// at or below 1439; a window shorter than a minute after rounding is dropped.
std::vector<BowWindow> bowWindows(const std::vector<double>& samples, bool moonbow);

// The moonbow windows whose Moon is at least half lit at the window's
// middle minute ((start + end) / 2, rounded down); `illuminatedPercentAt`
// gives the Moon's lit fraction (percent) at a minute of the day.
std::vector<BowWindow> keepBrightMoonWindows(const std::vector<BowWindow>& windows,
                                             const std::function<double(int minute)>& illuminatedPercentAt);

// The window a time row selects: 0 without a current minute or windows, else
// the first window that ends at or after the minute, else the last one.
std::size_t selectedBowWindow(const std::vector<BowWindow>& windows, std::optional<int> currentMinute);

// The seven colours of the rainbow bar (opaque ARGB), and those of the
// moonbow: each moved 55 % of the way towards white.
const std::array<std::uint32_t, 7>& rainbowColours();
std::array<std::uint32_t, 7> moonbowColours();

}  // namespace orvane::map
