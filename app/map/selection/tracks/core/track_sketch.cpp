/*
 * Edits a hand-drawn track as a value: an edit checks that it applies, copies the sketch, changes
 * the copy and returns it, leaving the caller's sketch as it was. Edits of an existing point by
 * index go through editable, and removals pass the old selection through clampedSelection so that
 * it stays inside the points left. The rest derives marker keys, text sizes and button widths from
 * plain numbers.
 */
#include "map/selection/tracks/core/track_sketch.h"

#include <algorithm>
#include <cstdio>

namespace orvane::map {
namespace {

bool editable(const TrackSketch& sketch, int index) {
  return !sketch.saving && index >= 0 && index < static_cast<int>(sketch.points.size());
}

// With 4 points and index 3 selected, a removal leaves a count of 3 and the selection moves to 2;
// index 1 stays 1 and, after a delete, names the point that followed. The empty case comes first
// because std::clamp must not be given a reversed range.
std::optional<int> clampedSelection(std::optional<int> old, int count) {
  if (count == 0) return std::nullopt;
  if (!old) return count - 1;
  return std::clamp(*old, 0, count - 1);
}

}  // namespace

std::optional<TrackSketch> sketchSelectPoint(const TrackSketch& sketch, int index) {
  if (!editable(sketch, index)) return std::nullopt;
  TrackSketch next = sketch;
  next.selectedIndex = index;
  return next;
}

std::optional<TrackSketch> sketchMovePoint(const TrackSketch& sketch, int index, const common::GeoPoint& position) {
  if (!editable(sketch, index)) return std::nullopt;
  TrackSketch next = sketch;
  next.points[static_cast<std::size_t>(index)] = {position};
  next.selectedIndex = index;
  return next;
}

std::optional<TrackSketch> sketchAddPoint(const TrackSketch& sketch, const common::GeoPoint& position) {
  if (sketch.saving) return std::nullopt;
  TrackSketch next = sketch;
  next.points.push_back({position});
  // The old size is the index of the point just appended.
  next.selectedIndex = static_cast<int>(sketch.points.size());
  return next;
}

std::optional<TrackSketch> sketchMoveSelectedPoint(const TrackSketch& sketch, const common::GeoPoint& position) {
  if (!sketch.selectedIndex || !editable(sketch, *sketch.selectedIndex)) return std::nullopt;
  TrackSketch next = sketch;
  next.points[static_cast<std::size_t>(*sketch.selectedIndex)] = {position};
  return next;
}

std::optional<TrackSketch> sketchUndoLastPoint(const TrackSketch& sketch) {
  if (sketch.saving || sketch.points.empty()) return std::nullopt;
  TrackSketch next = sketch;
  next.points.pop_back();
  // A selection left empty goes to the new last point.
  next.selectedIndex = clampedSelection(sketch.selectedIndex, static_cast<int>(next.points.size()));
  return next;
}

std::optional<TrackSketch> sketchDeleteSelectedPoint(const TrackSketch& sketch) {
  if (!sketch.selectedIndex || !editable(sketch, *sketch.selectedIndex)) return std::nullopt;
  TrackSketch next = sketch;
  next.points.erase(next.points.begin() + *sketch.selectedIndex);
  next.selectedIndex = clampedSelection(sketch.selectedIndex, static_cast<int>(next.points.size()));
  return next;
}

std::string sketchPointIconKey(int number, bool selected, double pixelRatio) {
  char ratio[32];
  std::snprintf(ratio, sizeof ratio, "%g", pixelRatio);
  std::string text = ratio;
  // A whole ratio is written as a decimal ("2.0").
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return std::to_string(number) + ":" + (selected ? "selected" : "normal") + ":" + text;
}

double sketchPointNumberSize(int number) { return std::to_string(number).size() <= 2 ? 11 : 9; }

int drawPanelColumns(double width) { return width >= 560 ? 6 : 3; }

double drawPanelButtonWidth(double width) {
  const int columns = drawPanelColumns(width);
  // At width 560 the 6 columns share 560 - 40 units, about 86.7 each; at 360 the 3 columns get
  // about 114.7.
  return (width - (columns - 1) * 8.0) / columns;
}

}  // namespace orvane::map
