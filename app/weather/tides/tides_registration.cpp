/*
 * Connects the tide code to the parts of the application that know it just through ports, sources
 * and page factories. The small coroutines at the top adapt tide results to the shapes the search
 * expects, passing errors on unchanged. registerTides fills the plan ports first, then the search
 * sources and the card pages, and finally starts restoring the pinned station without waiting for
 * it. The plans and the search share that one pinned station.
 */
#include "weather/tides/tides_registration.h"

#include <utility>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/widgets/cards/feature_card_pages.h"
#include "common/widgets/cards/ports.h"
#include "map/state/network_restored_signal.h"
#include "platform/core/async.h"
#include "user_data/plans/ports.h"
#include "weather/tides/core/tide_search_engine.h"
#include "weather/tides/marine_model_tides.h"
#include "weather/tides/pinned_tide_station.h"
#include "weather/tides/station_tide_data.h"
#include "weather/tides/tide_search_page_state.h"
#include "weather/tides/tide_station_lists.h"
#include "weather/tides/ui/api_activity_sheet.h"
#include "weather/tides/ui/tide_model_card.h"
#include "weather/tides/ui/tide_search_page.h"
#include "weather/tides/ui/tide_station_card.h"

namespace orvane::weather {
namespace {

// Waits for the restore before reading the pin, because registerTides starts the restore detached
// and a search may ask before it has ended. The id and provider are copied out, so the answer
// doesn't follow later changes of the pin.
QCoro::Task<std::optional<std::pair<std::string, TideProvider>>> savedStation() {
  co_await restorePinnedTideStation();
  const auto& pinned = pinnedTideStation();
  if (!pinned) co_return std::nullopt;
  co_return std::make_pair(pinned->id, pinned->provider);
}

// The station is taken by value so that it lives in the coroutine's frame: its coordinates are
// read again after the fetch has suspended. They go into the result as the place of the data,
// whereas modelData takes the place from the forecast.
QCoro::Task<TideSearchResult> stationData(TideStation station, int days) {
  TideDataResult fetched = co_await fetchStationTides(station, std::nullopt, days);
  if (!fetched) co_return fetched.error();
  co_return common::Fetched<TideSearchData>{
      .value = TideSearchData{std::move(fetched->value.series), std::move(fetched->value.extremes), station.latitude,
                              station.longitude},
      .fetchedAt = fetched->fetchedAt,
      .fromCache = fetched->fromCache};
}

// The pair is ordered lowest, then highest; both are plain doubles, so the compiler wouldn't
// notice a swap.
QCoro::Task<std::optional<std::pair<double, double>>> heightRange(TideStation station) {
  const std::optional<TideHeightRange> range = co_await stationHeightRange(station);
  if (!range) co_return std::nullopt;
  co_return std::make_pair(range->lowest, range->highest);
}

QCoro::Task<TideSearchResult> modelData(double latitude, double longitude) {
  common::SourceResult<common::Fetched<MarineModelForecast>> fetched =
      co_await fetchMarineModelTides(latitude, longitude);
  if (!fetched) co_return fetched.error();
  MarineModelForecast& forecast = fetched->value;
  // The model's sea point is where its data belongs.
  co_return common::Fetched<TideSearchData>{
      .value = TideSearchData{std::move(forecast.seaLevel), std::move(forecast.extremes), forecast.latitude,
                              forecast.longitude},
      .fetchedAt = fetched->fetchedAt,
      .fromCache = fetched->fromCache};
}

// The engine runs on the UI loop; its Moon sampling is bounded.
QCoro::Task<std::vector<TideSearchHit>> search(TideSearchInput input) { co_return searchTideTimes(input); }

void registerTideSearchSources() {
  TideSearchSources& sources = tideSearchSources();
  sources.loadStations = tideStationLoader();
  sources.savedStation = savedStation;
  sources.fetchStation = stationData;
  sources.stationHeightRange = heightRange;
  sources.fetchModel = modelData;
  sources.search = search;
  sources.startOfLocalDay = startOfLocalDay;
  sources.localDayStartAfter = localDayStartAfter;
  // This and the next two sources are stored as addresses, so the signal, the revision and the
  // place must outlive the search sources.
  sources.networkRestored = &map::networkRestoredSignal();
  sources.pinnedStationChanges = &tideStationRevision();
  sources.planningPlaceChanges = &common::PlanningContext::instance().place();
  // Read at each call, so a search gets the planning place as it is then, not as it was at
  // registration.
  sources.planningPlace = [] { return std::make_pair(common::currentLatitude(), common::currentLongitude()); };
  sources.now = [] { return base::DateTime::now(); };
}

std::optional<TideStationChoice> choiceOfPlanRecord(const std::optional<user_data::TideStationRecord>& record) {
  if (!record) return std::nullopt;
  const std::optional<TideProvider> provider = tideProviderByName(record->provider);
  // The plan reader keeps only records of known providers.
  if (!provider) return std::nullopt;
  // A plan record stores a missing name as an empty text, which becomes nullopt here. The live
  // state below does the reverse with value_or(""), so an unnamed station survives saving and
  // opening as unnamed.
  return TideStationChoice{.id = record->id,
                                    .latitude = record->latitude,
                                    .longitude = record->longitude,
                                    .name = record->name.empty() ? std::nullopt : std::optional(record->name),
                                    .provider = *provider};
}

// A plan opened picks its tide station, or the one nearest its place; a plan
// saved keeps the pinned station.
void registerTidePlanState() {
  user_data::PlanTidesPort tides;
  tides.selectTideStation = [](std::optional<user_data::TideStationRecord> station) -> QCoro::Task<> {
    // A plan without a station arrives as nullopt and is passed on as such, so the call is made in
    // that case too.
    co_await setPinnedTideStation(choiceOfPlanRecord(station));
  };
  tides.selectNearestTideStation = [](common::GeoPoint near) -> QCoro::Task<> {
    co_await pickNearestTideStation(near.latitude, near.longitude);
  };
  user_data::planTidesPort.fill(std::move(tides));

  // Starts from what is already in the port and sets just the tide member, because filling the
  // port with a fresh value would drop members that another module registered earlier.
  user_data::PlanLiveStatePort live =
      user_data::planLiveStatePort.filled() ? user_data::planLiveStatePort.get() : user_data::PlanLiveStatePort{};
  live.tideStation = []() -> std::optional<user_data::PlanLiveState::TideStation> {
    const auto& pinned = pinnedTideStation();
    if (!pinned) return std::nullopt;
    return user_data::PlanLiveState::TideStation{.provider = std::string(tideProviderName(pinned->provider)),
                                                 .id = pinned->id,
                                                 .latitude = pinned->latitude,
                                                 .longitude = pinned->longitude,
                                                 .name = pinned->name.value_or("")};
  };
  user_data::planLiveStatePort.fill(std::move(live));
}

}  // namespace

void registerTides() {
  registerTidePlanState();
  registerTideSearchSources();
  using common::widgets::featureCardPageFactory;
  // Each call makes a new page without a parent, so whoever calls the factory has to take
  // ownership. The keys are the ids that tideToolEntryId returns and must stay equal to them.
  featureCardPageFactory("tide_search") = [] { return new TideSearchPage(false, 1.0); };
  featureCardPageFactory("noaa_tides") = [] { return new TideStationCard(false); };
  featureCardPageFactory("tides") = [] { return new TideModelCard(false); };
  platform::runDetached(restorePinnedTideStation());
  common::widgets::cardsNetworkStatsPort.fill(
      {.showNetworkStats = [](const QWidget* context, common::IssueLog& log, const QString& title,
                              const std::optional<std::set<std::string>>& sources) {
        // The title and the sources are copied into the detached task's own parameters, but the
        // log goes by reference. The context must therefore be the view whose end also marks the
        // end of the log.
        platform::runDetached(openApiActivitySheet(context, log, title, sources));
      }});
}

}  // namespace orvane::weather
