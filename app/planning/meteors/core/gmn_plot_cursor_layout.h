#pragma once

namespace orvane::planning {

// Where the cursor's label box goes in a painted area of areaWidth ×
// areaHeight, for a text block of textWidth × textHeight at the point
// (x, y): right of and above the point, flipped to its left when it would
// pass the right edge, then kept 4 pixels inside the area.
struct GmnCursorLabelBox {
  double left = 0;
  double top = 0;
  double width = 0;   // text width + 12
  double height = 0;  // text height + 8
  bool operator==(const GmnCursorLabelBox&) const = default;
};

GmnCursorLabelBox placeGmnCursorLabel(double x, double y, double areaWidth, double areaHeight, double textWidth,
                                      double textHeight);

// The widest the label's text may be laid out: areaWidth − 24, at least 60.
double gmnCursorLabelTextLimit(double areaWidth);

}  // namespace orvane::planning
