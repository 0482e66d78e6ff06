#pragma once

#include <array>

namespace orvane::planning {

// A position or size in logical pixels of a painted area.
struct PixelPoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct PixelSegment {
  PixelPoint from;
  PixelPoint to;
  friend bool operator==(const PixelSegment&, const PixelSegment&) = default;
};

// The four arms of a cross marker of arm length `arm` around `centre`; the
// middle 0.35 × arm stays open so the marked pixel remains visible.
std::array<PixelSegment, 4> crossMarkerArms(PixelPoint centre, double arm);

// The four strokes of the magnifier's crosshair in a w × h box, with a 10 px
// gap at the centre.
std::array<PixelSegment, 4> crosshairStrokes(double width, double height);

// The centre of a line's label: 26 px off the middle of the segment along its
// normal, on the side with more room inside the w × h area (the first normal
// side unless the other has strictly more); 26 px above for a zero-length line.
PixelPoint lineLabelCentre(PixelPoint start, PixelPoint end, double width, double height);

// The top-left corner of a label box of `box` size centred on `centre`, kept
// 2 px inside the area where it fits, at 2 px from the left and top where not.
PixelPoint clampedLabelCorner(PixelPoint centre, PixelPoint box, double width, double height);

}  // namespace orvane::planning
