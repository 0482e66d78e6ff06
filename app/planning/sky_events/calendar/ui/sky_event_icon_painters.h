#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

namespace orvane::planning {

// The drawn icons of the calendar's sky events. Each paints into a canvas of
// `size` (W x H, origin top left; the calendar passes squares); S is the
// shorter side.

// A body at a vertex joined to a rayed Sun (upper left) and to a second body
// (upper right): an angle between the Sun and a body.
struct SunAngleIconPainter {
  QColor vertexColour;  // the palette's "moon"
  QColor sunColour;     // the palette's "sun"
  QColor bodyColour;    // the event's own colour
  void paint(QPainter& painter, QSizeF size) const;
};

enum class MoonIconShape { newMoon, firstQuarter, fullMoon, lastQuarter, horn };

// The Moon's disc in one of five shapes, in the Moon colour B9C4D0.
struct MoonShapeIconPainter {
  MoonIconShape shape = MoonIconShape::fullMoon;
  void paint(QPainter& painter, QSizeF size) const;
};

// Nine dots on an arc (the Milky Way's arch), lower with `lowArc`, with an
// optional crescent below its middle.
struct DotArcIconPainter {
  bool lowArc = false;
  bool withCrescent = false;
  QColor dotColour;       // "milkyWay" when lowArc, else "milkyWayCore"
  QColor crescentColour;  // "moon"
  void paint(QPainter& painter, QSizeF size) const;
};

// A two-by-two block of squares of which the first level + 1 (level clamped
// to 0..3; reading order) are filled in `filledColour`, the others in E8E8E8.
struct FourSquaresIconPainter {
  int level = 0;
  QColor filledColour;  // the palette's "sun"
  void paint(QPainter& painter, QSizeF size) const;
};

}  // namespace orvane::planning
