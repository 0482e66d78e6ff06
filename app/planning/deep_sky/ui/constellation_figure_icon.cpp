/*
 * Shows a constellation's figure in a fixed 48 px square, leaving the drawing to the figure
 * painter. Each paint fetches the segments by abbreviation and reads the theme colours again, so
 * nothing drawn is kept between paints and a theme change needs only a repaint.
 */
#include "planning/deep_sky/ui/constellation_figure_icon.h"

#include <QPainter>
#include <utility>

#include "planning/deep_sky/constellation_figure_segments.h"
#include "planning/deep_sky/ui/constellation_figure_painter.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

ConstellationFigureIcon::ConstellationFigureIcon(std::string abbreviation, QWidget* parent)
    : QWidget(parent), abbreviation_(std::move(abbreviation)) {
  setObjectName("constellationFigureIcon");
  setFixedSize(48, 48);
  Theme::repaintOnChange(this);
}

void ConstellationFigureIcon::paintEvent(QPaintEvent*) {
  const auto& colours = Theme::of(this).colors();
  QPainter painter(this);
  ConstellationFigurePainter(constellationFigureSegments(abbreviation_), colours.accent, colours.text)
      .paint(painter, QSizeF(size()));
}

}  // namespace orvane::planning
