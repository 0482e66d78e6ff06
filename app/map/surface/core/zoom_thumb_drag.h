#pragma once

#include <optional>

#include "common/geo/geo_point.h"
#include "common/geo/web_mercator.h"

namespace orvane::map {

// The zoom range a map engine accepts; some engines only take whole levels.
struct EngineZoomRange {
  double minimum = 0;
  double maximum = 21;
  bool wholeLevels = false;
};

// The zoom brought into the engine's range (rounded first for whole levels).
double clampZoomToRange(double zoom, const EngineZoomRange& range);

// What one movement of the zoom thumb asks of the map.
struct ThumbZoomStep {
  enum class Kind {
    // The engine zooms about `point` (a geographic point; about its centre for none).
    zoomAround,
    // Only the zoom changes, animated.
    setZoom,
    // The camera goes to `point` (a geographic point; the centre for none) at the zoom.
    moveCamera,
  };
  Kind kind = Kind::moveCamera;
  double zoom = 0;
  std::optional<common::GeoPoint> point{};
  friend bool operator==(const ThumbZoomStep&, const ThumbZoomStep&) = default;
};

// A drag of the zoom thumb: a drag over the whole window height changes the
// zoom by 12 levels (down zooms out), keeping the focus point where it is on
// screen. The thumb itself follows the finger only up to kThumbTravel.
class ZoomThumbDrag {
 public:
  static constexpr double kThumbTravel = 35;

  // Starts at the map's zoom and centre with the visible focus point (Web
  // Mercator fractions); false, and nothing happens later, when the map has
  // no zoom or centre.
  bool start(std::optional<double> zoom, std::optional<common::GeoPoint> centre,
             std::optional<common::PlanePoint> focus);
  // Adds a vertical movement (down positive); the step to send, or none.
  std::optional<ThumbZoomStep> update(double deltaY, double windowHeight, const EngineZoomRange& range,
                                      bool engineZoomsAboutPoint);
  // Ends or cancels the drag; the thumb returns to its place.
  void end();

  bool active() const { return dragStartZoom_.has_value(); }
  double thumbOffset() const { return thumbOffset_; }
  double dragDistance() const { return dragDistance_; }

 private:
  double thumbOffset_ = 0;
  double dragDistance_ = 0;
  std::optional<double> dragStartZoom_;
  std::optional<double> lastAppliedZoom_;
  std::optional<double> lastSentZoom_;
  std::optional<common::PlanePoint> dragStartCentre_;
  std::optional<common::PlanePoint> zoomFocus_;
};

}  // namespace orvane::map
