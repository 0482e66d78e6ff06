#pragma once

namespace orvane::user_data {

// Which end a released thumb reached.
enum class SlideSide { none, left, right };

// The thumb of the slide-to-stop control: its displacement from the centre
// (negative is left) and whether an action has run and the control waits to
// reset. All lengths in logical pixels; `trackWidth` is the width at the time
// of the call.
class SlideToStopState {
 public:
  static constexpr double kThumbWidth = 76.0;
  static constexpr double kThumbHeight = 48.0;
  static constexpr double kTrackHeight = 64.0;
  // Part of the track width that the thumb cannot travel.
  static constexpr double kDeadWidth = 24.0;
  // Share of the travel beyond which a side is armed (and from which a
  // release runs its action).
  static constexpr double kThreshold = 0.72;

  // Largest displacement to either side; not positive for tracks of 100 px or less.
  static double travel(double trackWidth) { return (trackWidth - kThumbWidth - kDeadWidth) / 2.0; }

  double offset() const { return offset_; }
  bool triggered() const { return triggered_; }
  // |offset| / travel clamped to 0 .. 1, 0 without travel.
  double progress(double trackWidth) const;
  bool leftArmed(double trackWidth) const { return offset_ < 0 && progress(trackWidth) > kThreshold; }
  bool rightArmed(double trackWidth) const { return offset_ > 0 && progress(trackWidth) > kThreshold; }

  // Moves the thumb by `dx`, kept within the travel; ignored while triggered.
  void dragUpdate(double dx, double trackWidth);
  // The side whose action runs now (the state is then triggered), or none:
  // the thumb springs back (or, while triggered, nothing changes).
  SlideSide dragEnd(double trackWidth);
  // Back to the centre, also while triggered.
  void dragCancel() { offset_ = 0.0; }
  // The end of the wait after an action: centre and ready again.
  void reset();

 private:
  double offset_ = 0.0;
  bool triggered_ = false;
};

}  // namespace orvane::user_data
