/*
 * Supplies the tide search with its sources and shows its page in two places, as a front-page card
 * and as a tool view of the ephemeris panel. Small coroutines bring station and model fetches into
 * the one TideSearchData shape the search reads. The panel learns of the results through the
 * shared tideSearchSession(), which the hooks read when they are called. The ephemeris hooks port
 * is shared, so it is read, extended and filled again.
 */
#include "root/startup/install_weather_tide_search.h"

#include <QPointer>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "home/front_page/card_panel_hooks.h"
#include "map/state/network_restored_signal.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "planning/ephemeris/ports.h"
#include "platform/core/async.h"
#include "weather/tides/marine_model_tides.h"
#include "weather/tides/pinned_tide_station.h"
#include "weather/tides/station_tide_data.h"
#include "weather/tides/core/tide_search_engine.h"
#include "weather/tides/tide_search_page_state.h"
#include "weather/tides/tide_station_lists.h"
#include "weather/tides/ui/tide_search_page.h"

namespace orvane::root {
namespace {

using common::FetchResult;
using weather::TideSearchData;

// Awaits the restore before reading the pin, so that a saved station not yet loaded isn't taken
// for none.
QCoro::Task<std::optional<std::pair<std::string, weather::TideProvider>>> savedStation() {
  co_await weather::restorePinnedTideStation();
  const auto& pinned = weather::pinnedTideStation();
  if (!pinned) co_return std::nullopt;
  co_return std::make_pair(pinned->id, pinned->provider);
}

// Outcome, fetch time and cache flag are passed on even when the fetch gave no value, so the
// search can tell how it ended. The station is taken by value because the coroutine still reads
// its position after the suspension.
QCoro::Task<FetchResult<TideSearchData>> stationData(weather::TideStation station, int days) {
  FetchResult<weather::TideDataSet> fetched = co_await weather::fetchStationTides(station, std::nullopt, days);
  FetchResult<TideSearchData> result{.value = std::nullopt,
                                     .outcome = fetched.outcome,
                                     .fetchedAt = fetched.fetchedAt,
                                     .fromCache = fetched.fromCache};
  if (fetched.value) {
    result.value = TideSearchData{std::move(fetched.value->series), std::move(fetched.value->extremes),
                                  station.latitude, station.longitude};
  }
  co_return result;
}

// The lowest height comes first in the pair: a range from -0.4 to 3.2 becomes (-0.4, 3.2).
QCoro::Task<std::optional<std::pair<double, double>>> heightRange(weather::TideStation station) {
  const std::optional<weather::TideHeightRange> range = co_await weather::stationHeightRange(station);
  if (!range) co_return std::nullopt;
  co_return std::make_pair(range->lowest, range->highest);
}

// Follows the same path as stationData(), but the position in the result is the one the model
// answered with, which can differ from the one asked for.
QCoro::Task<FetchResult<TideSearchData>> modelData(double latitude, double longitude) {
  FetchResult<weather::MarineModelForecast> fetched = co_await weather::fetchMarineModelTides(latitude, longitude);
  FetchResult<TideSearchData> result{.value = std::nullopt,
                                     .outcome = fetched.outcome,
                                     .fetchedAt = fetched.fetchedAt,
                                     .fromCache = fetched.fromCache};
  if (fetched.value) {
    // The model's sea point is where its data belongs.
    result.value = TideSearchData{std::move(fetched.value->seaLevel), std::move(fetched.value->extremes),
                                  fetched.value->latitude, fetched.value->longitude};
  }
  co_return result;
}

// The engine runs on the UI loop; its Moon sampling is bounded.
QCoro::Task<std::vector<weather::TideSearchHit>> search(weather::TideSearchInput input) {
  co_return weather::searchTideTimes(input);
}

void installSources() {
  weather::TideSearchSources& sources = weather::tideSearchSources();
  sources.loadStations = weather::tideStationLoader();
  sources.savedStation = savedStation;
  sources.fetchStation = stationData;
  sources.stationHeightRange = heightRange;
  sources.fetchModel = modelData;
  sources.search = search;
  sources.startOfLocalDay = weather::startOfLocalDay;
  sources.localDayStartAfter = weather::localDayStartAfter;
  // This and the next two sources are kept as addresses, so the objects behind them must outlive
  // the source table. The place and the clock below are functions instead, read afresh at each
  // call.
  sources.networkRestored = &map::networkRestoredSignal();
  sources.pinnedStationChanges = &weather::tideStationRevision();
  sources.planningPlaceChanges = &common::PlanningContext::instance().place();
  sources.planningPlace = [] { return std::make_pair(common::currentLatitude(), common::currentLongitude()); };
  sources.now = [] { return base::DateTime::now(); };
}

// The panel's view follows how far the panel unfolds it.
QWidget* buildPanelView(QWidget* parent) {
  planning::EphemerisSlots& shared = planning::EphemerisSlots::instance();
  auto* page = new weather::TideSearchPage(true, shared.toolExpansion.value(), parent);
  const QPointer<weather::TideSearchPage> guard(page);
  // The listener reaches the page through a QPointer, which is null once the page is gone, so a
  // late notice does nothing. The shared pointer lets the destroyed handler hold the registration
  // for as long as the page lives and then clear it.
  auto handle = std::make_shared<platform::ListenerHandle>(shared.toolExpansion.addListener([guard] {
    if (guard) guard->setHeightFactor(planning::EphemerisSlots::instance().toolExpansion.value());
  }));
  QObject::connect(page, &QObject::destroyed, [handle] { *handle = {}; });
  return page;
}

void installPanel() {
  // Starts from the hooks already in the port, or from empty ones, so that the fields not set
  // below keep their earlier values.
  planning::EphemerisPageHooks hooks =
      planning::ephemerisPageHooksPort.filled() ? planning::ephemerisPageHooksPort.get() : planning::EphemerisPageHooks{};
  // The earlier builder is copied out before the field is overwritten. The new one answers for the
  // tide search, passes other tools on to the earlier one, and gives null if there was none.
  auto buildBefore = hooks.buildToolView;
  hooks.buildToolView = [buildBefore](planning::EmbedKind tool, const planning::EmbedArguments& arguments,
                                      QWidget* parent) -> QWidget* {
    if (tool == planning::EmbedKind::tideSearch) return buildPanelView(parent);
    return buildBefore ? buildBefore(tool, arguments, parent) : nullptr;
  };
  weather::TideSearchSession& session = weather::tideSearchSession();
  hooks.tideSearchResults = {
      .searched = [] { return weather::tideSearchSession().searched; },
      .count = [] { return static_cast<int>(weather::tideSearchSession().hits.size()); },
      .selected = [] { return weather::tideSearchSession().selectedIndex; },
      .select = [](int index) { weather::tideSearchSession().selectHit(index); },
      .changes = &session,
  };
  planning::ephemerisPageHooksPort.fill(std::move(hooks));
}

}  // namespace

// The sources go in first, so a page made by the card or the panel finds them set. The card's page
// has a fixed height factor of 1.0, while the panel's follows the tool expansion.
void installWeatherTideSearch() {
  installSources();
  home::featureCardPageFactory("tide_search") = [] { return new weather::TideSearchPage(false, 1.0); };
  installPanel();
}

}  // namespace orvane::root
