#pragma once

#include <functional>

#include <QColor>
#include <QPointF>

#include "common/sky/viviz_shadow_on_moon.h"
#include "common/state/core/port_registry.h"

class QPainter;

namespace orvane::common::inline widgets {

// The viewfinder's roll, so that labels can be kept level. Without it the
// angle is 0.
struct PaintersViewfinderPort {
  // The angle (degrees) by which the view is rolled.
  std::function<double()> levelTextAngle{};
};
inline Port<PaintersViewfinderPort> paintersViewfinderPort{"common/widgets/painters/PaintersViewfinderPort",
                                                           PortNeed::optional};

// The eclipse views' drawing of the eclipse shadow. Without it the shadow is
// not drawn.
struct PaintersPlanningPort {
  // Paints the eclipse shadow over the Moon's disc (origin at the Moon's
  // centre, radius in pixels).
  std::function<void(QPainter&, const VivizShadowOnMoon&, double radius)> paintEclipseShadow{};
};
inline Port<PaintersPlanningPort> paintersPlanningPort{"common/widgets/painters/PaintersPlanningPort",
                                                       PortNeed::optional};

// The weather range planner's level glyph. Without it a level glyph cell
// stays empty.
struct PaintersWeatherPort {
  // Draws the glyph of `level` (limited to 1..3) at `centre`, `size` pixels
  // across, in `colour`.
  std::function<void(QPainter&, QPointF centre, const QColor& colour, int level, double size)> paintLevelGlyph{};
};
inline Port<PaintersWeatherPort> paintersWeatherPort{"common/widgets/painters/PaintersWeatherPort", PortNeed::optional};

}  // namespace orvane::common::widgets
