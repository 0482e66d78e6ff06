#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"

class QPainter;

namespace orvane::common::inline widgets {

// The home map's centre dot: a white ring and dot over soft shadows, with an
// outer ring in the selection red while the map centre is the selection; a
// larger plain dot when `plainDot`. The shell gives it 36 × 36 while the
// centre is selected, else 26 × 26.
struct MapCentreDotPainter {
  bool centreSelected = false;
  bool plainDot = false;
  QColor selectionRed = toQColor(currentPalette().selectionRed);

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const MapCentreDotPainter& old) const {
    return centreSelected != old.centreSelected || plainDot != old.plainDot;
  }
};

// A cell holding the level glyph of the weather range planner, centred and
// as large as the cell's shorter side.
struct LevelGlyphCellPainter {
  QColor colour;
  int level = 1;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const LevelGlyphCellPainter& old) const { return colour != old.colour || level != old.level; }
};

// The veil around an offline region being chosen: everything outside the
// region darkened, the region outlined in the accent colour and divided in
// thirds by faint guide lines.
struct RegionSelectionVeilPainter {
  QRectF region;  // canvas pixels
  QColor accent = toQColor(currentPalette().accent);

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const RegionSelectionVeilPainter& old) const { return region != old.region; }
};

// The aperture-iris transition: a hexagonal opening that turns and shrinks as
// `closing` goes from 0 (open, nothing drawn) to 1 (closed), the canvas
// outside it shaded black, with the blades' edges.
struct ApertureIrisPainter {
  double closing = 0;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const ApertureIrisPainter& old) const { return closing != old.closing; }
};

}  // namespace orvane::common::widgets
