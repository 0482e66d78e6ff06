#include "planning/deep_sky/ui/hours_per_night_chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "common/format/view_format_context.h"
#include "common/l10n/locale_helpers.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "planning/deep_sky/core/heat_map_pixels.h"
#include "planning/deep_sky/ui/heat_map_labels.h"
#include "planning/deep_sky/ui/night_pick_area.h"
#include "planning/deep_sky/year_visibility_sheet_state.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

QPainterPath pathThrough(const std::vector<std::pair<double, double>>& points, bool closed) {
  QPainterPath path;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const QPointF point(points[i].first, points[i].second);
    if (i == 0) {
      path.moveTo(point);
    } else {
      path.lineTo(point);
    }
  }
  if (closed) path.closeSubpath();
  return path;
}

}  // namespace

HoursPerNightChart::HoursPerNightChart(bool compact, QWidget* parent) : QWidget(parent), compact_(compact) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  platform::ui::Theme::repaintOnChange(this);
  if (!compact_) {
    new NightPickArea(this, [this] { return layout(); }, [this](int night) {
      if (onSelectNight_) onSelectNight_(night);
    });
  }
}

void HoursPerNightChart::setVisibility(YearVisibilityPtr visibility) {
  visibility_ = std::move(visibility);
  update();
}

void HoursPerNightChart::setSelectedNight(std::optional<int> night) {
  if (selectedNight_ == night) return;
  selectedNight_ = night;
  update();
}

NightAxisLayout HoursPerNightChart::layout() const {
  return {.left = compact_ ? 0.0 : hourGutterWidth(this),
          .right = static_cast<double>(width()),
          .nightCount = visibility_ ? static_cast<int>(visibility_->nights.size()) : 0};
}

int HoursPerNightChart::heightForWidth(int) const {
  return static_cast<int>(std::ceil(labelLineHeight(this) * 1.5 + plotHeight() + 6));
}

QSize HoursPerNightChart::sizeHint() const { return {360, heightForWidth(360)}; }

void HoursPerNightChart::paintEvent(QPaintEvent*) {
  if (!visibility_) return;
  const NightTargetYear& visibility = *visibility_;
  const NightAxisLayout axis = layout();
  const double h = plotHeight();
  const common::ThemePalette& palette = common::currentPalette();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);

  QColor plot = common::toQColor(palette.dimText);
  plot.setAlphaF(0.08f);
  painter.fillRect(QRectF(axis.left, 0, axis.right - axis.left, h), plot);
  int largest = 0;
  for (const auto& night : visibility.nights) largest = std::max(largest, usableMinutesOf(night));
  const int scaleHours = std::max(2, static_cast<int>(std::ceil(largest / 60.0)));
  const double scale = h / scaleHours;
  const NightValue usable = [](const NightTargetDay& night) { return usableMinutesOf(night) / 60.0; };
  const NightValue moonless = [](const NightTargetDay& night) { return night.moonlessMinutes / 60.0; };
  const HeatMapColours colours{.usableColour = HeatMapColours{}.usableColour, .moonlitColour = palette.moon.value};
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(colours.moonlitColour));
  painter.drawPath(pathThrough(hoursAreaPoints(axis, h, visibility, usable, scale), true));
  painter.setBrush(QColor::fromRgba(colours.usableColour));
  painter.drawPath(pathThrough(hoursAreaPoints(axis, h, visibility, moonless, scale), true));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor::fromRgba(colours.usableColour), 1));
  painter.drawPath(pathThrough(hoursLinePoints(axis, h, visibility, moonless, scale), false));

  const QFont font = heatMapLabelFont(this);
  const QFontMetricsF metrics(font);
  if (!compact_) {
    const std::string unit = common::durationUnitLabels(common::formatContextOf(this).localeName).hour;
    painter.setFont(font);
    painter.setPen(common::toQColor(palette.dimText));
    painter.drawText(QPointF(axis.left + 3, metrics.ascent() + 1),
                     QString::number(scaleHours) + QString::fromStdString(unit));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(common::toQColor(palette.dimText));
  for (int night : visibility.newMoonNights) painter.drawEllipse(QPointF(nightCentreX(axis, night), h + 3), 1.8, 1.8);
  painter.setBrush(Qt::NoBrush);
  drawMonthAxis(painter, axis, monthAxisLabels(this, std::max(1.0, axis.right - axis.left) / 12), font, h + 6,
                visibility.year);
  nightCursorsPainter(axis, h, planningNightIndex(visibility), todayNightIndex(visibility), selectedNight_)
      .paint(painter, size());
}

}  // namespace orvane::planning
