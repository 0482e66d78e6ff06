#pragma once

namespace orvane::viewfinder {

// Which side of its point a sky label stands on: `left` ends the text a third
// of its height before the point, `right` starts it a third of its height
// after it, `centre` straddles it.
enum class SkyLabelAnchor { left, right, centre };

struct SkyLabelOrigin {
  double x = 0;
  double y = 0;
  bool operator==(const SkyLabelOrigin&) const = default;
};

// The top-left corner of a label of width `w` and height `h` (px) anchored at
// (x, y): horizontally x − w − h/3, x + h/3 or x − w/2, vertically y − h/2 − 1.
SkyLabelOrigin skyLabelOrigin(SkyLabelAnchor anchor, double x, double y, double w, double h);

}  // namespace orvane::viewfinder
