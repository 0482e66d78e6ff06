/*
 * Supplies what the year charts share along their edges: label font and measures, hour and month
 * texts, the month axis and the night cursors. Measuring starts from heatMapLabelFont(), so a
 * chart should draw with that same font or its gutter and month labels may not fit. Texts follow
 * the format context of the view passed in, while the axis and cursor colours come from the
 * current palette.
 */
#include "planning/deep_sky/ui/heat_map_labels.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/format/icu_date_text.h"
#include "common/format/view_format_context.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/sky/sky_appearance.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

QColor paletteColour(common::ArgbColor colour) { return common::toQColor(colour); }

}  // namespace

QFont heatMapLabelFont(const QWidget* view) { return platform::ui::Theme::of(view).font(0.6); }

double labelLineHeight(const QWidget* view) {
  return QFontMetricsF(heatMapLabelFont(view)).boundingRect(QStringLiteral("0")).height();
}

// Hour 22 has two digits on a 24-hour clock and also on a 12-hour one, where it is 10, so the
// gutter is measured on a wide label.
double hourGutterWidth(const QWidget* view) {
  const common::FormatContext context = common::formatContextOf(view);
  const QString label =
      QString::fromStdString(common::formatHourOfDay(context, base::DateTime::utc(2000, 1, 1, 22)));
  return QFontMetricsF(heatMapLabelFont(view)).horizontalAdvance(label) + 6;
}

QStringList nightHourLabels(const QWidget* view) {
  const common::FormatContext context = common::formatContextOf(view);
  QStringList labels;
  for (int k = 0; k < 24; ++k) {
    // A night is counted from noon: k = 0 gives 12, k = 11 gives 23, k = 12 wraps to 0 and k = 23
    // gives 11. The date passed along only carries the hour.
    const int hour = (12 + k) % 24;
    labels << QString::fromStdString(common::formatHourOfDay(context, base::DateTime::utc(2000, 1, 1, hour)));
  }
  return labels;
}

QStringList monthAxisLabels(const QWidget* view, double columnWidth) {
  const icu::Locale locale = common::icuLocale(common::formatContextOf(view).localeName);
  const QFontMetricsF metrics(heatMapLabelFont(view));
  // One pattern serves all twelve months, so a single label that is too wide rejects the whole
  // set. With a column of 30 each label may take 28.
  for (const char* pattern : {"MMM", "LLLLL", "M"}) {
    QStringList labels;
    bool fits = true;
    for (int month = 1; month <= 12; ++month) {
      const base::WallClock first{.year = 2000, .month = month, .day = 1};
      const QString label = QString::fromStdString(
          common::formatWallClock(locale, icu::UnicodeString::fromUTF8(pattern), first));
      fits = fits && metrics.horizontalAdvance(label) <= columnWidth - 2;
      labels << label;
    }
    if (fits) return labels;
  }
  // These numbers are returned unmeasured, so they may exceed a very narrow column, but callers
  // still get twelve labels.
  QStringList digits;
  for (int month = 1; month <= 12; ++month) digits << QString::number(month);
  return digits;
}

void drawMonthAxis(QPainter& painter, const NightAxisLayout& layout, const QStringList& monthLabels,
                   const QFont& labelFont, double y, int year) {
  const common::ThemePalette& palette = common::currentPalette();
  QColor tick = paletteColour(palette.dimText);
  tick.setAlphaF(0.5f);
  painter.setPen(QPen(tick, 1));
  const std::vector<int> starts = monthStartDays(year);
  const double chartWidth = std::max(layout.right - layout.left, 1.0);
  // Maps a day to x, with the count and the width held to at least 1 so that an empty layout
  // cannot divide by zero. With left 40, right 405 and 365 nights, day 31 lands at 71, and a day
  // past the end stops at 405.
  const auto xOfDay = [&](int day) {
    return layout.left + std::min(day, std::max(layout.nightCount, 1)) * chartWidth / std::max(layout.nightCount, 1);
  };
  painter.setFont(labelFont);
  const QFontMetricsF metrics(labelFont);
  for (int m = 0; m < 12; ++m) {
    const double x = xOfDay(starts[m]);
    // The pen is set again for each month because drawing the previous label left it in the full
    // text colour.
    painter.setPen(QPen(tick, 1));
    painter.drawLine(QPointF(x, y - 3), QPointF(x, y));
    // December has no following start, so it ends at the night count.
    const double next = xOfDay(m + 1 < 12 ? starts[m + 1] : layout.nightCount);
    // With fewer than twelve labels the remaining months keep their ticks and go without text.
    if (m >= monthLabels.size()) continue;
    const QString& label = monthLabels[m];
    const double width = metrics.horizontalAdvance(label);
    painter.setPen(paletteColour(palette.dimText));
    // drawText() takes the baseline, hence the added ascent to put the label's top at y. Between x
    // = 71 and 99 an 18-wide label starts at 76, leaving 5 on either side.
    painter.drawText(QPointF((x + next - width) / 2, y + metrics.ascent()), label);
  }
}

// The three nights share one type, so arguments passed in the wrong order still compile: planning,
// today, selected. The selected night becomes the first mark and the planning night the second.
NightColumnMarkersPainter nightCursorsPainter(const NightAxisLayout& layout, double chartHeight,
                                              std::optional<int> planningNight, std::optional<int> todayNight,
                                              std::optional<int> selectedNight) {
  const common::ThemePalette& palette = common::currentPalette();
  return {.layout = layout,
          .chartHeight = chartHeight,
          .firstMarked = selectedNight,
          .secondMarked = planningNight,
          .today = todayNight,
          .text = paletteColour(palette.text),
          .dimText = paletteColour(palette.dimText),
          .dateToday = paletteColour(palette.dateToday)};
}

std::optional<int> planningNightIndex(const NightTargetYear& visibility) {
  const base::DateTime time = common::isHomeScreenStateCreated()
                                  ? common::PlanningContext::instance().currentPlanningTime()
                                  : base::DateTime::now();
  return nightIndexAt(visibility, time.millisecondsSinceEpoch());
}

}  // namespace orvane::planning
