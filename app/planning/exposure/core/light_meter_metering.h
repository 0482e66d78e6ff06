#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planning/exposure/core/exposure_solve_target.h"

namespace orvane::planning {

// The light meter's sums: illuminance to EV100, the smoothing window, the
// exposure solved from an EV100 and the texts of the reading.

// The smoothing window holds at most this many EV100 values.
inline constexpr std::size_t kEvWindowSize = 5;

// EV100 of an illuminance (lux) with the incident-light constant 250:
// log2(lux / 10) + 2 + offset. Not finite for 0 lux or less.
double luxToEv100(double lux, double calibrationOffset);

// The median of the window: the element at count / 2 of the sorted copy (the
// upper middle one for an even count); none for an empty window.
std::optional<double> evWindowMedian(const std::vector<double>& window);

// Adds one EV100 to the window (dropping the oldest beyond five) and gives
// the median; an infinite or NaN value is dropped and gives none.
std::optional<double> pushEvSample(std::vector<double>& window, double ev);

// The ladder rung nearest a value inside the ladder's range; none for a value
// outside it, infinite or NaN. ISO and aperture by difference (the lower rung
// on a tie), the shutter by ratio (the shorter rung on a tie).
std::optional<std::int64_t> snapIsoInRange(double iso);
std::optional<double> snapApertureInRange(double aperture);
std::optional<double> snapShutterInRange(double seconds);

// Why a solved value left its ladder: the message key of the hint.
inline constexpr std::string_view kHintStopDownFasterShutter = "lm_hint_stop_down_faster_shutter";
inline constexpr std::string_view kHintOpenApertureSlowerShutter = "lm_hint_open_aperture_slower_shutter";
inline constexpr std::string_view kHintRaiseIsoFasterShutter = "lm_hint_raise_iso_faster_shutter";
inline constexpr std::string_view kHintLowerIsoSlowerShutter = "lm_hint_lower_iso_slower_shutter";
inline constexpr std::string_view kHintNdOrStopDown = "lm_hint_nd_or_stop_down";
inline constexpr std::string_view kHintOpenApertureRaiseIso = "lm_hint_open_aperture_raise_iso";

// One solved value: the exact figure, its ladder rung (none outside the
// ladder) and the hint key when the exact figure lies below or above it.
struct LightMeterSolution {
  ExposureSolveTarget target = ExposureSolveTarget::shutter;
  double exact = 0;
  std::optional<double> snapped;
  std::optional<std::string_view> hintKey;
};

// Solves ev = log2(N² / t) − log2(S / 100) for the target's value from the
// other two (aperture N, shutter t in seconds, ISO S).
LightMeterSolution solveLightMeterExposure(ExposureSolveTarget target, double ev, double aperture, double shutter,
                                           std::int64_t iso);

// An f-number as the meter writes it: "8", "5.6" (one decimal, trailing
// zeros dropped).
std::string formatFNumber(double fNumber);

// The illuminance as the reading shows it: "12.3k" from 10000 lux, whole
// numbers from 10 lux, two decimals below.
std::string formatLuxReadout(double lux);

// The message key of the scene that an illuminance suggests.
std::string_view sceneForLux(double lux);

// An offset with its sign and one decimal: "+0.5", "-1.2", "0.0".
std::string formatSignedOffset(double offset);

}  // namespace orvane::planning
