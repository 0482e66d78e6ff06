/*
 * Holds the year's visibility and the selected night, and hands them with the axis geometry to a
 * painter on each repaint. layout() is the one source of that geometry for both drawing and
 * picking, so a picked position matches the night drawn there. Until a visibility is set nothing
 * is painted and the axis has zero nights.
 */
#include "planning/deep_sky/ui/hours_per_night_chart.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "common/format/view_format_context.h"
#include "common/l10n/locale_helpers.h"
#include "planning/deep_sky/ui/annual_visibility_chart_painter.h"
#include "planning/deep_sky/ui/heat_map_labels.h"
#include "planning/deep_sky/ui/night_pick_area.h"
#include "planning/deep_sky/year_visibility_sheet_state.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

HoursPerNightChart::HoursPerNightChart(bool compact, QWidget* parent) : QWidget(parent), compact_(compact) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  platform::ui::Theme::repaintOnChange(this);
  if (!compact_) {
    // The layout is passed as a callable, so a pick uses the current width and gutter. The
    // callback is tested at pick time, which lets setOnSelectNight() come after construction.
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

// This hides QWidget::layout(): inside the class, layout() means the night axis and not a Qt
// layout.
NightAxisLayout HoursPerNightChart::layout() const {
  return {.left = compact_ ? 0.0 : hourGutterWidth(this),
          .right = static_cast<double>(width()),
          .nightCount = visibility_ ? static_cast<int>(visibility_->nights.size()) : 0};
}

int HoursPerNightChart::heightForWidth(int) const {
  // The width plays no part. With a label line of 10 the compact chart needs 15 + 34 + 7 = 56 and
  // the full one 86.
  return static_cast<int>(std::ceil(labelLineHeight(this) * 1.5 + plotHeight() + 7));
}

QSize HoursPerNightChart::sizeHint() const { return {360, heightForWidth(360)}; }

void HoursPerNightChart::paintEvent(QPaintEvent*) {
  if (!visibility_) return;
  const NightAxisLayout axis = layout();
  QPainter painter(this);
  AnnualVisibilityChartPainter{
      .year = *visibility_,
      .axis = axis,
      .chartHeight = plotHeight(),
      .monthLabels = monthAxisLabels(this, std::max(1.0, axis.right - axis.left) / 12),
      .planningNight = planningNightIndex(*visibility_),
      .tonight = todayNightIndex(*visibility_),
      .selectedNight = selectedNight_,
      .labelFont = heatMapLabelFont(this),
      .showHourLabel = !compact_,
      .hourSuffix = QString::fromStdString(common::durationUnitLabels(common::formatContextOf(this).localeName).hour)}
      .paint(painter, size());
}

}  // namespace orvane::planning
