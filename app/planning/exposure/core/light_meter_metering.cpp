/*
 * Turns lux samples into a smoothed EV100, solves one exposure value from it and writes the
 * reading as text. A sample passes through luxToEv100 into pushEvSample, whose window belongs to
 * the caller and is the only state kept between calls. The median it returns can serve as the ev
 * of solveLightMeterExposure, which computes the exact value first, then looks for a ladder rung
 * and a hint.
 */
#include "planning/exposure/core/light_meter_metering.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "planning/exposure/core/exposure_ladders.h"

namespace orvane::planning {

// The constant 250 gives lux * 100 / 250, which is lux / 10 times 4, hence the 2 added after the
// logarithm. 2560 lux gives 8 + 2 = 10 before the offset.
double luxToEv100(double lux, double calibrationOffset) { return std::log2(lux / 10.0) + 2.0 + calibrationOffset; }

std::optional<double> evWindowMedian(const std::vector<double>& window) {
  if (window.empty()) return std::nullopt;
  // Sorting a copy keeps the caller's window in order of arrival, which pushEvSample relies on to
  // drop the oldest value.
  std::vector<double> sorted = window;
  std::sort(sorted.begin(), sorted.end());
  return sorted[sorted.size() / 2];
}

std::optional<double> pushEvSample(std::vector<double>& window, double ev) {
  // Tested before the push, so a reading of 0 lux (minus infinity) neither enters the window nor
  // pushes out an older value.
  if (!std::isfinite(ev)) return std::nullopt;
  window.push_back(ev);
  if (window.size() > kEvWindowSize) window.erase(window.begin());
  return evWindowMedian(window);
}

namespace {

// The rung nearest by difference; the earlier one on a tie (strict test).
template <typename Ladder>
auto nearestByDifference(const Ladder& ladder, double value) {
  auto best = ladder.front();
  double bestDistance = std::numeric_limits<double>::infinity();
  for (auto rung : ladder) {
    const double distance = std::abs(static_cast<double>(rung) - value);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = rung;
    }
  }
  return best;
}

// Reads the range from the first and last rungs, so the ladder must be ascending and not empty.
template <typename Ladder>
bool insideLadder(const Ladder& ladder, double value) {
  return std::isfinite(value) && value >= static_cast<double>(ladder.front()) &&
         value <= static_cast<double>(ladder.back());
}

}  // namespace

std::optional<std::int64_t> snapIsoInRange(double iso) {
  if (!insideLadder(kStandardIsoLadder, iso)) return std::nullopt;
  return nearestByDifference(kStandardIsoLadder, iso);
}

std::optional<double> snapApertureInRange(double aperture) {
  if (!insideLadder(kFNumberLadder, aperture)) return std::nullopt;
  return nearestByDifference(kFNumberLadder, aperture);
}

std::optional<double> snapShutterInRange(double seconds) {
  if (!insideLadder(kShutterSpeedLadder, seconds)) return std::nullopt;
  double best = kShutterSpeedLadder.front();
  double bestRatio = std::numeric_limits<double>::infinity();
  for (double rung : kShutterSpeedLadder) {
    // Ratio measures distance in stops, which suits times that double from step to step. Between
    // rungs of 1 s and 2 s, 1.45 s goes to 2 s (ratio 1.38 against 1.45), though 1 s is nearer by
    // difference.
    const double ratio = std::max(rung / seconds, seconds / rung);
    if (ratio < bestRatio) {
      bestRatio = ratio;
      best = rung;
    }
  }
  return best;
}

LightMeterSolution solveLightMeterExposure(ExposureSolveTarget target, double ev, double aperture, double shutter,
                                           std::int64_t iso) {
  LightMeterSolution solution{.target = target};
  // Stops above ISO 100: ISO 400 gives 2, which the aperture and shutter cases add to the EV100.
  const double isoStops = std::log2(static_cast<double>(iso) / 100.0);
  // Range tests on the exact value; NaN fails both and gives no hint.
  const auto hint = [&](double low, double high, std::string_view below, std::string_view above) {
    if (solution.exact < low) solution.hintKey = below;
    if (solution.exact > high) solution.hintKey = above;
  };
  switch (target) {
    case ExposureSolveTarget::iso:
      // With f/4 and 1/64 s the logarithm is log2(1024) = 10, so an EV100 of 8 leaves two stops to
      // make up and gives ISO 400.
      solution.exact = 100.0 * std::pow(2.0, std::log2(aperture * aperture / shutter) - ev);
      if (auto snapped = snapIsoInRange(solution.exact)) solution.snapped = static_cast<double>(*snapped);
      // These limits are literals, as are those for the aperture. They have to stay in step with
      // the ends of the ladders, or a value could get neither a rung nor a hint.
      hint(50, 102400, kHintStopDownFasterShutter, kHintOpenApertureSlowerShutter);
      break;
    case ExposureSolveTarget::aperture:
      solution.exact = std::sqrt(shutter * std::pow(2.0, ev + isoStops));
      solution.snapped = snapApertureInRange(solution.exact);
      hint(1, 32, kHintRaiseIsoFasterShutter, kHintLowerIsoSlowerShutter);
      break;
    case ExposureSolveTarget::shutter:
      // At f/4, EV100 10 and ISO 400 this is 16 / 4096, or 1/256 s.
      solution.exact = aperture * aperture / std::pow(2.0, ev + isoStops);
      solution.snapped = snapShutterInRange(solution.exact);
      hint(kShutterSpeedLadder.front(), kShutterSpeedLadder.back(), kHintNdOrStopDown, kHintOpenApertureRaiseIso);
      break;
  }
  return solution;
}

std::string formatFNumber(double fNumber) {
  if (fNumber == std::round(fNumber)) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", fNumber);
    return text;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", fNumber);
  // A value that is not whole can still round to one: 8.04 prints as "8.0" and ends as "8".
  std::string written = text;
  // Drop a trailing run of zeros and the dot before it.
  while (!written.empty() && written.back() == '0') written.pop_back();
  if (!written.empty() && written.back() == '.') written.pop_back();
  return written;
}

std::string formatLuxReadout(double lux) {
  char text[48];
  if (lux >= 10000) {
    std::snprintf(text, sizeof text, "%.1fk", lux / 1000.0);
  } else if (lux >= 10) {
    std::snprintf(text, sizeof text, "%.0f", lux);
  } else {
    std::snprintf(text, sizeof text, "%.2f", lux);
  }
  return text;
}

std::string_view sceneForLux(double lux) {
  struct Row {
    double atLeast;
    std::string_view key;
  };
  // Rows run from bright to dark because the first match wins: 5000 lux passes the 10000 row and
  // stops at 3000. Anything below 0.1, and NaN, falls through to the night key.
  static constexpr Row kRows[] = {
      {80000, "light_meter_scene_direct_sun"}, {20000, "light_meter_scene_bright_sun"},
      {10000, "light_meter_scene_overcast_bright"}, {3000, "light_meter_scene_overcast"},
      {500, "light_meter_scene_open_shade"},   {100, "light_meter_scene_indoor"},
      {10, "light_meter_scene_indoor_dim"},    {1, "light_meter_scene_dusk"},
      {0.1, "light_meter_scene_twilight"},
  };
  for (const Row& row : kRows) {
    if (lux >= row.atLeast) return row.key;
  }
  return "light_meter_scene_night";
}

std::string formatSignedOffset(double offset) {
  char text[32];
  // printf writes a minus by itself but no plus, so only positive offsets take the format with
  // "+".
  std::snprintf(text, sizeof text, offset > 0 ? "+%.1f" : "%.1f", offset);
  return text;
}

}  // namespace orvane::planning
