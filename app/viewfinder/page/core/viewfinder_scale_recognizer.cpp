/*
 * Turns single pointer events into the start, update and end callbacks of a scale gesture. Each
 * event first updates the tracked pointers, and only then is it decided whether the gesture is
 * claimed. Scale and rotation are a carried base combined with the change since the last rebase,
 * and a rebase follows whenever a pointer joins or leaves a started gesture. When the last pointer
 * leaves, the end is reported and the claim state is cleared.
 */
#include "viewfinder/page/core/viewfinder_scale_recognizer.h"

#include <cmath>

namespace orvane::viewfinder {
namespace {

// Mean distances, not widths: pointers at (0, 0) and (6, 8) have their centre at (3, 4) and give
// span 5, horizontal 3 and vertical 4.
struct Spans {
  double span = 0;
  double horizontal = 0;
  double vertical = 0;
};

// Average distances of the pointers from their centre, overall and per axis.
Spans spansAround(const std::map<int, GestureOffset>& pointers, GestureOffset centre) {
  Spans spans;
  if (pointers.empty()) return spans;
  for (const auto& [id, p] : pointers) {
    spans.span += (p - centre).length();
    spans.horizontal += std::abs(p.x - centre.x);
    spans.vertical += std::abs(p.y - centre.y);
  }
  const double n = static_cast<double>(pointers.size());
  return {spans.span / n, spans.horizontal / n, spans.vertical / n};
}

// A zero starting span, as with one pointer or two fingers exactly above each other on the
// horizontal axis, gives 1, so the scale holds its base instead of dividing by zero.
double ratio(double now, double initial) { return initial > 0 ? now / initial : 1.0; }

}  // namespace

double GestureOffset::length() const { return std::hypot(x, y); }

void ViewfinderScaleRecognizer::handle(const PointerSample& sample) {
  const int countBefore = pointerCount();
  // Must run before the claim tests: the count below has to include the new pointer, and
  // acceptGesture measures from the updated positions.
  stockHandle(sample);
  if (gestureAccepted_) return;
  if (sample.phase == PointerPhase::down && pointerCount() >= 2) {
    acceptGesture();
    return;
  }
  if (sample.phase == PointerPhase::move && countBefore >= 1) {
    pendingMove_ = pendingMove_ + sample.delta / countBefore;
    const double limit = sample.kind == PointerKind::touch ? kTouchClaimDistance : kOtherClaimDistance;
    // Net displacement counts, not path length, and exactly 8 pixels of touch is not enough. Touch
    // moves of (5, 0) and (4, 0) add up to 9 and claim.
    if (pendingMove_.length() > limit) acceptGesture();
  }
}

void ViewfinderScaleRecognizer::acceptGesture() {
  if (gestureAccepted_) return;
  gestureAccepted_ = true;
  if (pointers_.empty()) return;
  started_ = true;
  // Default details mean scale 1 and rotation 0, so the gesture begins neutral at the spread the
  // pointers have now.
  rebase(ScaleUpdateDetails{});
  lastFocal_ = focalPoint();
  if (onStart) onStart({lastFocal_, lastFocal_, pointerCount()});
  // Carries no focal movement itself; the distance covered before the claim is still in
  // pendingMove_ for takeCarriedUpdate to add.
  if (onUpdate) onUpdate(currentUpdate({}));
}

ScaleUpdateDetails ViewfinderScaleRecognizer::takeCarriedUpdate(const ScaleUpdateDetails& update) {
  const GestureOffset taken = pendingMove_;
  // Cleared on taking, so the early movement reaches one update only.
  pendingMove_ = {};
  if (taken.isZero()) return update;
  ScaleUpdateDetails carried = update;
  carried.focalPointDelta = carried.focalPointDelta + taken;
  return carried;
}

void ViewfinderScaleRecognizer::stockHandle(const PointerSample& sample) {
  switch (sample.phase) {
    case PointerPhase::down: {
      // Taken before the pointer is added, because the new spread would distort it. If a third
      // finger lands at scale 1.5, the base becomes 1.5 and the ratio restarts at 1.
      const ScaleUpdateDetails before = currentUpdate({});
      pointers_[sample.pointer] = sample.position;
      if (started_) {
        rebase(before);
        // Without this the centre's jump to the new set of pointers would be reported as movement
        // by the next move.
        lastFocal_ = focalPoint();
      }
      return;
    }
    case PointerPhase::move: {
      auto found = pointers_.find(sample.pointer);
      if (found == pointers_.end()) return;
      found->second = sample.position;
      if (!started_) return;
      const GestureOffset focal = focalPoint();
      const GestureOffset delta = focal - lastFocal_;
      lastFocal_ = focal;
      if (onUpdate) onUpdate(currentUpdate(delta));
      return;
    }
    case PointerPhase::up:
    case PointerPhase::cancel: {
      const ScaleUpdateDetails before = currentUpdate({});
      if (pointers_.erase(sample.pointer) == 0) return;
      if (!pointers_.empty()) {
        if (started_) {
          rebase(before);
          lastFocal_ = focalPoint();
        }
        return;
      }
      // The last pointer left: the stock end first, then a fresh state, so
      // movement of a gesture never claimed does not reach the next one.
      if (started_ && onEnd) onEnd({0});
      // The carried scale and rotation are not reset here; acceptGesture sets them back through
      // its rebase.
      started_ = false;
      gestureAccepted_ = false;
      pendingMove_ = {};
      return;
    }
  }
}

void ViewfinderScaleRecognizer::rebase(const ScaleUpdateDetails& before) {
  baseScale_ = before.scale;
  baseHorizontalScale_ = before.horizontalScale;
  baseVerticalScale_ = before.verticalScale;
  baseRotation_ = before.rotation;
  const Spans spans = spansAround(pointers_, focalPoint());
  initialSpan_ = spans.span;
  initialHorizontalSpan_ = spans.horizontal;
  initialVerticalSpan_ = spans.vertical;
  initialAngle_ = angleOfFirstTwo();
}

GestureOffset ViewfinderScaleRecognizer::focalPoint() const {
  GestureOffset sum;
  for (const auto& [id, p] : pointers_) sum = sum + p;
  return pointers_.empty() ? sum : sum / static_cast<double>(pointers_.size());
}

double ViewfinderScaleRecognizer::angleOfFirstTwo() const {
  if (pointers_.size() < 2) return 0;
  // The map orders pointers by id, so these are the two lowest ids, not the first two to touch.
  // The rebase after a join or leave takes a new starting angle for the new pair.
  auto first = pointers_.begin();
  auto second = std::next(first);
  const GestureOffset line = second->second - first->second;
  return std::atan2(line.y, line.x);
}

ScaleUpdateDetails ViewfinderScaleRecognizer::currentUpdate(GestureOffset focalDelta) const {
  const GestureOffset focal = focalPoint();
  const Spans spans = spansAround(pointers_, focal);
  ScaleUpdateDetails update;
  update.focalPoint = focal;
  update.localFocalPoint = focal;
  update.focalPointDelta = focalDelta;
  // With a base of 1.5, a starting span of 100 and a span of 120 now, the scale is 1.5 * 1.2 =
  // 1.8.
  update.scale = baseScale_ * ratio(spans.span, initialSpan_);
  update.horizontalScale = baseHorizontalScale_ * ratio(spans.horizontal, initialHorizontalSpan_);
  update.verticalScale = baseVerticalScale_ * ratio(spans.vertical, initialVerticalSpan_);
  update.rotation = baseRotation_ + (pointers_.size() >= 2 ? angleOfFirstTwo() - initialAngle_ : 0.0);
  update.pointerCount = pointerCount();
  return update;
}

}  // namespace orvane::viewfinder
