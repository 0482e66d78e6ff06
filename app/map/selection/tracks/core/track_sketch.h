#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"

namespace orvane::map {

// One point of a track drawn by hand.
struct SketchPoint {
  common::GeoPoint position{};
  friend bool operator==(const SketchPoint&, const SketchPoint&) = default;
};

// A track being drawn: its points in drawing order, the selected one and
// whether it is being stored. A value: each change gives a new sketch.
struct TrackSketch {
  std::vector<SketchPoint> points{};
  std::optional<int> selectedIndex{};
  bool saving = false;
  friend bool operator==(const TrackSketch&, const TrackSketch&) = default;
};

// The edits of a sketch; each gives none when it does not apply (a saving
// sketch, an index outside the points, nothing selected).
std::optional<TrackSketch> sketchSelectPoint(const TrackSketch& sketch, int index);
std::optional<TrackSketch> sketchMovePoint(const TrackSketch& sketch, int index, const common::GeoPoint& position);
// Appends the point and selects it.
std::optional<TrackSketch> sketchAddPoint(const TrackSketch& sketch, const common::GeoPoint& position);
// Moves the selected point there; the selection stays.
std::optional<TrackSketch> sketchMoveSelectedPoint(const TrackSketch& sketch, const common::GeoPoint& position);
// Drops the last point; the selection is clamped to the points left (the
// last one when nothing was selected), none when no point is left.
std::optional<TrackSketch> sketchUndoLastPoint(const TrackSketch& sketch);
// Drops the selected point; the selection is clamped to the points left.
std::optional<TrackSketch> sketchDeleteSelectedPoint(const TrackSketch& sketch);

// The cache key of a point marker's picture: number, "selected" or
// "normal", and the pixel ratio as a decimal ("3:selected:2.0").
std::string sketchPointIconKey(int number, bool selected, double pixelRatio);
// The point number's text size: 11 up to two characters, 9 from three.
double sketchPointNumberSize(int number);

// The drawing panel's button grid: 6 columns from 560 units of width, else
// 3, with 8 units between buttons.
int drawPanelColumns(double width);
double drawPanelButtonWidth(double width);

}  // namespace orvane::map
