/*
 * Turns a track length plus either a shooting time or a move per frame into a frame count, and
 * derives times, speed and spacing from it. Separate helpers write distances and plain numbers as
 * text and read typed numbers back. All of it works on its arguments alone and keeps no state
 * between calls.
 */
#include "planning/exposure/core/hyperlapse_plan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace orvane::planning {
namespace {

std::string fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

// Both "greater than 0" and "not a number" pass, as the formulas allow.
bool positiveOrNan(double value) { return value > 0 || std::isnan(value); }

}  // namespace

HyperlapseResult computeHyperlapse(const HyperlapseInputs& in) {
  HyperlapseResult out;
  // NaN, as from 0 / 0, becomes 1 before the cast, since converting NaN to int is undefined. An
  // infinite quotient clamps to the upper limit.
  const auto clampFrames = [](double frames) {
    if (std::isnan(frames)) return 1;
    return static_cast<int>(std::clamp(std::floor(frames), 1.0, kMaxHyperlapseFrames));
  };
  if (in.mode == HyperlapseMode::moveDistance) {
    out.frames = clampFrames(in.distanceKm * 1000 / in.moveMeters);
    // Intervals lie between frames, so there is one fewer: 1 km at 5 m gives 200 frames, and 199
    // gaps of 5 s take 995 s.
    out.shootSeconds = out.frames > 1 ? (out.frames - 1) * in.intervalSec : 0;
  } else {
    out.shootSeconds = in.durationMin * 60;
    out.frames = clampFrames(out.shootSeconds / in.intervalSec);
  }
  out.clipSeconds = positiveOrNan(in.fps) ? out.frames / in.fps : 0;
  out.speedKmh = positiveOrNan(out.shootSeconds) ? in.distanceKm / (out.shootSeconds / 3600) : 0;
  out.spacingMeters = out.frames >= 2 ? in.distanceKm * 1000 / (out.frames - 1) : in.distanceKm * 1000;
  return out;
}

std::string formatMoveDistance(double metres, bool usCustomary) {
  if (usCustomary) {
    const double inches = 39.3701 * metres;
    if (inches < 12) return fixed(inches, 1) + " in";
    // 528 ft is a tenth of a mile, so the shortest distance in miles reads "0.10 mi".
    const double feet = 3.28084 * metres;
    if (feet >= 528) return fixed(metres * 6.21371e-4, 2) + " mi";
    return fixed(feet, 1) + " ft";
  }
  if (metres < 1) return fixed(metres * 100, 0) + " cm";
  if (metres >= 100) return fixed(metres / 1000, 2) + " km";
  return fixed(metres, 1) + " m";
}

std::string formatPlainNumber(double value) {
  if (std::isfinite(value) && value == std::round(value) && std::fabs(value) < 1e15) {
    return fixed(value, 0);
  }
  char buffer[64];
  // to_chars writes no terminating zero, so the end pointer sets the string's length.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::optional<double> parsePositiveNumber(std::string_view text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  // from_chars takes no leading "+"; a decimal number may have one.
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
  // from_chars also accepts "inf" and "nan", which parse whole and are turned away here.
  if (!(value > 0) || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace orvane::planning
