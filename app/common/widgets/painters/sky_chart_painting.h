#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "astronomy/sky/sky_arc_point.h"
#include "base/date_time.h"

class QPainter;
class QWidget;

namespace orvane::common::inline context {
class SkyBodyPositions;
}

namespace orvane::common::inline widgets {

// Painting shared by the day chart and the night chart of the sky cards.

// The grey of event dots and leader lines.
inline const QColor kChartEventGrey = QColor::fromRgb(0x9E, 0x9E, 0x9E);

// The theme's font at `pixelSize` times the text scale above `context`.
QFont chartFont(const QWidget* context, double pixelSize, int weight = 400);

// A sky-colour band: a left-to-right gradient over `rect` with a stop per
// (position 0 … 1, Sun altitude in degrees) pair, coloured for the Sun's
// altitude, and round ends in the first and last colour. Nothing without stops.
void paintSkyBand(QPainter& painter, const QRectF& rect, std::vector<std::pair<double, double>> stops);

// Filled dots of `radius` at the points.
void paintChartDots(QPainter& painter, const std::vector<QPointF>& points, double radius, const QColor& color);

// The Milky Way's shape where its core stands at (x, core altitude's y): its
// arc as a row of dots, largest at the core, turned to the arc's slant; the
// points below −6° left out. The dots run from `inner` at the core to
// `outer` at the ends.
void paintCoreShape(QPainter& painter, double x, const std::vector<astro::sky::SkyArcPoint>& arcPoints,
                    const QColor& inner, const QColor& outer);

// The marker of the planning time on a chart: a line through the band with a
// pointer above it, the clock time above that, and the Sun and the Moon (when
// up) at their altitudes; with drawCore, also the Milky Way at its altitude
// while the sky is dark and the core above −6°. `xOf` places a day fraction
// (none: off the chart). The time marked is the positions' time of day on
// `date`. Returns whether it was on the chart (false: nothing drawn).
bool paintChartTimeMarker(QPainter& painter, const QWidget* context, double width, const QRectF& band,
                          const SkyBodyPositions& positions, const base::DateTime& date,
                          const std::function<std::optional<double>(double)>& xOf, bool drawCore);

// The marker of the planning time on the night chart while it lies in the
// daytime gap (or off the chart's day): a triangle pointing down at the band
// top (its tip 2 px above it) at the x that `xOf` gives for the marked time's
// day fraction, with the clock time above it kept inside the chart.
void paintDaytimeTimeMarker(QPainter& painter, const QWidget* context, double width, double bandTop,
                            const SkyBodyPositions& positions, const base::DateTime& date,
                            const std::function<double(double)>& xOf);

}  // namespace orvane::common::widgets
