/*
 * Wraps the chart painter in a widget that pulls its inputs from a callback and keeps the latest
 * set. Painting and tap handling both read that set, so a tap resolves against the points last
 * configured.
 */
#include "weather/space_weather/ui/kp_forecast_chart.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "weather/space_weather/core/kp_chart_selection.h"

namespace orvane::weather {

KpForecastChart::KpForecastChart(std::function<KpForecastChartPainter()> configure, std::function<void(const KpPoint&)> onTap,
                       QWidget* parent)
    : QWidget(parent), configure_(std::move(configure)), onTap_(std::move(onTap)), painter_(configure_()) {
  setObjectName("kpForecastChart");
  setFixedHeight(150);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void KpForecastChart::reconfigure() {
  KpForecastChartPainter next = configure_();
  // Must be compared before the move below replaces the old inputs. The new ones are kept even
  // without a repaint, so the next paint for another reason uses them.
  const bool repaint = kpChartNeedsRepaint(next, painter_);
  painter_ = std::move(next);
  if (repaint) update();
}

void KpForecastChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter_.paint(painter, QSizeF(size()), this);
}

void KpForecastChart::mouseReleaseEvent(QMouseEvent* event) {
  const std::optional<std::size_t> index = kpBarIndexAt(event->position().x(), width(), painter_.points.size());
  if (index && onTap_) onTap_(painter_.points[*index]);
}

void selectKpPointTime(const KpPoint& point) {
  // Without a home screen state there is no planning time to set, so the tap is ignored.
  if (!common::isHomeScreenStateCreated()) return;
  common::setPlanningTime(point.time.toLocal(), true);
}

}  // namespace orvane::weather
