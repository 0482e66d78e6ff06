/*
 * Shows the night as a title, a header lane for the sky and one lane per body, over a shared
 * background. The constructor builds it all from the values it is given; painting only adds the
 * background. Positions are fractions of the night window and the lanes share one label width, so
 * that spans, marks and twilight limits line up. plotRect measures the finished lanes to tell
 * paintEvent where the background goes.
 */
#include "planning/planets/ui/night_visibility_chart_view.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "base/date_time.h"
#include "common/format/body_names.h"
#include "common/format/view_format_context.h"
#include "common/sky/sky_gradient.h"
#include "common/widgets/controls/themed_text.h"
#include "l10n/generated/cards_messages.h"
#include "planning/deep_sky/ui/night_timeline_chart.h"
#include "planning/planets/ui/night_sky_body_colour.h"
#include "planning/planets/ui/planet_texts.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;
using platform::ui::withAlpha;

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

NightVisibilityChartView::NightVisibilityChartView(NightVisibilityChart chart, double latitude, double longitude,
                                                   std::int64_t planningTimeMs, double moonIlluminatedFraction,
                                                   const common::AppLocalizations& messages, QWidget* parent)
    : QWidget(parent), chart_(std::move(chart)) {
  setObjectName("nightVisibilityChart");
  const l10n::cards::Messages texts(messages);
  const Theme& theme = Theme::of(this);
  const platform::ui::ThemeColors& colours = theme.colors();
  const std::int64_t start = chart_.windowStartMs;
  const std::int64_t end = chart_.windowEndMs;
  const common::FormatContext format = common::formatContextOf(parent ? parent : this);

  // The first label belongs to the header lane, so the label of chart row i is at i + 1.
  std::vector<QString> labels;
  labels.push_back(text(texts.textNight()));
  for (const BodyVisibilityRow& row : chart_.rows) {
    QString label = text(common::localizedBodyName(format, row.body.name));
    if (row.body.body == astro::Body::Moon) {
      label += " " + text(texts.planetFeaturePhase(std::to_string(std::lround(moonIlluminatedFraction * 100))));
    }
    labels.push_back(label);
  }
  const QFont labelFont = theme.font(0.85, 600);
  const QFontMetricsF metrics(labelFont);
  // The widest label is needed before any row is made, because each row is given the common label
  // width when it is constructed. A widest text of 60 gives 60 + 14 + 8 = 82.
  double widest = 0;
  for (const QString& label : labels) widest = std::max(widest, metrics.horizontalAdvance(label));
  labelWidth_ = widest + 14 + 8;
  const double stripHeight = 1.75 * theme.textSize(0.85);
  const double rowHeight = 5 + stripHeight;
  const double captionSize = theme.textSize(0.72);
  const std::optional<double> now = nightFraction(chart_, planningTimeMs);
  const auto clock = [&](std::int64_t ms) { return planetClockText(this, texts, ms); };
  // Turns a fraction of the window back into an instant: in a 24-hour window 0.25 is six hours
  // after the start.
  const auto instantAt = [&](double fraction) {
    return start + std::llround(static_cast<double>(end - start) * fraction);
  };

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* title = new common::ThemedText(text(texts.planetsVisibilityTitle()), {.weight = 700}, this);
  title->setObjectName("nightVisibilityTitle");
  column->addWidget(title);
  column->addSpacing(8);
  // Rows are kept in display order, as plotRect relies on the first and the last. The layout's
  // widget is their parent and deletes them, so the stored pointers own nothing.
  const auto addRow = [&](const QColor& swatch, const QString& label, QWidget* lane) {
    auto* row = new TimelineLaneRow(labelWidth_, rowHeight, swatch, label, labelFont, lane, this, LaneSwatch::circle);
    rows_.push_back(row);
    column->addWidget(row);
  };

  NightChartHeaderPainter night{.windowStartMs = start,
                                .windowEndMs = end,
                                .latitude = latitude,
                                .longitude = longitude,
                                .nowFraction = now,
                                .textColour = withAlpha(colours.text, 0.85),
                                .captionSize = captionSize};
  background_.markColour = colours.text;
  // The background limit and the clock label use the same fraction. When the night has no such
  // instant, or it has no place in the window, both are left out; dawn below works alike.
  if (chart_.astroDuskMs) {
    background_.duskFraction = nightFraction(chart_, *chart_.astroDuskMs);
    if (background_.duskFraction)
      night.dusk = NightChartClockLabel{clock(*chart_.astroDuskMs), *background_.duskFraction};
  }
  if (chart_.astroDawnMs) {
    background_.dawnFraction = nightFraction(chart_, *chart_.astroDawnMs);
    if (background_.dawnFraction)
      night.dawn = NightChartClockLabel{clock(*chart_.astroDawnMs), *background_.dawnFraction};
  }
  // The end of the window is passed before the start. Both have the same type, so the compiler
  // would not notice a swap.
  const auto gradient =
      common::daylightGradient(base::DateTime::fromMillisecondsSinceEpoch(end, true),
                               base::DateTime::fromMillisecondsSinceEpoch(start, true), latitude, longitude);
  // Takes the middle entry of the gradient as the header's swatch, index 2 of five colours, for
  // example; without a gradient the dim text colour stands in.
  const QColor nightSwatch =
      gradient ? QColor::fromRgba(gradient->colors[gradient->colors.size() / 2]) : colours.dimText;
  // The painter is handed over here, so its dusk and dawn labels have to be filled in before this
  // line.
  addRow(nightSwatch, labels[0], new TimelineLaneBox(rowHeight, stripHeight, night));

  for (std::size_t i = 0; i < chart_.rows.size(); ++i) {
    const BodyVisibilityRow& row = chart_.rows[i];
    const QColor colour = nightSkyBodyColour(row.body);
    SpanLanePainter lane{
        .barColour = colour, .nowFraction = now, .labelColour = withAlpha(colours.text, 0.85), .fontSize = captionSize};
    // The Moon's short segments are drawn as one span while they touch and
    // their shade stays within 0.02, so that the bar reads as one band.
    std::optional<double> runOpacity;
    for (std::size_t k = 0; k < row.intervals.size(); ++k) {
      // A row without opacities, or with fewer of them than intervals, draws the remaining spans
      // fully opaque.
      const double opacity =
          row.segmentOpacities && k < row.segmentOpacities->size() ? (*row.segmentOpacities)[k] : 1.0;
      // The shade is compared with the first segment of the run, not with the neighbour, so a slow
      // drift still starts a new span: after 0.50, a touching 0.51 is joined but 0.53 is not.
      // Touching means exactly equal fractions. A set runOpacity also implies that a span exists,
      // which back() needs.
      if (runOpacity && lane.spans.back().endFraction == row.intervals[k].first &&
          std::fabs(opacity - *runOpacity) <= 0.02) {
        lane.spans.back().endFraction = row.intervals[k].second;
        continue;
      }
      // Spans and their colours are added in pairs so that their indexes match; a joined segment
      // adds neither and takes the colour of its run.
      lane.spans.push_back({row.intervals[k].first, row.intervals[k].second});
      lane.spanColours.push_back(withAlpha(colour, opacity));
      runOpacity = opacity;
    }
    const RowLabelPlaces places = rowLabelPlaces(row);
    // rowLabelPlaces decides whether a mark is shown and where. Its clock text prefers the row's
    // own rise time and is worked back from the place only when there is none; the set mark
    // follows the same rule.
    if (places.rise)
      lane.startMark = SpanLaneMark{clock(row.riseTimeMs.value_or(instantAt(*places.rise))), *places.rise};
    if (places.set) lane.endMark = SpanLaneMark{clock(row.setTimeMs.value_or(instantAt(*places.set))), *places.set};
    addRow(colour, labels[i + 1], new TimelineLaneBox(rowHeight, stripHeight, std::move(lane)));
  }
}

// Covers the lanes without their labels, from the top of the first row to the bottom of the last.
// The lane sits inside its row, so its left edge has to be mapped to this widget, while the rows'
// geometry is already in its coordinates.
QRect NightVisibilityChartView::plotRect() const {
  if (rows_.empty()) return {};
  const QWidget* firstLane = rows_.front()->lane();
  const QPoint topLeft = firstLane->mapTo(this, QPoint(0, 0));
  const int bottom = rows_.back()->geometry().bottom();
  // QRect's bottom is the last pixel inside, hence the + 1: a top of 30 and a bottom of 129 make a
  // height of 100.
  return {topLeft.x(), rows_.front()->geometry().top(), firstLane->width(),
          bottom - rows_.front()->geometry().top() + 1};
}

void NightVisibilityChartView::paintEvent(QPaintEvent*) {
  const QRect plot = plotRect();
  if (plot.isEmpty()) return;
  // Drawn here, under the rows, so that every band lies over it.
  QPainter painter(this);
  // Moves the origin to the plot's corner, since the background is given only a size and not a
  // position.
  painter.translate(plot.topLeft());
  background_.paint(painter, QSizeF(plot.size()));
}

}  // namespace orvane::planning
