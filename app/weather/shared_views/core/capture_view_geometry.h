#pragma once

#include <optional>
#include <vector>

namespace orvane::weather {

// One point of a predicted aircraft track, in degrees relative to the Sun or
// Moon disc centre: x to the right (already × cos(altitude)), y upwards.
struct TransitTrackPoint {
  double x = 0;
  double y = 0;
  double separation = 0;
};

// The predicted track of an aircraft around the Sun or the Moon for a pass.
struct TransitTrack {
  std::vector<TransitTrackPoint> points;
  int closestIndex = 0;
  double discRadius = 0.266;  // 0.266 for the Sun, 0.259 for the Moon
};

inline constexpr double kTransitPlotMargin = 14;

// Half-span in degrees of the transit plot: wide enough for the closest
// approach, the contact ring and the disc, between 0.4 and 12 degrees.
// `closestSeparation` is none for a track without points.
double transitHalfSpan(std::optional<double> closestSeparation, double objectSize, double discRadius);

// A rectangle as left, top, right and bottom.
struct ViewRect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// The rectangle whose inscribed ellipse marks a detected disc: the frame of
// ratio `aspect` fitted into the width × height canvas, the box (fractions of
// the frame) mapped into it and grown by 8 px on every side. None when the
// aspect is not a positive number.
std::optional<ViewRect> discDetectionRect(double width, double height, double aspect, const ViewRect& discBox);

// One tick of the focus jog strip: its x, opacity, stroke width and length.
struct FocusJogTick {
  double x = 0;
  double opacity = 0;
  double strokeWidth = 0;
  double length = 0;
};

// The inner gap around the strip's texts: half the text width plus 7, or 0
// without text.
double focusJogInnerGap(double textWidth);

// The ticks of a jog strip of the given size around texts `textWidth` wide,
// moved by the drag `offset`: 16 px apart, only between the inner gap and
// the outer limit (half width − half height − 12), left to right. None when
// the gap reaches the limit.
std::vector<FocusJogTick> focusJogTicks(double width, double height, double textWidth, double offset);

}  // namespace orvane::weather
