/*
 * Builds the solar wind card's detail column: an optional notice, the active probe, charts for Bz,
 * speed and density, and, when expanded, temperature and field direction. buildSolarWindDetails
 * reads the card's state and the wind unit once and makes new widgets from them, so a change of
 * mode, unit or expansion shows after it is called again. The details button asks for such a
 * change through toggleSolarWindDetails. DirectionPlotSlot is different: it replaces its plot by
 * itself when the planning clock notifies.
 */
#include "weather/space_weather/ui/solar_wind_card_details.h"

#include <QPainter>
#include <QVBoxLayout>

#include "common/context/planning_context.h"
#include "common/format/value_formatters.h"
#include "common/l10n/view_message.h"
#include "common/settings/display_settings.h"
#include "common/widgets/cards/data_status.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/space_weather/core/mag_direction_geometry.h"
#include "weather/space_weather/solar_wind_window_state.h"
#include "weather/space_weather/ui/inline_label_value_row.h"
#include "weather/space_weather/ui/mag_direction_plot.h"
#include "weather/space_weather/ui/time_series_chart.h"

namespace orvane::weather {
namespace {

constexpr int kChartGap = 14;
constexpr int kRowGap = 8;

const QColor kBzColour = QColor(0x7C, 0xB3, 0x42);
const QColor kBtColour = QColor(0xFF, 0xA0, 0x00);
const QColor kSpeedColour = QColor(0x42, 0xA5, 0xF5);
const QColor kDensityColour = QColor(0xAB, 0x7D, 0xF6);
const QColor kTemperatureColour = QColor(0xFF, 0x70, 0x43);

// Takes the series by value, so the caller's list stays untouched and the sample times are kept.
// An empty series comes back empty.
std::vector<TimedValue> scaled(std::vector<TimedValue> series, double factor) {
  for (TimedValue& sample : series) sample.value *= factor;
  return series;
}

// The round details button: a chevron while closed, an arrow down while open.
class DetailsButton : public QWidget {
 public:
  // The expansion state is fixed for the button's life; the icon and tooltip change when a new
  // button is made for the new state.
  DetailsButton(bool expanded, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), expanded_(expanded), onTap_(std::move(onTap)) {
    setObjectName("solarWindDetailsButton");
    setFixedSize(30, 30);
    setCursor(Qt::PointingHandCursor);
    setToolTip(common::viewMessage(this, expanded ? "text_hide_details" : "text_details"));
    // paintEvent reads the theme's colours afresh, so a repaint is enough to follow a theme
    // change.
    platform::ui::Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(platform::ui::withAlpha(colors.surfaceAlt, 0.72));
    painter.setPen(QPen(colors.accentBorder, 1));
    // A 1 px pen is centred on the outline, so the circle is inset by half a pixel, from 0.5 to
    // 29.5 in the 30 px widget, to keep its edge from being cut. The 24 px icon below leaves 3 px
    // on each side, (30 - 24) / 2.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    platform::ui::paintMaterialIcon(painter, QRectF(3, 3, 24, 24), expanded_ ? "arrow_downward" : "chevron_left",
                                    colors.accent, 24);
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    if (onTap_) onTap_();
  }

 private:
  bool expanded_;
  std::function<void()> onTap_;
};

// The field direction plot, made again for each pinned planning time (the plot
// marks that time); the time-series charts follow the clock themselves and
// stay, so a drag on them is never cut short.
class DirectionPlotSlot : public QWidget {
 public:
  DirectionPlotSlot(MagDirectionPlotConfig config, QWidget* parent) : QWidget(parent), config_(std::move(config)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
    clockListener_ = common::PlanningContext::instance().clock().addListener([this] { rebuild(); });
  }

 private:
  void rebuild() {
    const common::PlanningClock& clock = common::PlanningContext::instance().clock();
    // Copied because the copy is moved into the plot below, and config_ must stay whole for the
    // next rebuild.
    MagDirectionPlotConfig config = config_;
    // An unpinned clock gives no planning time, whatever the stored config held.
    config.planningTime = clock.isPinned() ? clock.pinnedTime() : std::nullopt;
    // Deleting a widget also removes it from its parent and layout, so the slot holds one plot at
    // a time. On the first call plot_ is null and the delete does nothing.
    delete plot_;
    plot_ = new MagDirectionPlot(std::move(config), this);
    plot_->setObjectName("solarWindDirectionPlot");
    layout()->addWidget(plot_);
  }

  MagDirectionPlotConfig config_;
  MagDirectionPlot* plot_ = nullptr;
  platform::ListenerHandle clockListener_;
};

}  // namespace

SolarWindSpeedUnit solarWindSpeedUnit(common::WindSpeedUnit unit) {
  // Beaufort numbers are not proportional to speed, so no single factor could scale a series to
  // them; km/h is used instead.
  const common::WindSpeedUnit shown = unit == common::WindSpeedUnit::beaufort ? common::WindSpeedUnit::kmh : unit;
  // 1 km/s is 3600 km/h, so converting 3600 gives the factor for a series in km/s: 1000 for m/s,
  // which turns 400 km/s into 400 000 m/s.
  const double factor = common::convertWindSpeed(shown, 3600);
  switch (shown) {
    case common::WindSpeedUnit::ms: return {factor, QStringLiteral("m/s")};
    case common::WindSpeedUnit::mph: return {factor, QStringLiteral("mph")};
    case common::WindSpeedUnit::knots: return {factor, QStringLiteral("kn")};
    case common::WindSpeedUnit::kmh:
    // Cannot be reached, since `shown` has already been replaced by km/h, but it keeps the switch
    // complete.
    case common::WindSpeedUnit::beaufort: break;
  }
  return {factor, QStringLiteral("km/h")};
}

QWidget* buildSolarWindDetails(const SolarWindCardHandle& card, QWidget* parent) {
  const SolarWindCardState& state = *card;
  const SolarWindCardSeries& series = state.series;
  const bool observed = state.mode == SolarWindMode::observed;
  auto* details = new QWidget(parent);
  details->setObjectName("solarWindDetails");
  auto* column = new QVBoxLayout(details);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // One notifier is handed to the charts and the direction plot, so they share the same window
  // length.
  platform::ValueNotifier<base::Duration>* window = &solarWindWindow();

  if (state.notice) column->addWidget(new common::WarningWithFeedbackLink(QString::fromStdString(*state.notice), details));
  if (observed) {
    column->addWidget(new InlineLabelValueRow(common::viewMessage(parent, "sw_active_probe"), state.activeProbe, details));
    column->addSpacing(kRowGap);
  }

  // The negated copy of series.bt becomes the dashed series: a sample of 5.2 is passed as -5.2.
  // The chart also gets the original series for its readout, so the number shown keeps its sign,
  // and the dashed line and the header readout share kBtColour.
  std::vector<TimedValue> lowerEnvelope = scaled(series.bt, -1);
  auto* bz = new TimeSeriesChart(
      {.title = common::viewMessage(parent, "sw_bz_label"),
       .samples = series.bz,
       .colour = kBzColour,
       .window = window,
       .decimals = 1,
       .unit = QStringLiteral(" nT"),
       .divisor = 1,
       .includeZero = true,
       .dashedSeries = std::move(lowerEnvelope),
       .dashedColour = kBtColour,
       .readoutSeries = series.bt,
       .readoutDecimals = 1,
       .readoutUnit = QStringLiteral(" nT"),
       .showPair = true,
       .pairLabel = QStringLiteral("Bz"),
       .readoutLabel = QStringLiteral("Bt"),
       .headerReadoutDecimals = 1,
       .headerReadoutUnit = QStringLiteral(" nT"),
       .headerReadoutColour = kBtColour},
      details);
  bz->setObjectName("solarWindBzChart");
  column->addWidget(bz);

  const SolarWindSpeedUnit unit = solarWindSpeedUnit(common::DisplaySettings::instance().windSpeedUnit());
  column->addSpacing(kChartGap);
  // The samples are scaled to the chosen unit before the chart sees them, so that they match the
  // symbol given as its unit. The symbol has no leading space of its own, hence the one added
  // here.
  auto* speed = new TimeSeriesChart({.title = common::viewMessage(parent, "sw_speed_label"),
                                     .samples = scaled(series.speed, unit.perKmPerSecond),
                                     .colour = kSpeedColour,
                                     .window = window,
                                     .decimals = 0,
                                     .unit = QStringLiteral(" ") + unit.symbol},
                                    details);
  speed->setObjectName("solarWindSpeedChart");
  column->addWidget(speed);

  column->addSpacing(kChartGap);
  auto* density = new TimeSeriesChart({.title = common::viewMessage(parent, "sw_density_label"),
                                       .samples = series.density,
                                       .colour = kDensityColour,
                                       .window = window,
                                       .decimals = 1,
                                       .unit = QStringLiteral(" p/cm³"),
                                       .divisor = 1},
                                      details);
  density->setObjectName("solarWindDensityChart");
  column->addWidget(density);

  if (hasMoreSolarWindDetails(series, state.mode)) {
    column->addSpacing(kRowGap);
    // The lambda copies the handle, because `card` is a reference parameter and the tap comes
    // after this function has returned. The centre alignment keeps the 30 px button in the middle
    // of the column.
    column->addWidget(new DetailsButton(state.expanded, [card] { toggleSolarWindDetails(card); }, details), 0,
                      Qt::AlignHCenter);
  }
  // The divisor of 1000 goes with the kK unit: a sample of 95 000 reads as 95.0 kK. Without
  // samples the chart is left out, even when the card is expanded.
  if (state.expanded && !series.temperature.empty()) {
    column->addSpacing(kChartGap);
    auto* temperature = new TimeSeriesChart({.title = common::viewMessage(parent, "sw_temperature_label"),
                                             .samples = series.temperature,
                                             .colour = kTemperatureColour,
                                             .window = window,
                                             .decimals = 1,
                                             .unit = QStringLiteral(" kK"),
                                             .divisor = 1000},
                                            details);
    temperature->setObjectName("solarWindTemperatureChart");
    column->addWidget(temperature);
  }
  // One non-empty list is enough to add the slot; whether a trail can be drawn is decided by the
  // plot, which hides itself if not. The planning time is left unset here because the slot fills
  // it in on each rebuild.
  if (state.expanded && observed && (!series.lon.empty() || !series.lat.empty())) {
    column->addSpacing(kChartGap);
    column->addWidget(new DirectionPlotSlot(
        {.lon = series.lon,
         .lat = series.lat,
         .window = window,
         .title = common::viewMessage(parent, "sw_mag_direction_label"),
         .lonFormat = [](double x) { return QString::fromStdString(formatLongitudeDegrees(x)); },
         .latFormat = [](double x) { return QString::fromStdString(formatLatitudeDegrees(x)); }},
        details));
  }
  return details;
}

}  // namespace orvane::weather
