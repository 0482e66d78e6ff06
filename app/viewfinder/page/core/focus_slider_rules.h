#pragma once

#include <optional>

namespace orvane::viewfinder {

// The focus distances (m) the depth-of-field focus slider and the page keep to.
inline constexpr double kMinFocusDistance = 0.05;
inline constexpr double kMaxFocusDistance = 1000000;
// The distance a slider without a usable current distance starts from (m).
inline constexpr double kFocusSliderStartDistance = 10;
// A tap multiplies the distance by these: above the middle, at or below it.
inline constexpr double kFocusTapFarther = 1.25;
inline constexpr double kFocusTapNearer = 0.8;
// A drag of this many pixels multiplies the distance by e^kFocusDragExponent.
inline constexpr double kFocusDragPixels = 150;
inline constexpr double kFocusDragExponent = 3.9;
// The thumb moves this many times less than the pointer.
inline constexpr double kFocusThumbDamping = 7;

// `metres` kept within kMinFocusDistance..kMaxFocusDistance.
double clampFocusDistance(double metres);

// The focus slider's touches: taps step the distance, a vertical drag scales
// it logarithmically from where it started (up is farther).
class FocusSliderGestures {
 public:
  // The distance a tap at `y` on a pill of `height` px sends: above the
  // middle farther, at or below it nearer; none while the pill has no size.
  std::optional<double> tap(double currentMetres, double y, double height) const;
  void dragStart(double currentMetres);
  // `dy` px moved down since the last update; the distance to send.
  double dragUpdate(double dy);
  // The end or the cancel of a drag; true when a drag was running.
  bool dragEnd();

  double base() const { return base_; }
  double offset() const { return offset_; }
  bool dragging() const { return dragging_; }
  // How far (px, down positive) the thumb stands from the pill's middle.
  double thumbShift() const { return dragging_ ? -offset_ / kFocusThumbDamping : 0; }

 private:
  double base_ = kFocusSliderStartDistance;
  double offset_ = 0;  // px, up positive
  bool dragging_ = false;
};

}  // namespace orvane::viewfinder
