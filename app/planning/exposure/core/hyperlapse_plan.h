#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::planning {

// What the user sets besides the track: the total shooting time or the
// distance the camera moves between frames. Stored by index.
enum class HyperlapseMode { shootingTime = 0, moveDistance = 1 };

// The inputs of a hyperlapse plan.
struct HyperlapseInputs {
  HyperlapseMode mode = HyperlapseMode::shootingTime;
  double distanceKm = 1.0;
  double intervalSec = 5.0;
  double durationMin = 60.0;
  double moveMeters = 5.0;
  double fps = 30.0;
};

// A plan, computed on every build and never stored.
struct HyperlapseResult {
  int frames = 1;
  double shootSeconds = 0;
  double clipSeconds = 0;
  double spacingMeters = 0;
  double speedKmh = 0;
};

// The frame count is kept within 1 .. 1,000,000.
inline constexpr double kMaxHyperlapseFrames = 1000000;

HyperlapseResult computeHyperlapse(const HyperlapseInputs& inputs);

// A move distance in the display units: in, ft or mi in the US system,
// else cm, m or km.
std::string formatMoveDistance(double metres, bool usCustomary);

// The integer text for a whole value, else the shortest decimal text that
// reads back as the same number (23.976, 0.5).
std::string formatPlainNumber(double value);

// The trimmed text as a decimal number; none when it does not parse whole or
// is not above 0.
std::optional<double> parsePositiveNumber(std::string_view text);

}  // namespace orvane::planning
