/*
 * Turns pointer gestures into zoom, pan and handle moves, and reports the moves through the
 * callbacks in the targets passed to each call. scaleStart picks drag, pan or zoom and records the
 * starting transform, scaleUpdate computes from that record instead of the previous update, and
 * scaleEnd snaps a dragged handle and clears the drag. Hit tests and moves work in box pixels,
 * which boxPixelOf derives from viewport pixels. A tap either selects a line or, when there are no
 * lines, runs a complete guide drag within one call.
 */
#include "planning/measure/core/photo_editor_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "planning/measure/core/photo_edge_snap.h"

namespace orvane::planning {

namespace {
constexpr double kLoupeMargin = 10;
constexpr double kLoupeApproach = 30;
// hitPhotoHandle hands out this id and finishDrag compares against it before snapping a guide, so
// the two must keep sharing it.
constexpr char kBaseGuideId[] = "base";

double distance(PixelPoint a, PixelPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Projects p onto the line as a fraction t and clamps t to 0..1, so a point beyond an end is
// measured to that end. For the segment (0, 0) to (10, 0), the point (13, 4) gives t = 1.3,
// clamped to 1, and a distance of 5.
double distanceToSegment(PixelPoint p, PixelPoint a, PixelPoint b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  // A zero-length segment counts as a point; it would divide by zero below.
  if (lengthSquared <= 0) return distance(p, a);
  const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
  return distance(p, {a.x + t * dx, a.y + t * dy});
}

PixelPoint inBox(ImageFraction f, PixelPoint box) { return {f.x * box.x, f.y * box.y}; }
}  // namespace

std::optional<PhotoHandleHit> hitPhotoHandle(const std::vector<PhotoLineOverlay>& lines,
                                             const std::vector<PhotoGuideOverlay>& guides, PixelPoint pointer,
                                             PixelPoint boxSize, double radius) {
  std::optional<PhotoHandleHit> best;
  double bestDistance = std::numeric_limits<double>::infinity();
  // The strict comparison with bestDistance lets the order of the calls below decide ties. An
  // infinite radius, as tapUp passes, accepts any finite distance.
  auto consider = [&](double d, PhotoHandleHit hit) {
    if (d <= radius && d < bestDistance) {
      bestDistance = d;
      best = std::move(hit);
    }
  };
  for (const auto& line : lines) {
    consider(distance(pointer, inBox(line.start, boxSize)), {line.id, MeasureSegmentEnd::start});
    consider(distance(pointer, inBox(line.end, boxSize)), {line.id, MeasureSegmentEnd::end});
  }
  // Only the vertical distance counts, so a guide can be grabbed anywhere along its row.
  for (const auto& guide : guides) consider(std::abs(guide.row * boxSize.y - pointer.y), {kBaseGuideId, std::nullopt});
  return best;
}

PixelPoint loupeCornerOrigin(MeasureLoupeCorner corner, PixelPoint viewport) {
  // A viewport too small for the box and both margins falls back to the near margin: a width of
  // 150 gives 150 − 168 − 10 = −28, raised to 10.
  const double right = std::max(viewport.x - kLoupeSize - kLoupeMargin, kLoupeMargin);
  const double bottom = std::max(viewport.y - kLoupeSize - kLoupeMargin, kLoupeMargin);
  switch (corner) {
    case MeasureLoupeCorner::topLeft: return {kLoupeMargin, kLoupeMargin};
    case MeasureLoupeCorner::topRight: return {right, kLoupeMargin};
    case MeasureLoupeCorner::bottomLeft: return {kLoupeMargin, bottom};
    case MeasureLoupeCorner::bottomRight: return {right, bottom};
  }
  return {kLoupeMargin, kLoupeMargin};
}

// In a 400 × 800 viewport the top-left box spans 10 to 178, so a pointer up to 208 on both axes
// counts as near. A pointer at (100, 100) then sends the magnifier to the bottom right, whose
// centre (306, 706) is farthest away.
MeasureLoupeCorner nextLoupeCorner(MeasureLoupeCorner current, PixelPoint pointer, PixelPoint viewport) {
  const PixelPoint origin = loupeCornerOrigin(current, viewport);
  const bool near = pointer.x >= origin.x - kLoupeApproach && pointer.x <= origin.x + kLoupeSize + kLoupeApproach &&
                    pointer.y >= origin.y - kLoupeApproach && pointer.y <= origin.y + kLoupeSize + kLoupeApproach;
  if (!near) return current;
  constexpr std::array kCorners{MeasureLoupeCorner::topLeft, MeasureLoupeCorner::topRight,
                                MeasureLoupeCorner::bottomLeft, MeasureLoupeCorner::bottomRight};
  MeasureLoupeCorner farthest = current;
  double farthestDistance = -1;
  for (auto corner : kCorners) {
    const PixelPoint o = loupeCornerOrigin(corner, viewport);
    const double d = distance(pointer, {o.x + kLoupeSize / 2, o.y + kLoupeSize / 2});
    if (d > farthestDistance) {
      farthestDistance = d;
      farthest = corner;
    }
  }
  return farthest;
}

// The enlargement falls as the editor zooms in: 2.6 at scale 1, 1.3 at scale 2, and 1.2 from a
// scale of about 2.17 upwards.
double loupeMagnification(double scale) { return std::clamp(2.6 / scale, 1.2, 2.6); }

// Bounds the drawn leading edge, offset + scale · m, and converts it back to an offset; m is the
// centring margin at scale 1. With viewport 400, box 300 and scale 2, m is 50 and the edge may lie
// in −200..0, so an offset of 0 puts the edge at 100, which is clamped to 0 and returned as −100.
double boundPhotoOffset(double offset, double viewport, double box, double scale) {
  const double m = (viewport - box) / 2;
  // The clamp bounds are in order only because this branch requires the drawn length to exceed the
  // viewport.
  const double edge = box * scale > viewport ? std::clamp(offset + scale * m, viewport - box * scale, 0.0)
                                             : (viewport - box * scale) / 2;
  return edge - m * scale;
}

// Undoes the offset, then the scale, then the centring margin. With viewport 400, box 300, offset
// −100 and scale 2, a pointer at 100 maps to (100 + 100) / 2 − 50 = 50. The result may lie outside
// the box; moveTo clamps it.
std::optional<PixelPoint> PhotoEditorState::boxPixelOf(PixelPoint pointer) const {
  if (!boxSize) return std::nullopt;
  const PixelPoint origin{(viewportSize.x - boxSize->x) / 2, (viewportSize.y - boxSize->y) / 2};
  return PixelPoint{(pointer.x - offset.x) / scale - origin.x, (pointer.y - offset.y) / scale - origin.y};
}

// While there are lines, a tap only selects the one whose segment is nearest, strictly within the
// hit radius, and ignores guides. Without lines the nearest guide jumps to the tapped row from any
// distance.
void PhotoEditorState::tapUp(const PhotoEditorTargets& targets, PixelPoint pointer) {
  const auto at = boxPixelOf(pointer);
  if (!at) return;
  if (!targets.lines.empty()) {
    const PhotoLineOverlay* nearest = nullptr;
    double nearestDistance = kHandleHitRadius;
    for (const auto& line : targets.lines) {
      const double d = distanceToSegment(*at, inBox(line.start, *boxSize), inBox(line.end, *boxSize));
      if (d < nearestDistance) {
        nearestDistance = d;
        nearest = &line;
      }
    }
    if (nearest && targets.onLineSelected) targets.onLineSelected(nearest->id);
    return;
  }
  const auto hit = hitPhotoHandle({}, targets.guides, *at, *boxSize, std::numeric_limits<double>::infinity());
  if (!hit) return;
  // moveTo and finishDrag act on these two fields, so they are set first; an empty end marks a
  // guide.
  draggedId = hit->id;
  draggedEnd = std::nullopt;
  moveTo(targets, pointer);
  finishDrag(targets);
}

void PhotoEditorState::scaleStart(const PhotoEditorTargets& targets, PixelPoint focal, int pointers) {
  startScale = scale;
  startOffset = offset;
  startFocal = focal;
  startGestureScale = 1;
  if (pointers >= 2) {
    gesture = PhotoEditorGesture::zoom;
    return;
  }
  const auto at = boxPixelOf(focal);
  const auto hit = at ? hitPhotoHandle(targets.lines, targets.guides, *at, *boxSize) : std::nullopt;
  if (!hit) {
    gesture = PhotoEditorGesture::pan;
    return;
  }
  gesture = PhotoEditorGesture::drag;
  draggedId = hit->id;
  draggedEnd = hit->end;
  // Moves the handle to the pointer at once, so the page is told and the magnifier appears before
  // the first update.
  moveTo(targets, focal);
}

void PhotoEditorState::scaleUpdate(const PhotoEditorTargets& targets, PixelPoint focal, int pointers,
                                   double gestureScale) {
  if (pointers < 2) {
    if (gesture == PhotoEditorGesture::pan || gesture == PhotoEditorGesture::zoom) {
      offset = {startOffset.x + focal.x - startFocal.x, startOffset.y + focal.y - startFocal.y};
      boundOffset();
    } else if (gesture == PhotoEditorGesture::drag) {
      moveTo(targets, focal);
    }
    return;
  }
  if (gesture != PhotoEditorGesture::zoom) {
    // A second finger turns a drag into a zoom: the handle stays where it was
    // last moved, unsnapped.
    gesture = PhotoEditorGesture::zoom;
    // Restarts the zoom from the current view. The gesture scale reached so far becomes the
    // divisor: if it is 1.5 now and 3 later, the ratio is 2. Zero is replaced by 1 to keep the
    // division defined.
    startScale = scale;
    startOffset = offset;
    startFocal = focal;
    startGestureScale = gestureScale == 0 ? 1 : gestureScale;
    // With no dragged id left, finishDrag neither snaps nor reports anything when this gesture
    // ends.
    draggedId.reset();
    draggedEnd.reset();
    loupePoint.reset();
    movedRow_.reset();
    movedPoint_.reset();
  }
  const double ratio = startGestureScale == 0 ? 1 : gestureScale / startGestureScale;
  const double newScale = std::clamp(startScale * ratio, kMinEditorScale, kMaxEditorScale);
  // The photo point under the starting focal, before offset and scale. The new offset puts it
  // under the current focal: from scale 1 and offset 0, doubling around a still focal at 200 gives
  // 200 − 400 = −200. Using the clamped scale here keeps the photo from sliding once the zoom
  // limit is reached.
  const PixelPoint anchor{(startFocal.x - startOffset.x) / startScale, (startFocal.y - startOffset.y) / startScale};
  scale = newScale;
  offset = {focal.x - anchor.x * newScale, focal.y - anchor.y * newScale};
  boundOffset();
}

void PhotoEditorState::scaleEnd(const PhotoEditorTargets& targets) { finishDrag(targets); }

void PhotoEditorState::resetZoom() {
  scale = 1;
  offset = {};
}

void PhotoEditorState::moveTo(const PhotoEditorTargets& targets, PixelPoint pointer) {
  // Besides preventing a division by zero, a set boxSize guarantees that boxPixelOf returns a
  // value, which is dereferenced unchecked below.
  if (!draggedId || !boxSize || boxSize->x <= 0 || boxSize->y <= 0) return;
  const auto at = boxPixelOf(pointer);
  const double x = std::clamp(at->x, 0.0, boxSize->x);
  const double y = std::clamp(at->y, 0.0, boxSize->y);
  // The magnifier follows the unclamped pointer, while the handle stops at the photo's border.
  loupePoint = pointer;
  loupeCorner = nextLoupeCorner(loupeCorner, pointer, viewportSize);
  draggedOnce = true;
  if (!draggedEnd) {
    movedRow_ = y / boxSize->y;
    if (targets.onGuideMoved) targets.onGuideMoved(*draggedId, *movedRow_);
  } else {
    movedPoint_ = ImageFraction{x / boxSize->x, y / boxSize->y};
    if (targets.onEndMoved) targets.onEndMoved(*draggedId, *draggedEnd, *movedPoint_);
  }
}

// Snapping is one more report through the same callbacks, after the unsnapped moves. The state is
// cleared whether or not anything snapped, so this also ends pans and zooms.
void PhotoEditorState::finishDrag(const PhotoEditorTargets& targets) {
  if (targets.edges && draggedId) {
    if (!draggedEnd) {
      if (*draggedId == kBaseGuideId && !targets.guides.empty() && targets.onGuideMoved) {
        targets.onGuideMoved(*draggedId, snapGuideRow(*targets.edges, movedRow_.value_or(targets.guides.front().row)));
      }
    } else {
      const auto line = std::find_if(targets.lines.begin(), targets.lines.end(),
                                     [&](const PhotoLineOverlay& l) { return l.id == *draggedId; });
      // The targets may have changed during the drag; if the line is gone, nothing snaps.
      if (line != targets.lines.end()) {
        const bool atStart = *draggedEnd == MeasureSegmentEnd::start;
        const ImageFraction p = movedPoint_.value_or(atStart ? line->start : line->end);
        const ImageFraction q = atStart ? line->end : line->start;
        // The difference p − q gives the line's direction, and coinciding ends have none.
        if (p != q && targets.onEndMoved) {
          targets.onEndMoved(*draggedId, *draggedEnd, snapToEdge(*targets.edges, p, {p.x - q.x, p.y - q.y}));
        }
      }
    }
  }
  gesture = PhotoEditorGesture::none;
  draggedId.reset();
  draggedEnd.reset();
  loupePoint.reset();
  movedRow_.reset();
  movedPoint_.reset();
}

// Must run after scale is assigned, since the permitted range depends on it.
void PhotoEditorState::boundOffset() {
  if (!boxSize) return;
  offset = {boundPhotoOffset(offset.x, viewportSize.x, boxSize->x, scale),
            boundPhotoOffset(offset.y, viewportSize.y, boxSize->y, scale)};
}

}  // namespace orvane::planning
