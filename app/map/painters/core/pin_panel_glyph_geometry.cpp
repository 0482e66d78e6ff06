/*
 * Lays out two panel glyphs as plain coordinates: the marks of a heading tape, listed by azimuth
 * rather than by x, and the corner arms of a centred frame.
 */
#include "map/painters/core/pin_panel_glyph_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::map {

std::vector<HeadingTapeMark> headingTapeMarks(double heading, double w) {
  static constexpr std::array<const char*, 8> kLetters{"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
  std::vector<HeadingTapeMark> marks;
  const double half = w / 2;
  for (int a = 0; a < 360; a += 15) {
    // The shortest turn from the heading, so 359° puts north just right of the middle.
    const double x = (base::floorModulo(a - heading + 540, 360) - 180) * 4 + half;
    // Written as a negation so that a NaN position is skipped too.
    if (!(x >= -20 && x <= w + 20)) continue;
    const double d = std::abs(x - half);
    // The fade is 0.3 at the tape's edge; the 0.22 floor takes over a little beyond it. A tape of
    // width 0 avoids the division.
    const double t = half > 0 ? std::clamp(1 - d / half * 0.7, 0.22, 1.0) : 1.0;
    HeadingTapeMark mark{a, x, t, {}};
    // Multiples of 90 pick the even indices: 270 gives index 6, "W".
    if (a % 90 == 0) mark.letter = kLetters[static_cast<std::size_t>(std::lround(a / 45.0)) % 8];
    marks.push_back(mark);
  }
  return marks;
}

std::vector<std::pair<common::PlanePoint, common::PlanePoint>> frameCornerArms(double w, double h) {
  const double m = 0.1 * w;
  const double frameWidth = 0.8 * w;
  // The height follows from the width alone: a canvas 100 px wide gets an 80 × 53.3 frame with
  // arms of 16.
  const double frameHeight = 2.0 / 3.0 * frameWidth;
  const double top = (h - frameHeight) / 2;
  const double bottom = top + frameHeight;
  const double left = m;
  const double right = w - m;
  const double a = 0.3 * std::min(frameWidth, frameHeight);
  return {{{left, top}, {left + a, top}},         {{left, top}, {left, top + a}},
          {{right, top}, {right - a, top}},       {{right, top}, {right, top + a}},
          {{left, bottom}, {left + a, bottom}},   {{left, bottom}, {left, bottom - a}},
          {{right, bottom}, {right - a, bottom}}, {{right, bottom}, {right, bottom - a}}};
}

}  // namespace orvane::map
