/*
 * Shortens large counts for display, with the unit chosen from the integer before any rounding.
 */
#include "home/menu/core/compact_count.h"

#include <cstdio>

namespace orvane::home {
namespace {

std::string scaled(std::int64_t n, double unit, const char* suffix) {
  const double x = static_cast<double>(n) / unit;
  char text[32];
  std::snprintf(text, sizeof text, x < 10 ? "%.1f%s" : "%.0f%s", x, suffix);
  return text;
}

}  // namespace

std::string formatCompactCount(std::int64_t n) {
  if (n < 100'000) return std::to_string(n);
  // Thousands are cut, so 999 999 gives "999K"; millions are rounded, so 999 600 000 gives
  // "1000M".
  if (n < 1'000'000) return std::to_string(n / 1000) + "K";
  if (n < 1'000'000'000) return scaled(n, 1e6, "M");
  return scaled(n, 1e9, "B");
}

}  // namespace orvane::home
