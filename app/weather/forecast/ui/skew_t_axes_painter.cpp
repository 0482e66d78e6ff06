/*
 * Paints the grid, labels, wind barbs and level markers over the sounding diagram, with view
 * converting between levels, temperatures and screen positions. paint works in layers: the clipped
 * grid and barbs, then the axis labels, then the markers, whose texts wait until the last marker
 * line is down. The markers share placedLabels and deferredLabels, which paint clears before the
 * first of them, so drawLevelMarker depends on being called from there. Lengths passed through
 * scaled() follow the text scale, while the plain pixel numbers do not.
 */
#include "weather/forecast/ui/skew_t_axes_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/number_text.h"
#include "common/format/length_formatters.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/display_settings.h"
#include "common/settings/theme_state.h"
#include "map/painters/sounding_colors.h"
#include "map/surface/core/scale_length.h"
#include "weather/forecast/ui/wind_barb.h"

namespace orvane::weather {

using common::PlanePoint;

namespace {

constexpr double kFeetPerMetre = 3.28084;

QString numberText(double value) { return QString::fromStdString(base::roundedText(value)); }

}  // namespace

QFont SkewTAxesPainter::scaledFont(int weight) const {
  QFont font = labelFont;
  // Qt needs a pixel size above 0, hence the lower limit. At a text scale of 1.5, 16.5 rounds to
  // 17.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(scaled(11)))));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

void SkewTAxesPainter::drawAxisLabel(QPainter& painter, QSizeF size, const QString& text, QPointF at,
                                     bool alignRight) const {
  const QFont font = scaledFont(labelFont.weight());
  const QFontMetricsF metrics(font);
  const double w = metrics.horizontalAdvance(text);
  const double h = metrics.height();
  // Keeps the text 2 px inside the width: in a 300 px area, a 40 px text that should end at 299
  // would start at 259 and is moved to 258. The inner max keeps the bounds in order when the text
  // is wider than the area.
  const double x = std::clamp(alignRight ? at.x() - w : at.x(), 2.0, std::max(2.0, size.width() - w - 2));
  const double y = std::clamp(at.y(), 0.0, std::max(0.0, size.height() - h));
  const common::ThemePalette& palette = common::currentPalette();
  QPainterPath chip;
  chip.addRoundedRect(QRectF(x - 2, y - 2, w + 4, h + 4), 3, 3);
  painter.fillPath(chip, common::toQColor(palette.surface.withOpacity(0.9)));
  painter.setFont(font);
  painter.setPen(labelColour);
  painter.drawText(QRectF(x, y, w + 1, h), Qt::AlignLeft | Qt::AlignTop, text);
}

void SkewTAxesPainter::drawLevelMarker(QPainter& painter, std::optional<PlanePoint> point,
                                       const std::optional<QString>& label, const QColor& colour, bool dot) const {
  if (!point || !label) return;
  const PlotRect& r = view.scale.plotRect();
  painter.save();
  painter.setClipRect(QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)));
  painter.setPen(QPen(colour, 1.5));
  for (const auto& [from, to] : markerLineDashes(r.left, r.right)) {
    painter.drawLine(QPointF(from, point->y), QPointF(to, point->y));
  }
  if (dot && r.left <= point->x && point->x <= r.right) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(point->x, point->y), 4, 4);
  }
  painter.restore();

  const QFont font = scaledFont(QFont::DemiBold);
  const QFontMetricsF metrics(font);
  // Cuts a long label to the plot's width less 112, so to 288 px in a 400 px plot. Width and
  // height are measured afterwards, so the placement works with the text that is really drawn.
  const QString text = metrics.elidedText(*label, Qt::ElideRight, std::max(1.0, r.right - r.left - 112));
  const double w = metrics.horizontalAdvance(text);
  const double h = metrics.height();
  const MarkerLabelPlacement placement = placeMarkerLabel(placedLabels, r, *point, w, h);
  if (placement.leader) {
    const double x = (r.left + r.right) / 2;
    painter.setPen(QPen(colour, 1));
    painter.drawLine(QPointF(x, placement.leader->first), QPointF(x, placement.leader->second));
  }
  const LabelRect box = placement.label;
  // Runs at the end of paint, when the locals of this call are gone, so everything is captured by
  // value.
  deferredLabels.push_back([font, text, colour, box](QPainter& p) {
    const LabelRect grown = box.grown(3);
    QPainterPath chip;
    chip.addRoundedRect(QRectF(grown.x, grown.y, grown.width, grown.height), 3, 3);
    p.fillPath(chip, common::toQColor(common::currentPalette().surface.withOpacity(0.95)));
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRectF(box.x, box.y, box.width + 1, box.height), Qt::AlignLeft | Qt::AlignTop, text);
  });
}

void SkewTAxesPainter::paint(QPainter& painter, QSizeF size) const {
  const PlotRect& r = view.scale.plotRect();
  const bool usUnits = common::usesImperialUnits();
  const bool fahrenheit = common::DisplaySettings::instance().temperatureUnit() == common::TemperatureUnit::fahrenheit;
  const common::ThemePalette& palette = common::currentPalette();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);

  const std::vector<SoundingLevel> labelLevels = view.axisLabelLevels(scaled(26), usUnits);

  painter.save();
  painter.setClipRect(QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)));
  painter.setPen(QPen(common::toQColor(palette.dimText.withOpacity(0.25)), 0.75));
  for (const SoundingLevel& level : labelLevels) {
    const double y = view.levelScreenY(level);
    painter.drawLine(QPointF(r.left, y), QPointF(r.right, y));
  }
  // Keeps the barbs clear of the pressure labels. Those end 4 px from the plot's edge, so one as
  // wide as "1050" starts 26 px to the right of the barb column.
  const double barbX = r.right - QFontMetricsF(scaledFont(labelFont.weight())).horizontalAdvance("1050") - 30;
  double lastY = -std::numeric_limits<double>::infinity();
  const auto& levels = view.scale.levels();
  for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
    const double y = view.levelScreenY(*it);
    // The gap test counts on the reversed levels running down the screen. With y at 40, 60 and 70,
    // the second is skipped for a gap of 20 and the third is drawn. lastY moves only when a barb
    // is drawn, so a level without wind does not use up a place.
    if (y < r.top || y > r.bottom || y - lastY < 28) continue;
    if (!it->windSpeed || !it->windDirection) continue;
    drawWindBarb(painter, QPointF(barbX, y), *it->windSpeed, *it->windDirection, true);
    drawWindBarb(painter, QPointF(barbX, y), *it->windSpeed, *it->windDirection);
    lastY = y;
  }
  painter.restore();

  drawAxisLabel(painter, size, QString::fromStdString(common::heightUnitLabel()), QPointF(r.left + 4, 0));
  drawAxisLabel(painter, size, QStringLiteral("hPa"), QPointF(r.right - 4, 0), true);
  drawAxisLabel(painter, size, QString::fromStdString(common::temperatureUnitLabel()),
                QPointF((r.left + r.right) / 2, 0));

  for (const SoundingLevel& level : labelLevels) {
    const double y = view.levelScreenY(level);
    const double labelY = std::clamp(y - scaled(6), r.top, std::max(r.top, r.bottom - scaled(14)));
    drawAxisLabel(painter, size, numberText(usUnits ? level.height * kFeetPerMetre : level.height),
                  QPointF(r.left + 4, labelY));
    drawAxisLabel(painter, size, numberText(level.pressure), QPointF(r.right - 4, labelY), true);
  }

  const double tl = view.temperatureAtScreenPoint({r.left, r.bottom});
  const double tr = view.temperatureAtScreenPoint({r.right, r.bottom});
  const double n = std::floor((r.right - r.left) / scaled(44));
  // A 440 px plot at text scale 1 has room for 10 labels of 44 px, so a range of 80 degrees asks
  // niceStep for 8. The minimum of 2 prevents a division by zero in a narrow plot.
  const double step = map::niceStep((tr - tl) / std::max(n, 2.0));
  // Starts at the first multiple of step inside the plot: -33 with a step of 10 gives -30. The
  // steps are in Celsius and only the text is converted, so that label reads -22 in Fahrenheit.
  for (double t = std::ceil(tl / step) * step; t <= tr; t += step) {
    const double shown = fahrenheit ? t * 9 / 5 + 32 : t;
    drawAxisLabel(painter, size, numberText(shown), QPointF(view.temperatureScreenX(t, r.bottom) - 8, r.bottom + 3));
  }

  placedLabels.clear();
  deferredLabels.clear();
  drawLevelMarker(painter, view.markerPoint(parcelStartPressure), parcelStartLabel, map::soundingParcelColor(), true);
  drawLevelMarker(painter, view.markerPoint(lfcPressure), lfcLabel, map::soundingCapeColor());
  drawLevelMarker(painter, view.markerPoint(elPressure), elLabel, map::soundingCapeColor());
  for (const auto& label : deferredLabels) label(painter);
  painter.restore();
}

}  // namespace orvane::weather
