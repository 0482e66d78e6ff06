/*
 * Turns the vertical movement of a dragged zoom thumb into zoom or camera requests for a map
 * engine. A drag records the starting zoom, centre and focus; each movement is added to one
 * running distance, from which the zoom is computed afresh, so rounding does not build up from
 * step to step. The zoom last asked for is kept to drop repeats, and ending the drag clears the
 * whole state.
 */
#include "map/surface/core/zoom_thumb_drag.h"

#include <algorithm>
#include <cmath>

#include "map/surface/core/map_projection.h"

namespace orvane::map {
namespace {

// Zoom levels per window height of drag.
constexpr double kLevelsPerWindow = 12;
// A whole-level engine moves on once the drag is this far past the last level.
constexpr double kWholeLevelThreshold = 0.65;

common::GeoPoint geoOfFraction(common::PlanePoint p) { return webMercatorUnproject({p.x * 256, p.y * 256}); }

}  // namespace

double clampZoomToRange(double zoom, const EngineZoomRange& range) {
  if (range.wholeLevels) zoom = std::round(zoom);
  return std::clamp(zoom, range.minimum, range.maximum);
}

bool ZoomThumbDrag::start(std::optional<double> zoom, std::optional<common::GeoPoint> centre,
                          std::optional<common::PlanePoint> focus) {
  end();
  if (!zoom || !centre) return false;
  dragStartZoom_ = lastAppliedZoom_ = lastSentZoom_ = *zoom;
  dragStartCentre_ = common::webMercatorFraction(*centre);
  dragDistance_ = 0;
  zoomFocus_ = focus;
  return true;
}

std::optional<ThumbZoomStep> ZoomThumbDrag::update(double deltaY, double windowHeight, const EngineZoomRange& range,
                                                   bool engineZoomsAboutPoint) {
  if (!dragStartZoom_ || !dragStartCentre_ || !(windowHeight > 0)) return std::nullopt;
  dragDistance_ += deltaY;
  thumbOffset_ = std::clamp(dragDistance_, -kThumbTravel, kThumbTravel);
  // In a 600-pixel window one level takes 50 pixels, so 100 pixels down from zoom 10 gives 8.
  const double unrounded = std::clamp(*dragStartZoom_ - dragDistance_ / (windowHeight / kLevelsPerWindow),
                                      range.minimum, range.maximum);
  const double zoom = clampZoomToRange(unrounded, range);
  if (range.wholeLevels) {
    // The dead band stops flicker around the half level: from 10, a drag worth 0.6 rounds to 11
    // but sends nothing, while 0.7 sends 11, and going back to 10 then needs about 10.35 or less.
    if (zoom == *lastAppliedZoom_ || std::abs(unrounded - *lastAppliedZoom_) < kWholeLevelThreshold) {
      return std::nullopt;
    }
    lastAppliedZoom_ = zoom;
    return ThumbZoomStep{ThumbZoomStep::Kind::setZoom, zoom, std::nullopt};
  }
  if (zoom == *lastSentZoom_) return std::nullopt;
  lastSentZoom_ = zoom;
  if (engineZoomsAboutPoint) {
    std::optional<common::GeoPoint> point;
    if (zoomFocus_) point = geoOfFraction(*zoomFocus_);
    return ThumbZoomStep{ThumbZoomStep::Kind::zoomAround, zoom, point};
  }
  std::optional<common::GeoPoint> target;
  if (zoomFocus_) {
    // One level in gives 0.5: the centre moves half way to the focus, which keeps the focus on the
    // same pixel.
    const double s = std::exp2(*dragStartZoom_ - zoom);
    target = geoOfFraction({zoomFocus_->x + (dragStartCentre_->x - zoomFocus_->x) * s,
                            zoomFocus_->y + (dragStartCentre_->y - zoomFocus_->y) * s});
  }
  return ThumbZoomStep{ThumbZoomStep::Kind::moveCamera, zoom, target};
}

void ZoomThumbDrag::end() {
  dragStartZoom_.reset();
  lastAppliedZoom_.reset();
  lastSentZoom_.reset();
  dragStartCentre_.reset();
  zoomFocus_.reset();
  dragDistance_ = 0;
  thumbOffset_ = 0;
}

}  // namespace orvane::map
