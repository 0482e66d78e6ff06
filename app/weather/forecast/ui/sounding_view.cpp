#include "weather/forecast/ui/sounding_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "base/number_text.h"
#include "common/context/planning_context.h"
#include "common/context/planning_dates.h"
#include "common/context/planning_place.h"
#include "common/format/date_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/net/fetch_outcome.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/themed_controls.h"
#include "l10n/generated/cards_messages.h"
#include "map/painters/sounding_chart_painter.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/core/sounding_request.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/sounding_fetch.h"
#include "weather/forecast/weather_panel_state.h"

namespace orvane::weather {

namespace {

using map::SoundingLevel;
using map::SoundingPoint;

// The hour of the sounding nearest the shown time; none without hours.
std::optional<std::size_t> nearestSoundingHour(const PressureLevelSounding& sounding, const base::DateTime& shown) {
  std::optional<std::size_t> best;
  std::int64_t bestDistance = 0;
  for (std::size_t i = 0; i < sounding.times.size() && i < sounding.levels.size(); ++i) {
    // The answer's times are the place's wall clock, read as plain fields like the shown time.
    const std::int64_t distance = std::llabs(sounding.times[i].difference(shown).inMicroseconds());
    if (!best || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

long long dayNumber(const base::DateTime& date) {
  return base::DateTime::utc(date.year(), date.month(), date.day()).millisecondsSinceEpoch() / 86'400'000;
}

}  // namespace

SoundingViewServices SoundingViewServices::standard() {
  SoundingViewServices services;
  services.currentPlace = []() -> std::optional<common::GeoPoint> {
    if (!common::isHomeScreenStateCreated()) return std::nullopt;
    return common::GeoPoint{common::currentLatitude(), common::currentLongitude()};
  };
  services.nowInDisplayZone = [] { return common::planningWallClock(base::DateTime::now()); };
  services.fetch = [](base::DateTime time, bool force, double latitude, double longitude) {
    return fetchSounding(time, force, latitude, longitude);
  };
  return services;
}

std::vector<std::vector<SoundingPoint>> soundingMoistAdiabats() {
  std::vector<std::vector<SoundingPoint>> curves;
  for (int start = -20; start <= 40; start += 10) {
    std::vector<SoundingPoint> curve;
    double t = moistAdiabatTemperature(start, 1000, 1050);
    double p = 1050;
    curve.push_back({p, t});
    while (p > 30) {
      const double next = std::max(30.0, p - 10);
      t = moistAdiabatTemperature(t, p, next);
      p = next;
      if (!std::isfinite(t)) break;
      curve.push_back({p, t});
    }
    curves.push_back(std::move(curve));
  }
  return curves;
}

SkewTChart::SkewTChart(std::vector<SoundingLevel> levels, QWidget* parent)
    : QWidget(parent), levels_(std::move(levels)), analysis_(analyzeParcel(levels_)),
      moistAdiabats_(soundingMoistAdiabats()) {
  setObjectName("sounding-plot");
  setMinimumHeight(300);
  platform::ui::Theme::repaintOnChange(this);
}

void SkewTChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  map::SoundingChartPainter chart;
  chart.layout = map::SoundingChartLayout{.left = 34,
                                          .top = 6,
                                          .right = static_cast<double>(width()) - 6,
                                          .bottom = static_cast<double>(height()) - 18,
                                          .levels = levels_,
                                          .skewT = true};
  for (const ParcelPoint& point : analysis_.profile) chart.parcelPath.push_back({point.pressure, point.temperature});
  for (const BuoyancySegment& segment : analysis_.segments) {
    chart.energyBands.push_back(map::SoundingEnergyBand{
        .upper = {segment.top.pressure, segment.top.environmentTv, segment.top.parcelTv},
        .lower = {segment.bottom.pressure, segment.bottom.environmentTv, segment.bottom.parcelTv},
        .inhibition = segment.isCin,
        .energy = segment.energy});
  }
  chart.moistAdiabats = moistAdiabats_;
  chart.paint(painter, QSizeF(size()));
  // The pressure of the lowest and highest level beside the plot.
  const auto& colors = platform::ui::Theme::of(this).colors();
  painter.setPen(colors.dimText);
  painter.setFont(platform::ui::Theme::of(this).font(0.62));
  if (!levels_.empty()) {
    for (const SoundingLevel& level : {levels_.front(), levels_.back()}) {
      const double y = map::soundingYForLevel(chart.layout, level);
      painter.drawText(QRectF(0, y - 8, 32, 16), Qt::AlignRight | Qt::AlignVCenter,
                       QString::fromStdString(base::roundedText(level.pressure)));
    }
  }
  const QString energy = QStringLiteral("CAPE %1 · CIN %2 J/kg")
                             .arg(QString::fromStdString(analysis_.cape ? base::roundedText(*analysis_.cape) : "--"),
                                  QString::fromStdString(analysis_.cin ? base::roundedText(*analysis_.cin) : "--"));
  painter.drawText(QRectF(34, height() - 16, width() - 40, 16), Qt::AlignLeft | Qt::AlignVCenter, energy);
}

SoundingView::SoundingView(SoundingViewServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
  setObjectName("soundingView");
  column_ = new QVBoxLayout(this);
  // The panel's side padding: the view stands in the panel's column directly.
  column_->setContentsMargins(14, 0, 14, 0);
  column_->setSpacing(8);
}

SoundingView::~SoundingView() { *alive_ = false; }

void SoundingView::setInputs(base::DateTime shownTime, bool numbers, QWidget* categoryBar, int refreshCount) {
  shownTime_ = shownTime;
  numbers_ = numbers;
  if (categoryBar_ != categoryBar) {
    delete categoryBar_;
    categoryBar_ = categoryBar;
    if (categoryBar_) categoryBar_->setParent(this);
  }
  const SoundingViewInputs next{common::formatIsoDate(shownTime), refreshCount};
  const SoundingReload reload = inputs_ ? soundingInputsChanged(*inputs_, next) : SoundingReload::reload;
  inputs_ = next;
  rebuild();
  if (reload != SoundingReload::none) platform::runDetached(loadSounding(reload == SoundingReload::reloadBypassingCache));
}

QCoro::Task<> SoundingView::loadSounding(bool forceRefresh) {
  const int generation = ++generation_;
  loading = true;
  error.reset();
  sounding.reset();
  rebuild();
  const std::optional<common::GeoPoint> place = services_.currentPlace();
  const long long offset = dayNumber(shownTime_) - dayNumber(services_.nowInDisplayZone());
  const std::shared_ptr<bool> alive = alive_;
  if (place && soundingDayInReach(offset)) {
    try {
      PressureLevelSounding result = co_await services_.fetch(shownTime_, forceRefresh, place->latitude,
                                                              place->longitude);
      if (!*alive || generation != generation_) co_return;
      sounding = std::move(result);
    } catch (const ForecastServiceError& e) {
      if (!*alive || generation != generation_) co_return;
      const l10n::cards::Messages messages(*common::appLocalizationsOf(this));
      error = e.kind() == ForecastServiceError::Kind::quota ? quotaMessage(messages)
                                                            : messages.weatherModelNoCoverage();
    } catch (...) {
      if (!*alive || generation != generation_) co_return;
      const auto lookup = common::appLocalizationsOf(this);
      error = common::describeFetchOutcome([&](std::string_view key) { return lookup->message(key); },
                                           forecastLoadOutcome(std::current_exception()));
    }
  }
  if (!*alive || generation != generation_) co_return;
  loading = false;
  rebuild();
}

void SoundingView::rebuild() {
  if (categoryBar_) column_->removeWidget(categoryBar_);
  common::clearLayout(column_);
  if (categoryBar_) column_->addWidget(categoryBar_);
  column_->addWidget(buildContent());
}

QWidget* SoundingView::buildContent() {
  const auto& colors = platform::ui::Theme::of(this).colors();
  const auto centred = [&](QWidget* child, int padding) {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, padding, 8, padding);
    row->addStretch(1);
    row->addWidget(child);
    row->addStretch(1);
    return box;
  };
  if (loading) return centred(new common::LoadingSpinner(std::nullopt, 4, {}, this), 24);
  const std::optional<std::size_t> hour = sounding ? nearestSoundingHour(*sounding, shownTime_) : std::nullopt;
  if (error || !hour || sounding->levels[*hour].size() < 2) {
    const QString text = error ? QString::fromStdString(*error) : common::viewMessage(this, "weather_no_data_at_time");
    QLabel* label = common::themedLabel(text, this, 0.9, 400, colors.dimText);
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(8, 24, 8, 24);
    return label;
  }
  const std::vector<SoundingLevel>& levels = sounding->levels[*hour];
  if (!numbers_) return new SkewTChart(levels, this);
  auto* table = new QWidget(this);
  table->setObjectName("soundingLevelTable");
  auto* grid = new QGridLayout(table);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(2);
  const QStringList heads{"hPa", "m", "°C", "Td °C", "%"};
  for (int c = 0; c < heads.size(); ++c) {
    grid->addWidget(common::themedLabel(heads[c], table, 0.72, 700, colors.dimText, false), 0, c);
  }
  int r = 1;
  for (auto it = levels.rbegin(); it != levels.rend(); ++it, ++r) {
    const auto cell = [&](const std::string& text, int c) {
      grid->addWidget(common::themedLabel(QString::fromStdString(text), table, 0.72, 400, {}, false), r, c);
    };
    cell(base::roundedText(it->pressure), 0);
    cell(base::roundedText(it->height), 1);
    cell(base::fixedTextTiesAway(it->temperature, 1), 2);
    cell(it->dewPoint ? base::fixedTextTiesAway(*it->dewPoint, 1) : "--", 3);
    cell(it->cloudCover ? base::roundedText(*it->cloudCover) : "--", 4);
  }
  return table;
}

}  // namespace orvane::weather
