#pragma once

#include <array>
#include <vector>

#include "common/widgets/painters/core/labelled_path_glyph.h"

namespace orvane::common::inline widgets {

// Glyphs of widths w_i set clockwise along the top of a circle of `radius`,
// centred at twelve o'clock, `letterSpacing` px apart: the angle (radians,
// from twelve o'clock) each glyph's centre is turned to.
std::vector<double> curvedCaptionAngles(const std::vector<double>& widths, double radius, double letterSpacing);

// The iris of the aperture transition on a canvas of width × height at
// `closing` (0 open, 1 closed): the six corners of its turning hexagonal
// opening, the shade outside it (0..1) and the reach of its blade lines.
struct ApertureIrisShape {
  PlanePoint centre;
  double reach = 0;  // R: 1.04 × the half diagonal
  std::array<PlanePoint, 6> corners{};
  double shade = 0;
};
ApertureIrisShape apertureIrisShape(double closing, double width, double height);

// The end of the blade line from an iris corner: c + u × 1.5 R, with u the
// unit vector from the centre to the corner ((1, 0) when they coincide).
PlanePoint apertureBladeEnd(const ApertureIrisShape& iris, PlanePoint corner);

}  // namespace orvane::common::widgets
