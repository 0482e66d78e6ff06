/*
 * Turns a chart configuration into a header row above a plot. The constructor divides the series
 * once; rebuildPlot() then cuts the samples to the window, gathers the painter inputs and asks for
 * a repaint, at first directly and later from the window's and the planning clock's listeners. The
 * plot keeps no inputs of its own: painting and mouse handling both read the chart's painter_, so
 * a position on the plot is turned into a time over the span last handed to it. With fewer than 2
 * samples none of this is set up and rebuildPlot() must not run, as plot_ stays null.
 */
#include "weather/space_weather/ui/time_series_chart.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "platform/ui/theme.h"
#include "weather/space_weather/core/time_series_chart_geometry.h"
#include "weather/space_weather/ui/chart_header_row.h"

namespace orvane::weather {
namespace {

QString fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

QString run(const QString& text, const QColor& colour, double fontSize) {
  // The three-argument arg() substitutes in one pass, so a "%1" inside the text stays as it is.
  // HexArgb writes the alpha too, which the fainter readout colour needs, and escaping keeps a "<"
  // in a label or unit from being read as markup.
  return QStringLiteral("<span style=\"color:%1; font-weight:700; font-size:%2px;\">%3</span>")
      .arg(colour.name(QColor::HexArgb), QString::number(fontSize), text.toHtmlEscaped());
}

}  // namespace

QString timeSeriesHeaderValue(const TimeSeriesChartConfig& config, double baseFontSize) {
  if (config.samples.size() < 2) return {};
  // Zero or a negative divisor counts as 1. With a divisor of 1000 and 1 decimal, a last value of
  // 2500 reads "2.5" and then the unit.
  const double divisor = config.divisor > 0 ? config.divisor : 1;
  const QString main = fixed(config.samples.back().value / divisor, config.decimals) + config.unit;
  // Both labels and at least one readout value are needed, since back() below must not meet an
  // empty series.
  const bool pair = config.pairLabel && config.readoutLabel && config.readoutSeries && !config.readoutSeries->empty();
  if (!pair) return run(main, config.colour, baseFontSize);
  const double readout = config.readoutSeries->back().value / divisor;
  const QColor readoutColour = platform::ui::withAlpha(config.headerReadoutColour.value_or(config.colour), 0.86);
  // Rich text collapses ordinary spaces, so the two values are kept apart by non-breaking ones.
  return run(*config.pairLabel + QStringLiteral(": ") + main, config.colour, baseFontSize) +
         run(QStringLiteral("\u00A0\u00A0") + *config.readoutLabel + QStringLiteral(": ") +
                 fixed(readout, config.headerReadoutDecimals.value_or(config.decimals)) +
                 config.headerReadoutUnit.value_or(config.unit),
             readoutColour, baseFontSize);
}

// The plot: paints the chart's current inputs and turns taps and drags into
// planning times.
class TimeSeriesChart::Plot : public QWidget {
 public:
  explicit Plot(TimeSeriesChart* chart) : QWidget(chart), chart_(chart) {
    setObjectName("timeSeriesPlot");
    setFixedHeight(static_cast<int>(std::round(kChartPlotHeight)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintTimeSeriesChart(chart_->painter_, painter, QSizeF(size()), this);
  }
  void mousePressEvent(QMouseEvent* event) override {
    // Each press starts as a tap until a move arrives. Accepting it keeps it from passing on to
    // the parent widget.
    dragged_ = false;
    event->accept();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    // Without mouse tracking, moves come only while a button is held. Each sets the time without
    // feedback, so the release after a drag has nothing left to set.
    dragged_ = true;
    setTimeAt(event->position().x(), false);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!dragged_) setTimeAt(event->position().x(), true);
  }

 private:
  void setTimeAt(double x, bool withFeedback) {
    const TimeSeriesChartPainter& inputs = chart_->painter_;
    // The x is measured over the whole widget width. When it gives no time, the planning time is
    // left alone.
    if (const auto time = chartTimeAtX(x, width(), inputs.start, inputs.end)) {
      common::setPlanningTime(*time, withFeedback);
    }
  }

  TimeSeriesChart* chart_;
  bool dragged_ = false;
};

TimeSeriesChart::TimeSeriesChart(TimeSeriesChartConfig config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (config_.samples.size() < 2) {
    // The chart has taken this widget over and builds no header row to hold it, so it must delete
    // it here.
    delete config_.headerLeading;
    config_.headerLeading = nullptr;
    setFixedHeight(0);
    hide();
    return;
  }
  // The divided series are shared pointers made once. Later rebuilds pass on the same dashed and
  // readout pointers, which needsRepaint() compares by address.
  divided_ = std::make_shared<const std::vector<TimedValue>>(dividedSeries(config_.samples, config_.divisor));
  if (config_.dashedSeries) {
    dividedDashed_ = std::make_shared<const std::vector<TimedValue>>(dividedSeries(*config_.dashedSeries, config_.divisor));
  }
  if (config_.readoutSeries) {
    // The readout is divided whatever the divisor's sign; 0 would make it infinite.
    const double divisor = config_.divisor != 0 ? config_.divisor : 1;
    std::vector<TimedValue> readout;
    for (const TimedValue& s : *config_.readoutSeries) readout.push_back({s.time, s.value / divisor});
    dividedReadout_ = std::make_shared<const std::vector<TimedValue>>(std::move(readout));
  }
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  column->addWidget(new ChartHeaderRow(config_.title, chartRichValue(timeSeriesHeaderValue(config_, theme.textSize())),
                                       config_.colour, config_.headerLeading, this));
  config_.headerLeading = nullptr;
  column->addSpacing(4);
  plot_ = new Plot(this);
  column->addWidget(plot_);
  // The first rebuild needs plot_ and the divided series, and so do the listener callbacks, which
  // is why the listeners are added last.
  rebuildPlot();
  if (config_.window) windowListener_ = config_.window->addListener([this] { rebuildPlot(); });
  clockListener_ = common::PlanningContext::instance().clock().addListener([this] { rebuildPlot(); });
}

void TimeSeriesChart::rebuildPlot() {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const base::DateTime now = base::DateTime::now().toUtc();
  // Without a window notifier the chart shows one day.
  const base::Duration window = config_.window ? config_.window->value() : base::Duration::days(1);
  const ChartTimeWindow span = chartTimeWindow(*divided_, now, window);
  const common::PlanningClock& clock = common::PlanningContext::instance().clock();
  TimeSeriesChartPainter next;
  next.fontSize = theme.textSize();
  next.samples = std::make_shared<const std::vector<TimedValue>>(span.shown);
  next.start = span.start;
  next.end = span.end;
  next.now = now;
  // Set only while the clock is pinned. Otherwise the painter puts the cursor at now and leaves
  // out the separate now line.
  next.planningTime = clock.isPinned() ? clock.pinnedTime() : std::nullopt;
  next.decimals = config_.decimals;
  next.seriesColour = config_.colour;
  next.gridColour = theme.colors().border;
  next.labelColour = theme.colors().dimText;
  next.cursorColour = theme.colors().text;
  next.includeZero = config_.includeZero;
  const bool clockLabels = span.clockLabels;
  // Called while painting, so the format is looked up afresh each time. The flag is copied because
  // span ends with this method.
  next.timeLabel = [this, clockLabels](const base::DateTime& local) {
    const common::FormatContext context = common::formatContextOf(this);
    return QString::fromStdString(clockLabels ? common::formatClockTime(context, local)
                                              : common::formatMonthDay(context, local));
  };
  next.dashedSeries = dividedDashed_;
  next.dashedColour = config_.dashedColour.value_or(config_.colour);
  next.readoutSeries = dividedReadout_;
  next.readoutDecimals = config_.readoutDecimals.value_or(config_.decimals);
  next.readoutUnit = config_.readoutUnit.value_or(config_.unit);
  next.showPair = config_.showPair;
  next.latitude = common::currentLatitude();
  next.longitude = common::currentLongitude();
  // The comparison must come before the move, which overwrites the old inputs. They are replaced
  // even when no repaint is due, so mouse positions use the newest span.
  const bool repaint = next.needsRepaint(painter_);
  painter_ = std::move(next);
  if (repaint) plot_->update();
}

}  // namespace orvane::weather
