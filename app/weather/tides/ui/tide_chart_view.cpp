/*
 * Shows the tide at the planning time as rows of text above a chart, from either a station's data
 * or a model forecast, depending on the constructor used. build() runs at construction and on each
 * change of the planning clock or, without a span of its own, of the shared span: it throws away
 * the rows, makes them again and hands the chart new input. The chart widget itself is kept, so
 * setInput can compare old and new input and skip needless painting. Touching the chart sets the
 * planning time, which the view follows. shown_ records what the last build put on screen.
 */
#include "weather/tides/ui/tide_chart_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/format/date_formatters.h"
#include "common/format/ephemeris_formats.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "common/settings/display_settings.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/themed_controls.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/tides/ports.h"
#include "weather/tides/tide_chart_span.h"
#include "weather/tides/tide_height_format.h"

namespace orvane::weather {

using common::clearLayout;

namespace {

constexpr int kChartHeight = 120;

// PlanningContext is used only once this is true; before that the view shows the current time and
// touches do nothing.
bool planningClockExists() { return common::isHomeScreenStateCreated(); }

base::DateTime referenceTime() {
  if (!planningClockExists()) return base::DateTime::now();
  return common::PlanningContext::instance().currentPlanningTime();
}

QString heightText(double metres, int decimals) { return QString::fromStdString(formatTideHeight(metres, decimals)); }


}  // namespace

QString formatTimeUntil(const QObject* context, base::Duration wait) {
  const TimeUntilParts parts = splitTimeUntil(wait);
  if (parts.hours > 0) return common::viewMessage(context, "tide_in_hm", {{"h", parts.hours}, {"m", parts.minutes}});
  return common::viewMessage(context, "tide_in_minutes", {{"m", parts.minutes}});
}

TideChartCanvas::TideChartCanvas(Input input, QWidget* parent) : QWidget(parent), input_(std::move(input)) {
  setFixedHeight(kChartHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // shouldRepaint does not look at colours, so a theme change has to ask for its own repaint.
  platform::ui::Theme::repaintOnChange(this);
}

// Maps x to a time within the shown window and makes it the planning time. No time for that x, or
// no planning clock yet, means the touch is ignored.
void TideChartCanvas::touchAt(double x, bool feedback) {
  const std::optional<base::DateTime> time = chartTouchTime(input_.window, x, width());
  if (!time || !planningClockExists()) return;
  common::setPlanningTime(*time, feedback);
}

// Theme, clock format and unit are read afresh on each call, so only the data lives in input_.
HeightProfilePainter TideChartCanvas::painterFor(const Input& input) const {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const common::FormatContext format = common::formatContextOf(this);
  HeightProfilePainter painter;
  painter.fontBase = theme.baseFontSize();
  // A null series keeps the painter's empty default list, because painting dereferences samples
  // without a check.
  if (input.series) painter.samples = input.series;
  painter.events = input.extremes;
  painter.start = input.window.start;
  painter.end = input.window.end;
  painter.now = input.now;
  painter.cursor = input.referenceTime;
  painter.usUnits = common::settings::DisplaySettings::instance().unitSystem() == common::settings::UnitSystem::us;
  painter.accentColour = theme.colors().accent;
  painter.borderColour = theme.colors().border;
  painter.dimColour = theme.colors().dimText;
  painter.textColour = theme.colors().text;
  painter.latitude = input.latitude;
  painter.longitude = input.longitude;
  // format is captured by value because the returned painter outlives this call.
  painter.timeFormatter = [format](const base::DateTime& time) { return common::formatClockTime(format, time.toLocal()); };
  painter.datums = input.datumLines;
  return painter;
}

void TideChartCanvas::setInput(Input input) {
  // Compare before the move, while input_ still holds the old frame. The new input is stored even
  // when no repaint is needed, so a later paint for another reason shows it.
  lastInputRepainted_ = painterFor(input).shouldRepaint(painterFor(input_));
  input_ = std::move(input);
  if (lastInputRepainted_) update();
}

void TideChartCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painterFor(input_).paintHeightProfile(painter, size());
}

void TideChartCanvas::mousePressEvent(QMouseEvent* event) { touchAt(event->position().x(), true); }

void TideChartCanvas::mouseMoveEvent(QMouseEvent* event) {
  // buttons() gives the buttons held during the move, where button() would be empty; feedback is
  // left to the press so a drag does not repeat it.
  if (event->buttons() & Qt::LeftButton) touchAt(event->position().x(), false);
}

TideChartView::TideChartView(TideDataSet data, std::optional<TideRegime> regime, TideStation station,
                             std::optional<base::Duration> span, QWidget* parent)
    : QWidget(parent), station_(std::move(data)), stationPlace_(std::move(station)), regime_(regime), span_(span) {
  startFollowing();
}

TideChartView::TideChartView(MarineModelForecast data, std::optional<TideRegime> regime,
                             std::optional<base::Duration> span, QWidget* parent)
    : QWidget(parent), model_(std::move(data)), regime_(regime), span_(span) {
  startFollowing();
}

// Both constructors end here. The layout has to exist before build(), which fetches it through
// layout() and casts it to QVBoxLayout.
void TideChartView::startFollowing() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  if (planningClockExists()) {
    listeners_.push_back(common::PlanningContext::instance().clock().addListener([this] { build(); }));
  }
  // With a span of its own the view has no use for changes to the shared one.
  if (!span_) listeners_.push_back(tideChartSpan().addListener([this] { build(); }));
  build();
}

TideChartView::~TideChartView() = default;

base::Duration TideChartView::span() const { return span_.value_or(tideChartSpan().value()); }

void TideChartView::ringBell() {
  if (!bellTime_) return;
  if (const auto& add = tideCardsRemindersPort.get().addExtremeReminder) add(this, *bellTime_);
}

void TideChartView::addHeader(QVBoxLayout* column, const TideHeightReadout& readout) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QColor accent = theme.colors().accent;
  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  shown_.value = readout.shownValue ? heightText(*readout.shownValue, 2) : QStringLiteral("—");
  shown_.rising = readout.rising;
  row->addWidget(common::themedLabel(shown_.value, this, 1.9, 700, {}, false));
  row->addWidget(common::iconLabel(readout.rising ? "arrow_upward" : "arrow_downward", 20, accent, this));
  // A fresh observation replaces the rising or falling text, while the arrow beside it still gives
  // the direction.
  shown_.status = common::viewMessage(
      this, readout.observedFresh ? "noaa_tide_observed" : (readout.rising ? "tide_rising" : "tide_falling"));
  row->addWidget(common::themedLabel(shown_.status, this, 0.95, 500, theme.colors().dimText, false));
  row->addStretch(1);
  // shown_ outlives a build, so a chip from the last one must be cleared before the test.
  shown_.regimeChip.reset();
  if (regime_ == TideRegime::spring || regime_ == TideRegime::neap) {
    const bool spring = regime_ == TideRegime::spring;
    shown_.regimeChip = common::viewMessage(this, spring ? "tide_spring" : "tide_neap");
    auto* chip = new QWidget(this);
    chip->setObjectName("tideRegimeChip");
    // The id selector keeps the border off the labels inside the chip.
    chip->setStyleSheet(QStringLiteral("#tideRegimeChip{border:1px solid %1;border-radius:11px;}")
                            .arg(theme.colors().border.name(QColor::HexArgb)));
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(8, 2, 8, 2);
    chipRow->setSpacing(4);
    chipRow->addWidget(common::iconLabel(spring ? "brightness_1" : "brightness_3", 12, accent, chip));
    chipRow->addWidget(common::themedLabel(*shown_.regimeChip, chip, 0.8, 600, {}, false));
    row->addWidget(chip);
  }
  column->addLayout(row);
}

// Clears the old line and bell first, so returning early for a missing extreme leaves no reminder
// time behind for ringBell().
void TideChartView::addNextLine(QVBoxLayout* column, const std::optional<TideExtreme>& next, const base::DateTime& t) {
  shown_.nextLine.reset();
  shown_.bell = false;
  bellTime_.reset();
  if (!next) return;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QColor accent = theme.colors().accent;
  shown_.nextLine = common::viewMessage(this, next->isHigh ? "tide_next_high" : "tide_next_low") + " · " +
                    formatTimeUntil(this, next->time.difference(t)) + " · " + heightText(next->height, 2);
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  row->addWidget(common::themedLabel(*shown_.nextLine, this, 1.0, 500, accent, false));
  // Only a coming low water gets the bell; for a high water bellTime_ stays empty.
  if (!next->isHigh) {
    shown_.bell = true;
    bellTime_ = next->time;
    auto* bell = new QToolButton(this);
    bell->setObjectName("tideRemindButton");
    bell->setAutoRaise(true);
    bell->setFont(platform::ui::materialIconFont(18));
    bell->setText(platform::ui::materialIcon("notifications_none"));
    bell->setToolTip(common::viewMessage(this, "tide_remind"));
    connect(bell, &QToolButton::clicked, this, [this] { ringBell(); });
    row->addWidget(bell);
  }
  row->addStretch(1);
  column->addLayout(row);
}

void TideChartView::buildStationBody(QVBoxLayout* column, const base::DateTime& t, const base::DateTime& now) {
  const TideDataSet& data = *station_;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QColor dim = theme.colors().dimText;
  const TideHeightReadout readout = stationHeightReadout(data, t, now);
  addHeader(column, readout);

  shown_.beyondLine.reset();
  if (!readout.covered) {
    shown_.beyondLine = common::viewMessage(this, "noaa_tide_beyond_window");
    column->addWidget(common::themedLabel(*shown_.beyondLine, this, 0.9, 400, dim));
  }
  // When t is not covered no next extreme is given, even if the list has one, but the call still
  // clears the old bell.
  addNextLine(column, readout.covered ? nextExtremeAfter(data.extremes, t) : std::nullopt, t);

  shown_.rangeLine.reset();
  if (data.datums && data.datums->greatDiurnalRange) {
    QString line = common::viewMessage(this, "noaa_range") + " " + heightText(*data.datums->greatDiurnalRange, 2);
    if (data.datums->mslAboveMllw) line += " · MSL " + heightText(*data.datums->mslAboveMllw, 2);
    shown_.rangeLine = line;
    column->addWidget(common::themedLabel(line, this, 0.85, 400, dim));
  }

  // Leaving before placeChart keeps shown_.chart null, which makes build() hide the old chart.
  if (!readout.covered) return;
  const TideChartWindow window = clampWindowToSeries(shownWindow(t, span()), data.series);
  placeChart(column, data.series, data.extremes,
             {.window = window,
              .referenceTime = t,
              .now = now,
              .latitude = stationPlace_.latitude,
              .longitude = stationPlace_.longitude,
              .datumLines = chartDatumLines(data.datums)});
}

void TideChartView::placeChart(QVBoxLayout* column, const std::vector<TidePoint>& series,
                               const std::vector<TideExtreme>& extremes, TideChartCanvas::Input input) {
  const TideChartWindow& window = input.window;
  // Samples are cut out again only when the window changes. Reusing the same pointer lets
  // shouldRepaint see an unchanged list. The window is the only key, so the series must stay the
  // same for the view's life.
  if (!windowSamples_ || samplesWindow_ != window) {
    std::vector<TidePoint> shownSeries;
    for (const TidePoint& point : series) {
      if (isInShownWindow(window, point.time)) shownSeries.push_back(point);
    }
    // One point makes no line: with hourly samples and a 30-minute window the filter keeps one at
    // most, so the whole series is used instead.
    if (shownSeries.size() <= 1) shownSeries = series;
    windowSamples_ = std::make_shared<const std::vector<TidePoint>>(std::move(shownSeries));
    samplesWindow_ = window;
  }
  input.series = windowSamples_;
  // window refers into input, so input may be moved away only after this loop.
  for (const TideExtreme& extreme : extremes) {
    if (isInShownWindow(window, extreme.time)) input.extremes.push_back(extreme);
  }
  if (canvas_) {
    canvas_->setInput(std::move(input));
  } else {
    canvas_ = new TideChartCanvas(std::move(input), this);
  }
  canvas_->show();
  shown_.chart = canvas_;
  column->addWidget(canvas_);
}

void TideChartView::build() {
  auto* column = static_cast<QVBoxLayout*>(layout());
  // The chart is kept across rebuilds so that its painter decides whether the
  // new frame needs painting.
  if (canvas_) column->removeWidget(canvas_);
  clearLayout(column);
  shown_.chart = nullptr;
  const base::DateTime now = base::DateTime::now();
  const base::DateTime t = referenceTime();
  if (station_) buildStationBody(column, t, now);
  if (model_) buildModelBody(column, t, now);
  // An unplaced canvas is still a child of this view and would stay visible at its old position.
  if (canvas_ && !shown_.chart) canvas_->hide();
}

void TideChartView::addWavesLine(QVBoxLayout* column, const base::DateTime& t) {
  const MarineModelForecast& data = *model_;
  shown_.wavesLine.reset();
  shown_.swellArrowDegrees.reset();
  const std::optional<double> waves = coveredValueAt(data.seaLevel, data.waveHeight, t);
  const std::optional<double> swell = coveredValueAt(data.seaLevel, data.swellWaveHeight, t);
  if (!waves && !swell) return;
  const std::optional<double> period = coveredValueAt(data.seaLevel, data.swellWavePeriod, t);
  // Takes the nearest sample instead of averaging bearings: the mean of 350° and 10° would be
  // 180°, the opposite way.
  const std::optional<double> direction =
      seriesCoversTime(data.seaLevel, t) ? nearestSampleValue(data.swellWaveDirection, t) : std::nullopt;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  row->addWidget(common::iconLabel("waves", 16, theme.colors().dimText, this));
  QString text = waves ? common::viewMessage(this, "text_waves") + " " + heightText(*waves, 1) : QString();
  row->addWidget(common::themedLabel(text, this, 0.9, 400, theme.colors().dimText, false));
  QString swellText;
  if (swell && direction) {
    // The arrow points where the swell travels, away from where it comes from.
    shown_.swellArrowDegrees = std::fmod(*direction + 180.0, 360.0);
    auto* arrow = new QLabel(this);
    const int side = 16;
    QPixmap picture(side * 2, side * 2);
    // 32 × 32 real pixels at ratio 2 show as 16 × 16, and the painter below works in those 16
    // units.
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::transparent);
    {
      // The inner block ends the painter before the picture is handed to the label.
      QPainter painter(&picture);
      painter.setRenderHint(QPainter::Antialiasing);
      // Moving the origin to the centre first makes the icon turn about its middle. Positive
      // angles turn clockwise, as on a compass: swell from 270° gives an arrow at 90°, pointing
      // right.
      painter.translate(side / 2.0, side / 2.0);
      painter.rotate(*shown_.swellArrowDegrees);
      platform::ui::paintMaterialIcon(painter, QRectF(-side / 2.0, -side / 2.0, side, side), "navigation",
                                      theme.colors().accent, side);
    }
    arrow->setPixmap(picture);
    row->addWidget(arrow);
    const std::function<std::string(const std::string&)> lookup = [this](const std::string& key) {
      return common::viewMessage(this, key).toStdString();
    };
    // The text names the direction the swell comes from, so it is the opposite of the arrow.
    swellText = common::viewMessage(this, "text_swell") + " " +
                QString::fromStdString(common::compassPointName(lookup, *direction)) + " " + heightText(*swell, 1);
    // lround takes halves away from zero, so a period of 7.5 reads 8s.
    if (period) swellText += " · " + QString::number(std::lround(*period)) + "s";
    row->addWidget(common::themedLabel(swellText, this, 0.9, 400, theme.colors().dimText, false));
  }
  row->addStretch(1);
  shown_.wavesLine = swellText.isEmpty() ? text : (text.isEmpty() ? swellText : text + "  " + swellText);
  column->addLayout(row);
}

// Same steps as for a station, but without datum or range lines, and with the waves line before
// the chart.
void TideChartView::buildModelBody(QVBoxLayout* column, const base::DateTime& t, const base::DateTime& now) {
  const MarineModelForecast& data = *model_;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const TideHeightReadout readout = modelHeightReadout(data.seaLevel, t);
  addHeader(column, readout);
  shown_.beyondLine.reset();
  if (!readout.covered) {
    shown_.beyondLine = common::viewMessage(this, "tide_beyond_forecast");
    column->addWidget(common::themedLabel(*shown_.beyondLine, this, 0.9, 400, theme.colors().dimText));
  }
  addNextLine(column, readout.covered ? nextExtremeAfter(data.extremes, t) : std::nullopt, t);
  // Runs even past the sea-level forecast, because it does its own coverage check and has to clear
  // the old waves text.
  addWavesLine(column, t);

  if (!readout.covered) return;
  // The model card shows this view only with at least 2 sea-level samples.
  const TideChartWindow window = clampWindowToSeries(shownWindow(t, span()), data.seaLevel);
  placeChart(column, data.seaLevel, data.extremes,
             {.window = window, .referenceTime = t, .now = now, .latitude = data.latitude, .longitude = data.longitude});
}

}  // namespace orvane::weather
