#pragma once

#include <array>
#include <optional>
#include <string>

#include "viewfinder/page/core/viewfinder_setting_rules.h"

namespace orvane::viewfinder {

// The exposure the viewfinder previews: aperture (f-number), shutter time
// (seconds) and ISO, each clamped to what the preview offers, with the EV at
// ISO 100 and the exposure relative to f/8, 1/125 s, ISO 100 (clamped to
// -6..6; positive is brighter).
struct ExposurePreviewValues {
  double aperture = 8;
  double shutterSeconds = 0.008;
  int iso = 100;
  double ev100 = 0;
  double relativeEv = 0;

  friend bool operator==(const ExposurePreviewValues&, const ExposurePreviewValues&) = default;
};

inline constexpr double kMinPreviewAperture = 1.0;
inline constexpr double kMaxPreviewAperture = 32.0;
// An ISO chosen kept within kMinExposureIso..kMaxExposureIso (50..51200).
int clampExposureIso(long long iso);

// EV100 = log2(N² / t) - log2(S / 100); relative EV = log2((S t / N²) / 0.0125)
// clamped to -6..6, where 0.0125 is S t / N² of the reference exposure.
ExposurePreviewValues computeExposurePreview(double aperture, double shutterSeconds, long long iso);

// "f/" and the number: whole from 10 up, else one decimal without a
// trailing ".0" (f/1.2, f/2, f/11).
std::string formatAperture(double fNumber);

// Empty for t <= 0; below a second "1/" and the rounded reciprocal (1/8000,
// 1/60); from a second up whole seconds as "2s", others with one decimal
// ("1.5s").
std::string formatShutterTime(double seconds);

// "0 EV" below 0.05 in magnitude; otherwise the signed value with one
// decimal and " EV" ("+1.3 EV", "-2.0 EV").
std::string formatRelativeEv(double ev);

// EV100 with one decimal ("13.0").
std::string formatEv100(double ev100);

// The sheet's choice lists.
inline constexpr std::array<double, 10> kExposureApertureChoices{1.2, 1.4, 1.8, 2.0, 2.8, 4.0, 5.6, 8.0, 11.0, 16.0};
inline constexpr std::array<double, 19> kExposureShutterChoices{
    0.000125, 0.00025, 0.0005, 0.001, 0.002, 0.004, 0.008, 1.0 / 60, 1.0 / 30, 1.0 / 15,
    0.125,    0.25,    0.5,    1,     2,     4,     8,     15,       30};
inline constexpr std::array<int, 10> kExposureIsoChoices{50, 100, 200, 400, 800, 1600, 3200, 6400, 12800, 25600};

// Whether a chip stands for the current value: an aperture within 0.01, a
// shutter time within 1 % of the chip's, an ISO when equal.
bool isApertureChoiceSelected(double current, double choice);
bool isShutterChoiceSelected(double current, double choice);
bool isIsoChoiceSelected(int current, int choice);

// The veil laid over the view while the preview is on.
struct ExposureVeil {
  bool white = false;  // brighter than the reference: white, else black
  double opacity = 0;

  friend bool operator==(const ExposureVeil&, const ExposureVeil&) = default;
};

// None when |r| < 0.08; else with k = clamp(1 - 2^-|r|, 0, 0.82) white at
// 0.36 k for r > 0, black at 0.72 k for r < 0.
std::optional<ExposureVeil> exposureVeil(double relativeEv);

}  // namespace orvane::viewfinder
