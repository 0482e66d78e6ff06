#pragma once

#include <optional>
#include <vector>

#include "common/geo/web_mercator.h"

namespace orvane::map {

// One terrain sample between the camera and the scene, metres.
struct SightLineSample {
  double distance = 0;   // from the camera end
  double elevation = 0;  // terrain
  bool operator==(const SightLineSample&) const = default;
};

// The terrain between the camera and the scene pins, sampled along the line
// between them (metres).
struct SightLineProfile {
  std::vector<SightLineSample> points;
  double totalDistance = 0;
  double cameraElevation = 0;  // the camera's eye, left end of the line of sight
  double sceneElevation = 0;   // the scene's target point, right end
  bool operator==(const SightLineProfile&) const = default;
};

// The plot rectangle and the vertical scale of a profile on a w × h canvas.
struct SightLinePlot {
  double left = 0, top = 0, right = 0, bottom = 0;
  double low = 0;    // elevation at the bottom (padded)
  double range = 1;  // metres from bottom to top

  // The canvas y of an elevation.
  double y(double elevation) const;
};

SightLinePlot sightLinePlot(const SightLineProfile& profile, double width, double height);

// The canvas x of sample `index`: by its distance along the line, or by its
// index when the total distance is not above 0.
double sightLineSampleX(const SightLineProfile& profile, const SightLinePlot& plot, std::size_t index);

// A dimension mark beside the plot's left or right edge between two heights.
struct HeightMark {
  double x = 0;
  double yLow = 0, yHigh = 0;
  double yA = 0, yB = 0;  // the two ends, where the ticks sit
  bool showLabel = false;
  common::PlanePoint labelTopLeft;
};

// The mark between the y of end A and end B on one side of the plot, for a
// label of labelWidth × labelHeight px; none when the span is below 22 px.
// The label shows only when the span is at least its height + 8.
std::optional<HeightMark> heightMarkLayout(const SightLinePlot& plot, double yA, double yB, bool rightSide,
                                           double labelWidth, double labelHeight);

// The widest a height-mark label may be laid out on the plot.
double heightMarkLabelMaxWidth(const SightLinePlot& plot);

}  // namespace orvane::map
