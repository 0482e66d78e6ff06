#pragma once

#include <functional>
#include <map>

namespace orvane::viewfinder {

// A position or movement on the gesture surface, logical pixels.
struct GestureOffset {
  double x = 0;
  double y = 0;

  double length() const;
  bool isZero() const { return x == 0 && y == 0; }
  GestureOffset operator+(GestureOffset other) const { return {x + other.x, y + other.y}; }
  GestureOffset operator-(GestureOffset other) const { return {x - other.x, y - other.y}; }
  GestureOffset operator/(double divisor) const { return {x / divisor, y / divisor}; }
  bool operator==(const GestureOffset&) const = default;
};

enum class PointerKind { touch, mouse, stylus, trackpad };

enum class PointerPhase { down, move, up, cancel };

// One event of one tracked pointer; `delta` is the movement since its last event.
struct PointerSample {
  PointerPhase phase = PointerPhase::down;
  int pointer = 0;
  PointerKind kind = PointerKind::touch;
  GestureOffset position;
  GestureOffset delta;
};

struct ScaleStartDetails {
  GestureOffset focalPoint;
  GestureOffset localFocalPoint;
  int pointerCount = 0;
};

// One step of a scale gesture: the focal point (centre of the pointers), its
// movement since the previous update, the scale against the gesture's start
// (overall and per axis), the rotation in radians and the pointer count.
struct ScaleUpdateDetails {
  GestureOffset focalPoint;
  GestureOffset localFocalPoint;
  GestureOffset focalPointDelta;
  double scale = 1;
  double horizontalScale = 1;
  double verticalScale = 1;
  double rotation = 0;
  int pointerCount = 0;
};

struct ScaleEndDetails {
  int pointerCount = 0;
};

// The viewfinder's scale recognizer: a scale gesture of one or more pointers
// that claims the gesture as soon as a second pointer touches or the first has
// moved more than 8 logical pixels (touch) or 2 (mouse, pen), and keeps the
// movement made before the claim in `pendingMove` for the first update (see
// takeCarriedUpdate). Surface coordinates equal local ones.
class ViewfinderScaleRecognizer {
 public:
  static constexpr double kTouchClaimDistance = 8.0;
  static constexpr double kOtherClaimDistance = 2.0;

  std::function<void(const ScaleStartDetails&)> onStart;
  std::function<void(const ScaleUpdateDetails&)> onUpdate;
  std::function<void(const ScaleEndDetails&)> onEnd;

  // Feeds one pointer event.
  void handle(const PointerSample& sample);
  // Accepts the gesture (also what a claim does): starts it and reports the
  // pointers' state as a first update.
  void acceptGesture();

  bool gestureAccepted() const { return gestureAccepted_; }
  GestureOffset pendingMove() const { return pendingMove_; }
  int pointerCount() const { return static_cast<int>(pointers_.size()); }

  // The update as the surface passes it on: the pending movement is taken
  // (and cleared) and added to the update's focal movement.
  ScaleUpdateDetails takeCarriedUpdate(const ScaleUpdateDetails& update);

 private:
  // The stock scale gesture's handling of one event.
  void stockHandle(const PointerSample& sample);
  // Takes the pointers' current spread as the base of later scales, carrying
  // on from the state `before` a pointer joined or left, so that the scale
  // does not jump.
  void rebase(const ScaleUpdateDetails& before);
  GestureOffset focalPoint() const;
  ScaleUpdateDetails currentUpdate(GestureOffset focalDelta) const;
  double angleOfFirstTwo() const;

  std::map<int, GestureOffset> pointers_;
  bool gestureAccepted_ = false;
  bool started_ = false;
  GestureOffset pendingMove_;
  GestureOffset lastFocal_;
  // Scale and rotation carried over from before the last rebase.
  double baseScale_ = 1, baseHorizontalScale_ = 1, baseVerticalScale_ = 1, baseRotation_ = 0;
  double initialSpan_ = 0, initialHorizontalSpan_ = 0, initialVerticalSpan_ = 0, initialAngle_ = 0;
};

}  // namespace orvane::viewfinder
