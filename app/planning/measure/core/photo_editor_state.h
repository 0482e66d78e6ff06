#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planning/measure/core/measure_line.h"
#include "planning/measure/core/photo_edge_map.h"
#include "planning/measure/core/photo_overlay_geometry.h"

namespace orvane::planning {

// The corner of the editor the magnifier sits in.
enum class MeasureLoupeCorner { topLeft, topRight, bottomLeft, bottomRight };

enum class PhotoEditorGesture { none, drag, pan, zoom };

// What the page offers the editor right now and where it hears the changes.
// The page rebuilds this after every change it takes in.
struct PhotoEditorTargets {
  std::vector<PhotoGuideOverlay> guides;
  std::vector<PhotoLineOverlay> lines;
  const PhotoEdgeMap* edges = nullptr;
  std::function<void(const std::string& id, double row)> onGuideMoved;  // empty for a page without guides
  std::function<void(const std::string& id, MeasureSegmentEnd end, ImageFraction point)> onEndMoved;
  std::function<void(const std::string& id)> onLineSelected;
};

// A handle under the pointer: a line end, or a guide (no end).
struct PhotoHandleHit {
  std::string id;
  std::optional<MeasureSegmentEnd> end;
  friend bool operator==(const PhotoHandleHit&, const PhotoHandleHit&) = default;
};

inline constexpr double kHandleHitRadius = 44;
inline constexpr double kLoupeSize = 168;
inline constexpr double kMinEditorScale = 1;
inline constexpr double kMaxEditorScale = 8;

// The nearest line end (starts before ends, lines in order), then guide row,
// within `radius` box pixels of `pointer`; the first of equal distances wins.
// A guide is hit under the id "base".
std::optional<PhotoHandleHit> hitPhotoHandle(const std::vector<PhotoLineOverlay>& lines,
                                             const std::vector<PhotoGuideOverlay>& guides, PixelPoint pointer,
                                             PixelPoint boxSize, double radius = kHandleHitRadius);

// The top-left of the magnifier's box in `corner` of a viewport of `viewport` size.
PixelPoint loupeCornerOrigin(MeasureLoupeCorner corner, PixelPoint viewport);

// The corner the magnifier moves to for a pointer at `pointer`: the current
// one unless the pointer comes within 30 px of its box, then the corner
// farthest from the pointer.
MeasureLoupeCorner nextLoupeCorner(MeasureLoupeCorner current, PixelPoint pointer, PixelPoint viewport);

// The magnifier's enlargement at an editor zoom of `scale`.
double loupeMagnification(double scale);

// One axis of the photo's offset bounded so that a zoomed photo leaves no gap
// in a viewport of length `viewport` and one that fits stays centred; `box`
// is the photo's unscaled length.
double boundPhotoOffset(double offset, double viewport, double box, double scale);

// Zoom, pan, the dragged handle and the magnifier of the photo editor. Pointer
// positions are in the viewport; the photo's box of `boxSize` sits centred in
// it, drawn through translate(offset) then scale(scale).
class PhotoEditorState {
 public:
  double scale = 1;
  PixelPoint offset;
  double startScale = 1;
  PixelPoint startOffset;
  PixelPoint startFocal;
  double startGestureScale = 1;
  PhotoEditorGesture gesture = PhotoEditorGesture::none;
  std::optional<std::string> draggedId;
  std::optional<MeasureSegmentEnd> draggedEnd;  // none while a guide is dragged
  std::optional<PixelPoint> loupePoint;          // none while no magnifier is shown
  MeasureLoupeCorner loupeCorner = MeasureLoupeCorner::topLeft;
  PixelPoint viewportSize;
  std::optional<PixelPoint> boxSize;  // none until the photo is laid out
  bool draggedOnce = false;

  // The pointer in box pixels; none before the photo is laid out.
  std::optional<PixelPoint> boxPixelOf(PixelPoint pointer) const;

  void tapUp(const PhotoEditorTargets& targets, PixelPoint pointer);
  void scaleStart(const PhotoEditorTargets& targets, PixelPoint focal, int pointers);
  void scaleUpdate(const PhotoEditorTargets& targets, PixelPoint focal, int pointers, double gestureScale);
  // Snaps the released handle to the nearest strong edge.
  void scaleEnd(const PhotoEditorTargets& targets);

  bool offersResetZoom() const { return scale > 1.01; }
  void resetZoom();

 private:
  void moveTo(const PhotoEditorTargets& targets, PixelPoint pointer);
  void finishDrag(const PhotoEditorTargets& targets);
  void boundOffset();

  // Where the dragged handle was last put: the page may not have rebuilt its
  // targets yet when the drag finishes in the same event (a tap on a guide).
  std::optional<double> movedRow_;
  std::optional<ImageFraction> movedPoint_;
};

}  // namespace orvane::planning
