/*
 * Keeps the weather tab's tile row in step with the planning time and place, the page and the
 * loaded forecast. Changes end in rebuild(), which hands the loader the present inputs, reads back
 * what it holds and replaces the row. Loader answers and planning changes go through a queued
 * call, while new page inputs and ticker rounds rebuild at once. A subclass at the end feeds the
 * view from a page's notifiers.
 */
#include "planning/ephemeris/weather_tab/ui/weather_tab_view.h"

#include <QVBoxLayout>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "planning/ephemeris/weather_tab/core/photography_risk.h"
#include "planning/ephemeris/weather_tab/core/weather_tab_request.h"
#include "planning/ephemeris/ephemeris_page_context.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"
#include "planning/ephemeris/weather_tab/weather_tiles.h"
#include "platform/core/listenable.h"

namespace orvane::planning::ephemeris {
namespace {

// The instant as a wall clock of the selected display zone.
base::DateTime selectedZoneWallClock(const base::DateTime& instant) {
  // Copies the zone's clock fields into a local DateTime, so the result no longer stands for the
  // same instant. It suits comparison with times converted the same way, as planning time and now
  // are in rebuild().
  const base::ZonedDateTime z = platform::toSelectedTimeZone(instant);
  return base::DateTime::local(z.year(), z.month(), z.day(), z.hour(), z.minute(), z.second());
}

}  // namespace

WeatherTabView::WeatherTabView(WeatherTabPageInputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), loader_([this] { scheduleRebuild(); }) {
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  // rebuild() inserts the row at index 0, above this stretch, which takes the spare height and
  // holds the row at the top.
  layout_->addStretch(1);
  riskTicker_.setInterval(kRiskTickerMs);
  connect(&riskTicker_, &QTimer::timeout, this, [this] { advanceRiskTicker(); });
  planningListener_ =
      common::PlanningContext::instance().skyBodyPositions().addListener([this] { scheduleRebuild(); });
  rebuild();
}

WeatherTabView::~WeatherTabView() { riskTicker_.stop(); }

void WeatherTabView::setPageInputs(WeatherTabPageInputs inputs) {
  inputs_ = std::move(inputs);
  rebuild();
}

void WeatherTabView::scheduleRebuild() {
  // Answers may arrive inside a build; the tiles are rebuilt once afterwards.
  queuedRebuild_.schedule();
}

void WeatherTabView::advanceRiskTicker() {
  // While the tab is hidden the timer runs on but the counter stands still.
  if (!isVisible()) return;
  ++riskCounter_;
  rebuild();
}

void WeatherTabView::updateRiskTicker(std::size_t riskCount) {
  if (riskCount > 1) {
    // Rebuilds come through here, and start() on a running timer would begin the interval again,
    // so frequent rebuilds could keep the next round from coming.
    if (!riskTicker_.isActive()) riskTicker_.start();
    return;
  }
  riskTicker_.stop();
  riskCounter_ = 0;
}

void WeatherTabView::rebuild() {
  common::PlanningContext& planning = common::PlanningContext::instance();
  const common::SkyBodyPositions& positions = planning.skyBodyPositions();
  const base::DateTime planningWall = selectedZoneWallClock(planning.currentPlanningTime());
  WeatherTabLoadInputs load;
  load.isCurrentTab = inputs_.isCurrentTab;
  load.latitude = positions.latitude();
  load.longitude = positions.longitude();
  load.planningWallClock = planningWall;
  load.nowWallClock = selectedZoneWallClock(base::DateTime::now());
  // Must come before the loader is read below: for a new key it drops the old forecast at once, so
  // the tiles do not show hours loaded for another place or day.
  loader_.loadWeatherForTab(load);

  WeatherTileInputs tiles;
  tiles.hour = nearestForecastHour(loader_.forecast(), base::WallClock::of(planningWall));
  tiles.loading = loader_.loading();
  if (tiles.hour) tiles.risks = photographyRisks(*tiles.hour);
  // Runs before riskCounter_ is read, since it sets the counter back to 0 when at most one risk is
  // left.
  updateRiskTicker(tiles.risks.size());
  tiles.riskCounter = riskCounter_;
  tiles.fahrenheit = common::DisplaySettings::instance().temperatureUnit() == common::TemperatureUnit::fahrenheit;
  std::vector<EphemerisTile> built = weatherTiles(tiles, *common::appMessagesOf(this),
                                                  *common::appLocalizationsOf(this), inputs_.openForecast);
  const std::optional<std::string> highlighted = inputs_.isCurrentTab ? inputs_.highlightedKey : std::nullopt;
  // A new row for every build: the row lays its tiles out when it is sized.
  if (row_) {
    layout_->removeWidget(row_);
    // deleteLater() keeps the old row valid until control is back in the event loop, in case one
    // of its own event handlers led here; hide() takes it off the screen meanwhile.
    row_->hide();
    row_->deleteLater();
  }
  row_ = new EphemerisTileRow(std::move(built), highlighted, inputs_.panelLevel, this);
  layout_->insertWidget(0, row_);
  row_->show();
}

namespace {

constexpr int kWeatherTab = 4;

WeatherTabPageInputs pageInputs(EphemerisPageContext& page) {
  WeatherTabPageInputs inputs;
  inputs.isCurrentTab = page.currentTab().value() == kWeatherTab;
  inputs.highlightedKey = page.highlightedSection().value();
  inputs.panelLevel = page.panelLevel().value();
  // The callback may outlive the page, so it shares the flag and checks it before touching `page`.
  std::shared_ptr<const bool> alive = page.aliveFlag();
  inputs.openForecast = [&page, alive](WeatherForecastInitialCategory category) {
    if (!*alive) return;
    EmbedOptions options;
    options.weatherSection = category;
    page.openTool(EmbedKind::weatherForecast, options);
  };
  return inputs;
}

// The weather tab with the page's notifiers: it rebuilds when they change.
class WeatherTabBody : public WeatherTabView {
 public:
  // The base class is built before page_ is set, so its first inputs come from the parameter.
  WeatherTabBody(EphemerisPageContext& page, QWidget* parent) : WeatherTabView(pageInputs(page), parent), page_(page) {
    const auto follow = [this] { setPageInputs(pageInputs(page_)); };
    listener_ = platform::listenToAll({&page.currentTab(), &page.highlightedSection(), &page.panelLevel()}, follow);
  }

 private:
  EphemerisPageContext& page_;
  platform::ListenerHandle listener_;
};

}  // namespace

QWidget* buildWeatherTabBody(EphemerisPageContext& page, QWidget* parent) { return new WeatherTabBody(page, parent); }

}  // namespace orvane::planning::ephemeris
