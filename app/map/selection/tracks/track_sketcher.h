#pragma once

#include <qcoro/qcorotask.h>

#include <map>
#include <optional>
#include <string>

#include "common/state/coalesced_notifier.h"
#include "map/selection/tracks/core/track_sketch.h"
#include "user_data/tracks/core/track.h"

namespace orvane::map {

// A track drawn by hand on the home map: the sketch of its points, mirrored
// on the map as the line "track_draw_line" (owner "track_draw") and one
// numbered, draggable marker per point ("track_draw_point<i>"), stored as a
// trail track when saved. One instance for the process; UI loop only.
class TrackSketcher : public common::CoalescedNotifier {
 public:
  static constexpr const char* kOwner = "track_draw";
  static constexpr const char* kLineId = "track_draw_line";
  static constexpr const char* kPointPrefix = "track_draw_point";

  static TrackSketcher& instance();

  // The sketch being drawn; none while nothing is drawn.
  const std::optional<TrackSketch>& sketch() const { return sketch_; }

  // Clears the home map's selection and begins an empty sketch (replacing
  // one being drawn).
  void start();
  // Drops the sketch and its map features.
  void cancel();
  void selectPoint(int index);
  void movePoint(int index, const common::GeoPoint& position);
  // Adds a point at the map centre; false without a map centre or a sketch
  // that takes points.
  bool addPointAtMapCentre();
  // Moves the selected point to the map centre; false likewise or without a
  // selected point.
  bool movePointToMapCentre();
  void undoLastPoint();
  void deleteSelectedPoint();

  // Stores the points as a visible trail track titled `title` from the
  // source `sourceLabel`, ends the sketch and answers the track; none for a
  // sketch of fewer than two points. A store that fails leaves the sketch
  // drawn (no longer saving) and throws its error.
  QCoro::Task<std::optional<user_data::Track>> save(std::string title, std::string sourceLabel);

  // The rendered point markers by icon key ("3:selected:2.0").
  const std::map<std::string, std::string>& iconCache() const { return iconCache_; }

  // No sketch and no map features (tests).
  void resetForTesting();

 private:
  TrackSketcher() = default;

  void change(std::optional<TrackSketch> next);
  void redraw();
  void renderIcon(int number, bool selected, double pixelRatio);

  std::optional<TrackSketch> sketch_;
  std::map<std::string, std::string> iconCache_;
};

// Begins drawing a track on the home map (the add-track menu's draw entry).
inline void startTrackDrawing() { TrackSketcher::instance().start(); }

// The device pixel ratio of the first screen; 3 without one.
double firstScreenPixelRatio();

}  // namespace orvane::map
