/*
 * Computes the framing overlays as plain line segments, leaving pens and colours to the painting
 * code. The guide lines come out whole and are cut into dashes by a separate call.
 */
#include "planning/exposure/painters/core/framing_guide_geometry.h"

#include <algorithm>

#include "map/painters/core/dash_pattern.h"

namespace orvane::planning {

std::array<ScreenSegment, 4> thirdsGridLines(double width, double height) {
  std::array<ScreenSegment, 4> lines{};
  for (int j = 1; j <= 2; ++j) {
    const double x = width * j / 3;
    const double y = height * j / 3;
    // The pair for j = 1 goes to slots 0 and 1, the pair for j = 2 to slots 2 and 3.
    lines[static_cast<std::size_t>(2 * (j - 1))] = {{x, 0}, {x, height}};
    lines[static_cast<std::size_t>(2 * (j - 1) + 1)] = {{0, y}, {width, y}};
  }
  return lines;
}

std::array<ScreenSegment, 8> cornerBracketArms(const ScreenRect& rect) {
  // A 200 × 100 rectangle gets arms of 15, so two arms on the same side leave a gap between them.
  const double length = 0.15 * std::min(rect.right - rect.left, rect.bottom - rect.top);
  const PlanePoint corners[4] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.left, rect.bottom},
                                 {rect.right, rect.bottom}};
  std::array<ScreenSegment, 8> arms{};
  for (std::size_t i = 0; i < 4; ++i) {
    const PlanePoint c = corners[i];
    const double dx = (i % 2 == 0) ? length : -length;  // left corners reach right
    const double dy = (i < 2) ? length : -length;       // top corners reach down
    arms[2 * i] = {c, {c.x + dx, c.y}};
    arms[2 * i + 1] = {c, {c.x, c.y + dy}};
  }
  return arms;
}

std::array<ScreenSegment, 4> marginGuideLines(const ScreenRect& subject, double width, double height) {
  // Each guide starts at the subject, because the dash pattern begins at the first point and a
  // shortened dash should fall at the box edge.
  return {{{{subject.left, height / 2}, {0, height / 2}},
           {{subject.right, height / 2}, {width, height / 2}},
           {{width / 2, subject.top}, {width / 2, 0}},
           {{width / 2, subject.bottom}, {width / 2, height}}}};
}

std::vector<ScreenSegment> framingDashes(PlanePoint from, PlanePoint to) { return map::dashPieces(from, to, 4, 3); }

bool showsMarginGuides(double margin) { return margin > 0.01; }

ScreenRect frameBracketRect(double width, double height) { return {3, 3, width - 3, height - 3}; }

}  // namespace orvane::planning
