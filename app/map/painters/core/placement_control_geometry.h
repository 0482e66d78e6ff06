#pragma once

#include <array>
#include <utility>
#include <string>
#include <vector>

#include "common/geo/web_mercator.h"

namespace orvane::map {

// The radius (px) of the knob of the nudge joystick and the rotation dial.
inline constexpr double kControlKnobRadius = 28;

// An open polyline of a control's drawing, in canvas px.
using ControlStroke = std::vector<common::PlanePoint>;

// The four arrowheads of the nudge joystick (up, down, left, right) on a
// canvas of `width` px, each the open path (base + 5 v, tip, base − 5 v)
// with the tip 12 px inside the rim.
std::array<ControlStroke, 4> joystickArrowheads(double width, double height);

// The scale at which a label of `textWidth` × `textHeight` px fits the
// chord of the knob at a third of its height less 8 px: 1 when it fits,
// else usable / width, never below 0.5.
double knobLabelScale(double textWidth, double textHeight);

// The dial's heading text: the value rounded, brought into 0..359, then "°".
std::string rotationDialLabel(double value);

// Where the dial's handle sits: `angle` degrees clockwise from up on the
// ring of `ringRadius` around `centre`.
common::PlanePoint rotationDialHandle(common::PlanePoint centre, double ringRadius, double angle);

// The glyph kinds of the model placement toggle buttons.
enum class TransformGlyphKind { horizontal, resize, rotate, uniform };

// The strokes of a double arrow along y = 14 from x1 to x2 with heads of
// size `head`, in the glyph's 28-unit box: the shaft, then both heads.
std::array<ControlStroke, 3> transformDoubleArrow(double x1, double x2, double head);

// How near (px) the pointer must come to a placed model's handles to take them.
inline constexpr double kHandleReach = 22;

// Whether a pointer at `position`, shifted by `shift`, lies within kHandleReach of
// the handles' anchor or of any of their line segments: the hit test of the
// box over a placed model's handles, which lets other positions through.
bool hitsModelHandles(common::PlanePoint position, common::PlanePoint shift, common::PlanePoint anchor,
                      const std::vector<std::pair<common::PlanePoint, common::PlanePoint>>& segments);

// The distance (px) from `point` to the segment from `a` to `b`.
double distanceToSegment(common::PlanePoint point, common::PlanePoint a, common::PlanePoint b);

}  // namespace orvane::map
