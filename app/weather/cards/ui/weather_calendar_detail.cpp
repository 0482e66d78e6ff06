#include "weather/cards/ui/weather_calendar_detail.h"

#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "common/widgets/controls/layout_clearing.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/theme.h"
#include "weather/cards/ui/painter_layer.h"
#include "weather/cards/ui/weather_calendar_chart_painter.h"
#include "weather/cards/ui/weather_chart_legend.h"
#include "weather/cards/ui/weather_metric_grid.h"

namespace orvane::weather {
namespace {

constexpr int kChartHeight = 120;
constexpr int kLegendGap = 7;
constexpr int kGridGap = 12;

}  // namespace

WeatherMetricFormat weatherMetricFormatOf(const QWidget* view) {
  const auto catalogue = common::appLocalizationsOf(view);
  const l10n::cards::Messages cards(*catalogue);
  const common::LocaleParts locale = common::parseLocaleName(catalogue->localeName());
  const auto& settings = common::DisplaySettings::instance();
  return {settings.unitSystem(),
          settings.windSpeedUnit(),
          settings.pressureUnit(),
          localizedFixedLabel(locale.language, locale.script.value_or("")),
          cards.weatherRowVisibility(),
          cards.textDewPoint(),
          cards.calxPrecipitation()};
}

WeatherCalendarDetail::WeatherCalendarDetail(WeatherCalendarDetailConfig config,
                                             std::shared_ptr<WeatherCalendarDetailState> state, QWidget* parent)
    : QWidget(parent), config_(config), state_(state ? std::move(state) : WeatherCalendarDetailState::create()) {
  setObjectName("weatherCalendarDetail");
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  QPointer<WeatherCalendarDetail> self(this);
  state_->onChanged = [self] {
    if (self) self->rebuild();
  };
  rebuild();
}

WeatherCalendarDetail::~WeatherCalendarDetail() { state_->onChanged = nullptr; }

void WeatherCalendarDetail::setConfig(const WeatherCalendarDetailConfig& config) {
  config_ = config;
  if (shown_) state_->configure(config_);
}

void WeatherCalendarDetail::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  state_->configure(config_);
}

void WeatherCalendarDetail::rebuild() {
  common::clearLayout(column_);
  progress_ = nullptr;
  chart_ = nullptr;
  legend_ = nullptr;
  grid_ = nullptr;
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();

  if (state_->pending()) {
    progress_ = new QProgressBar(this);
    progress_->setObjectName("weatherCalendarProgress");
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(3);
    progress_->setStyleSheet(QString("QProgressBar { border: none; background: transparent; }"
                                     "QProgressBar::chunk { background: %1; }")
                                 .arg(colors.accent.name(QColor::HexArgb)));
    column_->addWidget(progress_);
    return;
  }
  const auto& range = state_->range();
  if (!range || range->hours.empty()) return;

  const WeatherCalendarChartPainter painter{range->hours, config_.latitude, config_.longitude};
  chart_ = new PainterLayer(
      [painter](QPainter& canvas, QSizeF size, const QWidget* context) { painter.paint(canvas, size, context); },
      this);
  chart_->setObjectName("weatherCalendarChart");
  chart_->setFixedHeight(kChartHeight);
  column_->addWidget(chart_);
  column_->addSpacing(kLegendGap);
  const WeatherMetricFormat format = weatherMetricFormatOf(this);
  legend_ = new WeatherChartLegend(format.labels, this);
  column_->addWidget(legend_);
  column_->addSpacing(kGridGap);
  grid_ = new WeatherMetricGrid(weatherMetricRows(range->hours, format), this);
  column_->addWidget(grid_);
}

}  // namespace orvane::weather
