#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::camera {

// The value forms of the diagnostic reports: one fact a line, flags "true" or
// "false", integers in decimal, reals in their shortest exact form with ".0"
// for whole values, hexadecimal as "0x" and lowercase digits.

// "true" or "false".
std::string reportFlag(bool value);

// The shortest decimal text that reads back exactly, ".0" for whole values:
// 5.0, 0.3, 0.000125.
std::string reportReal(double value);

// `value` in fixed-point form with exactly `decimals` digits after the point.
std::string reportFixed(double value, int decimals);

// "accepts[" + count + "]: " and the values in decimal, single spaces; more
// than 8 values show the first 4, " … " and the last 2.
std::string formatAcceptedValues(const std::vector<std::int64_t>& values);

// The values in decimal joined by single spaces; more than 8 show the first
// 4, " & " and the last 2.
std::string formatSweepValues(const std::vector<std::int64_t>& values);

// The 16 bucket sums of a histogram, joined by commas: with n counts the
// bucket width is n / 16 rounded up and count j goes to bucket j / width
// (at most 15). Empty counts give 16 zeros.
std::string compressHistogram(const std::vector<std::int64_t>& counts);

// A channel peak with exactly four decimals.
std::string formatPeakLevel(double level);

// Nothing for an empty list; else `title` on its own line and every item on a
// line of its own after two spaces.
void writeIndentedSection(std::string& out, std::string_view title, const std::vector<std::string>& items);

// `items` joined by `separator`.
std::string joinTexts(const std::vector<std::string>& items, std::string_view separator);

}  // namespace orvane::camera
