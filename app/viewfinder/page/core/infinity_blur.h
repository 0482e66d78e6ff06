#pragma once

#include <optional>

namespace orvane::viewfinder {

// How blurred the far distance is at the depth-of-field preview's focus, as
// a share of the camera's circle of confusion: a lens of `focalMm` at
// `fNumber` focused at `focusMetres` blurs a point at infinity into a disc
// of f² / (N × max(1, s × 1000 − f)) mm; 100 % is a disc as large as the
// circle of confusion `cocMm`. None when the focus is infinite or not a
// number; 0 without a usable circle of confusion (0 or less).
std::optional<double> infinityBlurPercent(double focalMm, double fNumber, double focusMetres, double cocMm);

// The app's three quality colours the blur percentage is drawn between.
enum class QualityColour { good, moderate, poor };

// A colour between two quality colours: `t` of the way from `from` to `to`.
struct QualityColourMix {
  QualityColour from = QualityColour::good;
  QualityColour to = QualityColour::moderate;
  double t = 0;

  friend bool operator==(const QualityColourMix&, const QualityColourMix&) = default;
};

// The colour of a blur percentage: up to 100 % from good to moderate, above
// it (and for NaN) from moderate to poor, reached at 300 %.
QualityColourMix blurColourMix(double percent);

// The hyperfocal distance (m) of a lens of `focalMm` at `fNumber` with the
// circle of confusion `cocMm`: (f² / (N × c) + f) / 1000; infinite without a
// usable circle of confusion.
double hyperfocalDistanceMetres(double focalMm, double fNumber, double cocMm);

}  // namespace orvane::viewfinder
