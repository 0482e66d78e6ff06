/*
 * Draws colour swatches with captions and sets four of them in a wrapping row. A swatch measures
 * and paints itself from the current caption style, with sizeHint() and paintEvent() sharing the
 * same side length and gap. The swatch colours come from the palette, the heat map's defaults and
 * the table of Sun altitude colours.
 */
#include "planning/deep_sky/ui/year_visibility_legend.h"

#include <QFontMetricsF>
#include <QPainter>

#include "common/l10n/view_message.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/view_text.h"
#include "common/widgets/controls/wrap_layout.h"
#include "planning/deep_sky/core/heat_map_pixels.h"
#include "planning/deep_sky/core/sun_altitude_colour_stops.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

double swatchSide(const QWidget* view) {
  const QFont font = common::captionTextStyle(view).font;
  // A QFont reports -1 for the unit it was not set in, so pixels are tried first, then points,
  // then 12. A 20 pixel font gives a side of 17.
  const double size = font.pixelSize() > 0 ? font.pixelSize() : (font.pointSizeF() > 0 ? font.pointSizeF() : 12);
  return 0.85 * size;
}

}  // namespace

LegendSwatch::LegendSwatch(QColor colour, QString label, QWidget* parent)
    : QWidget(parent), colour_(colour), label_(std::move(label)) {
  // The border and caption colours are looked up at each paint, so a repaint is enough to renew
  // them.
  platform::ui::Theme::repaintOnChange(this);
}

QSize LegendSwatch::sizeHint() const {
  const QFontMetricsF metrics(common::captionTextStyle(this).font);
  const double side = swatchSide(this);
  // Rounded up so that the caption keeps its last fraction of a pixel: a side of 17, the gap of 5
  // and a text of 60.3 make 82.3, so 83. The gap must match the one in paintEvent().
  return {static_cast<int>(std::ceil(side + 5 + metrics.horizontalAdvance(label_))),
          static_cast<int>(std::ceil(std::max(side, metrics.height())))};
}

void LegendSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const common::TextStyle style = common::captionTextStyle(this);
  const double side = swatchSide(this);
  // The pen is centred on the outline, so half of its width falls outside the square; starting at
  // 0.5 keeps the left border within the widget.
  const QRectF square(0.5, (height() - side) / 2, side, side);
  painter.setPen(QPen(common::toQColor(common::currentPalette().border), 1));
  painter.setBrush(colour_);
  painter.drawRoundedRect(square, 2, 2);
  painter.setFont(style.font);
  painter.setPen(style.color);
  const QFontMetricsF metrics(style.font);
  // drawText() takes the baseline, not the top. With height 20, ascent 12 and descent 4 the
  // baseline is at 14, so the text fills 2 to 18, centred.
  painter.drawText(QPointF(side + 5, (height() + metrics.ascent() - metrics.descent()) / 2), label_);
}

YearVisibilityLegend::YearVisibilityLegend(QWidget* parent) : QWidget(parent) {
  auto* row = new common::WrapLayout(this, 12, 4);
  row->setContentsMargins(0, 0, 0, 0);
  const common::ThemePalette& palette = common::currentPalette();
  // The same default that the heat map passes to its renderer; the two must change together for
  // the legend to match.
  row->addWidget(new LegendSwatch(QColor::fromRgba(HeatMapColours{}.usableColour),
                                  common::viewMessage(this, "annual_visibility_moonless"), this));
  row->addWidget(new LegendSwatch(common::toQColor(palette.moon),
                                  common::viewMessage(this, "annual_visibility_moonlit"), this));
  // The stops are picked by position, here 6 and below 1, so reordering or inserting entries in
  // that table changes these swatches.
  row->addWidget(new LegendSwatch(QColor::fromRgba(sunAltitudeColourStops[6].colour),
                                  common::viewMessage(this, "text_night"), this));
  row->addWidget(new LegendSwatch(QColor::fromRgba(sunAltitudeColourStops[1].colour),
                                  common::viewMessage(this, "annual_visibility_twilight"), this));
}

}  // namespace orvane::planning
