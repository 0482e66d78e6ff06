#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvane::planning {

// The intervals the interval picker always offers, seconds.
inline constexpr std::array<double, 23> kOfferedIntervals = {1,   2,   3,   4,   5,   6,    7,    8,    10,   15,  20,  30,
                                                             45,  60,  90,  120, 180, 300,  600,  900,  1200, 1800, 3600};

// kOfferedIntervals plus the window's own default interval, only values above
// 0, without duplicates, ascending.
std::vector<double> intervalChoices(std::optional<double> windowDefaultSeconds);

// The option the picker opens on: the current interval when offered, else the largest.
std::size_t intervalPickerSelection(const std::vector<double>& choices, double current);

// The bracket picker's frame counts; 0 is "off".
inline constexpr std::array<int, 4> kBracketPickerFrames = {0, 3, 5, 7};

// The option the bracket picker opens on: the stored frames when brackets are
// on and the frames are offered, else 0.
int bracketPickerSelection(bool bracketsOn, int frames);

// The interval as it is written: the number (no decimals when whole, else its
// shortest decimal form) directly followed by the unit word.
std::string intervalNumberText(double value, const std::string& unit);

// The length of `lengths` with the smallest absolute difference to
// `millimetres`, the first of equals; `lengths` is not empty.
double nearestFocalLength(std::span<const double> lengths, double millimetres);

}  // namespace orvane::planning
