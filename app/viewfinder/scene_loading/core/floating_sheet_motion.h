#pragma once

#include <optional>

namespace orvane::viewfinder {

// Downward release speeds above this dismiss the sheet whatever its position, pixels per second.
inline constexpr double kFloatingSheetFlingSpeed = 300;
// A slow release at or above this share of the open sheet snaps it back open.
inline constexpr double kFloatingSheetSnapBackShare = 0.6;

// The sheet's measured height as the drag divides by it: clamped to 1..4000
// pixels, 1 when it could not be measured.
double floatingSheetDragHeight(std::optional<double> measuredHeight);

// The open share (0 hidden .. 1 open) after the finger moved `downwardPixels`
// (negative: upward) over a sheet of `measuredHeight`, kept within 0..1.
double floatingSheetDraggedValue(double value, double downwardPixels, std::optional<double> measuredHeight);

enum class FloatingSheetRelease { snapOpen, dismiss };

// Where a release at open share `value` with the downward speed (pixels per
// second, negative upward) sends the sheet: back open for a speed of at most
// 300 with the sheet at least 60 % open or moving up; hidden otherwise.
FloatingSheetRelease floatingSheetRelease(double value, double downwardSpeed);

}  // namespace orvane::viewfinder
