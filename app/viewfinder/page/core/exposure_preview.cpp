/*
 * Clamps an aperture, shutter time and ISO, derives an EV and a brightness relative to a fixed
 * reference, and turns such numbers into text, chip selection and a veil. The functions share no
 * state; exposureVeil takes a relative EV like the one computeExposurePreview derives.
 */
#include "viewfinder/page/core/exposure_preview.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "viewfinder/page/core/viewfinder_setting_rules.h"

namespace orvane::viewfinder {

namespace {

// S t / N² at f/8, 1/125 s, ISO 100.
constexpr double kReferenceExposure = 0.0125;
constexpr double kMaxRelativeEv = 6;

}  // namespace

int clampExposureIso(long long iso) {
  // Clamping as long long first keeps the cast to int in range for any input.
  return static_cast<int>(std::clamp<long long>(iso, kMinExposureIso, kMaxExposureIso));
}

ExposurePreviewValues computeExposurePreview(double aperture, double shutterSeconds, long long iso) {
  const double n = std::clamp(aperture, kMinPreviewAperture, kMaxPreviewAperture);
  const double t = clampExposureShutter(shutterSeconds);
  const int s = clampExposureIso(iso);
  const double ev100 = std::log2(n * n / t) - std::log2(s / 100.0);
  // f/8, 1/125 s and ISO 200 give 200 × 0.008 / 64 = 0.025, twice the reference, so +1 EV.
  const double relative = std::clamp(std::log2((s * t / (n * n)) / kReferenceExposure), -kMaxRelativeEv, kMaxRelativeEv);
  return {.aperture = n, .shutterSeconds = t, .iso = s, .ev100 = ev100, .relativeEv = relative};
}

std::string formatAperture(double fNumber) {
  if (fNumber >= 10) return "f/" + base::roundedText(fNumber);
  std::string digits = base::fixedTextTiesAway(fNumber, 1);
  // Trimming comes after rounding, so 9.96 becomes "10.0" and then f/10.
  if (digits.ends_with(".0")) digits.resize(digits.size() - 2);
  return "f/" + digits;
}

std::string formatShutterTime(double seconds) {
  if (!(seconds > 0)) return {};
  if (seconds < 1) return "1/" + base::roundedText(1 / seconds);
  if (seconds == std::floor(seconds)) return base::roundedText(seconds) + "s";
  return base::fixedTextTiesAway(seconds, 1) + "s";
}

std::string formatRelativeEv(double ev) {
  // Smaller values would round to a signed zero such as -0.0.
  if (ev == 0 || std::abs(ev) < 0.05) return "0 EV";
  return (ev > 0 ? "+" : "") + base::fixedTextTiesAway(ev, 1) + " EV";
}

std::string formatEv100(double ev100) { return base::fixedTextTiesAway(ev100, 1); }

bool isApertureChoiceSelected(double current, double choice) { return std::abs(current - choice) < 0.01; }

// The tolerance scales with the choice because the listed times run from 0.000125 s to 30 s; a
// fixed 0.01 s would match several fast ones at once.
bool isShutterChoiceSelected(double current, double choice) { return std::abs(current - choice) < choice * 0.01; }

bool isIsoChoiceSelected(int current, int choice) { return current == choice; }

std::optional<ExposureVeil> exposureVeil(double relativeEv) {
  const double magnitude = std::abs(relativeEv);
  if (!(magnitude >= 0.08)) return std::nullopt;
  // 1 EV gives k = 0.5, so an opacity of 0.18 in white or 0.36 in black; the 0.82 cap takes hold
  // near 2.5 EV.
  const double k = std::clamp(1 - std::exp2(-magnitude), 0.0, 0.82);
  if (relativeEv > 0) return ExposureVeil{.white = true, .opacity = 0.36 * k};
  return ExposureVeil{.white = false, .opacity = 0.72 * k};
}

}  // namespace orvane::viewfinder
