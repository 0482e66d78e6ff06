/*
 * Drives a tide view: it chooses a station for the planning place, fetches its series and tells
 * listeners to redraw. start() hooks up the triggers and restores the pin; most triggers lead to
 * loadForPlanningPlace, which loads station lists, settles the station and hands over to
 * fetchSelectedSeries. A pinned station with saved coordinates can be fetched before the lists
 * arrive. Coroutines hold a copy of the shared alive flag and test it after waiting, since the
 * controller may be gone by then. Results for a station no longer selected are dropped.
 */
#include "weather/tides/tide_data_controller.h"

#include <algorithm>
#include <cmath>

#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/format/small_values.h"
#include "common/l10n/locale_helpers.h"
#include "common/l10n/message_lookup.h"
#include "common/net/fetch_outcome.h"
#include "map/state/network_restored_signal.h"
#include "platform/core/async.h"
#include "weather/tides/pinned_tide_station.h"
#include "weather/tides/station_tide_data.h"
#include "weather/tides/tide_chart_span.h"
#include "weather/tides/tide_moon_illumination.h"
#include "weather/tides/tide_provider_texts.h"

namespace orvane::weather {
namespace {

constexpr double kReachKm = TideDataController::kReachKm;
// A place change shorter than this keeps the loaded data; see onPlanningPlaceChanged.
constexpr double kKeepDataKm = 5;
// Counts the nearby stations alone; the chosen station may be added on top, giving 41 points.
constexpr std::size_t kMaxMapPoints = 40;
constexpr int kSeriesDays = 15;

std::string stationLabel(const TideStation& station) {
  return station.region.empty() ? station.name : station.name + ", " + station.region;
}

// The key is what a tap on the map hands back, so it must be built the same way as in the tap
// handler's search.
map::TideMapPoint pointOf(const TideStation& station, std::string label) {
  return {tideStationKey(station), std::move(label), station.latitude, station.longitude};
}

}  // namespace

TideDataServices TideDataServices::standard() {
  return {.loadStations = [](TideProvider provider) { return loadTideStations(provider); },
          .fetchTides = [](TideStation station, std::optional<base::DateTime> from,
                           int days) { return fetchStationTides(std::move(station), from, days); },
          .moonIlluminationPercent = [](base::DateTime time) { return moonIlluminationPercentAt(time); }};
}

std::vector<map::TideMapPoint> nearbyTideMapPoints(
    const base::InsertionOrderedMap<TideProvider, TideStationList>& lists, const std::optional<TideStation>& chosen,
    double latitude, double longitude) {
  std::vector<map::TideMapPoint> points;
  // 0, 0 is what planningPlace gives without a planning context, so it yields no points, not even
  // the chosen station.
  if (latitude == 0 && longitude == 0) return points;
  // Points into the caller's lists, which spares copying stations that are cut off later; the
  // pointers are used only within this call.
  std::vector<std::pair<double, const TideStation*>> near;
  for (const auto& [provider, list] : lists) {
    for (const TideStation& station : list) {
      const double km = common::haversineKm(latitude, longitude, station.latitude, station.longitude);
      if (km <= kReachKm) near.emplace_back(km, &station);
    }
  }
  // The stable sort keeps stations at equal distances in list order, so the cut below gives the
  // same points each time.
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  if (near.size() > kMaxMapPoints) near.resize(kMaxMapPoints);
  for (const auto& [km, station] : near) points.push_back(pointOf(*station, stationLabel(*station)));
  if (chosen) {
    const std::string key = tideStationKey(*chosen);
    const bool listed = std::any_of(points.begin(), points.end(), [&key](const auto& p) { return p.key == key; });
    // A chosen station beyond the reach or past the cut goes first, so it is still on the map.
    if (!listed) points.insert(points.begin(), pointOf(*chosen, stationLabel(*chosen)));
  }
  return points;
}

TideDataController::TideDataController(const QObject* view, bool panel, TideDataServices services)
    : chartSpan(tideChartSpan().value()), view_(view), panel_(panel), services_(std::move(services)) {}

// The flag is lowered before anything is taken down, so a waiting coroutine that resumes later, or
// a map tap, finds it false and leaves the members alone.
TideDataController::~TideDataController() {
  *alive_ = false;
  triggers_.clear();
  map::publishTideMapGroup(this, nullptr);
  // The network-restored listener goes last.
  networkTrigger_ = {};
}

platform::ListenerHandle TideDataController::addListener(std::function<void()> listener) {
  return listeners_.add(std::move(listener));
}

void TideDataController::rebuild() { listeners_.notify(); }

std::string TideDataController::message(std::string_view key) const {
  return common::appLocalizationsOf(view_)->message(key);
}

std::string TideDataController::outcomeText(FetchOutcome outcome) const {
  const std::shared_ptr<const common::AppLocalizations> messages = common::appLocalizationsOf(view_);
  // The lambda holds its own share of the messages, so they stay alive while the text is built.
  return common::describeFetchOutcome([messages](std::string_view key) { return messages->message(key); }, outcome);
}

std::string TideDataController::countryList() const {
  const std::shared_ptr<const common::AppLocalizations> messages = common::appLocalizationsOf(view_);
  std::string countries;
  for (const auto& [failed, outcome] : failuresByProvider) {
    if (!countries.empty()) countries += ", ";
    countries += tideProviderCountryLabel(*messages, failed);
  }
  return countries;
}

bool TideDataController::planningContextExists() { return common::isHomeScreenStateCreated(); }

std::pair<double, double> TideDataController::planningPlace() {
  if (!planningContextExists()) return {0, 0};
  return {common::currentLatitude(), common::currentLongitude()};
}

base::DateTime TideDataController::planningTime() {
  // Without a planning context the view works with the present time.
  if (!planningContextExists()) return base::DateTime::now();
  return common::PlanningContext::instance().currentPlanningTime();
}

void TideDataController::start() {
  // Listeners are attached before the first load, so a change during that load is not missed.
  // Those on the planning context are added only if it exists at this moment; nothing adds them
  // later.
  networkTrigger_ = map::networkRestoredSignal().addListener([this] { onNetworkRestored(); });
  triggers_.push_back(tideChartSpan().addListener([this] { onChartSpanChanged(); }));
  if (planningContextExists()) {
    common::PlanningContext& context = common::PlanningContext::instance();
    triggers_.push_back(context.place().addListener([this] { onPlanningPlaceChanged(); }));
    triggers_.push_back(common::LocationService::instance().addListener([this] { onPlanningPlaceChanged(); }));
    triggers_.push_back(context.clock().addListener([this] { onPlanningTimeChanged(); }));
  }
  triggers_.push_back(tideStationRevision().addListener([this] { onPinnedStationChanged(); }));
  platform::runDetached(initializeFromPinnedStation());
}

QCoro::Task<> TideDataController::initializeFromPinnedStation() {
  // A copy of the shared pointer keeps the flag readable after the controller is destroyed;
  // reading alive_ itself after a wait would touch freed memory. The other coroutines here do the
  // same.
  const std::shared_ptr<bool> alive = alive_;
  co_await restorePinnedTideStation();
  if (!*alive) co_return;
  if (const std::optional<TideStationChoice>& pinned = pinnedTideStation()) {
    preferredStationId = pinned->id;
    preferredProvider = pinned->provider;
  } else {
    preferredStationId.reset();
    preferredProvider.reset();
  }
  co_await loadForPlanningPlace();
}

// A failed reload records the failure but keeps an older list of that provider, so a provider can
// stand in both maps and its stations remain selectable.
void TideDataController::applyListResult(TideProvider listProvider, const TideStationsResult& result) {
  if (result) {
    stationsByProvider.insert_or_assign(listProvider, result->value);
    failuresByProvider.erase(listProvider);
  } else {
    failuresByProvider[listProvider] = result.error().outcome();
  }
}

QCoro::Task<> TideDataController::loadForPlanningPlace() {
  const std::shared_ptr<bool> alive = alive_;
  if (!*alive) co_return;
  std::tie(latitude, longitude) = planningPlace();
  loading = true;
  rebuild();

  // QCoro tasks run at once, so the pinned station's series is already being fetched while the
  // lists load below.
  std::optional<QCoro::Task<>> pinnedLoad = usePinnedStation(latitude, longitude);

  std::vector<TideProvider> covering;
  for (TideProvider candidate : kTideProviders) {
    if (tideProviderCovers(candidate, latitude, longitude)) {
      covering.push_back(candidate);
      continue;
    }
    // A provider that does not cover the place must not appear in the country warning, so its old
    // failure is dropped. Its list is still loaded in the background if there is none yet, and a
    // failure there goes unrecorded.
    failuresByProvider.erase(candidate);
    if (!stationsByProvider.contains(candidate)) platform::runDetached(loadProviderStationsQuietly(candidate));
  }

  // Started together, awaited in order.
  std::vector<TideStationFetch> loads;
  loads.reserve(covering.size());
  for (TideProvider candidate : covering) loads.push_back(services_.loadStations(candidate));
  std::vector<TideStationsResult> results;
  for (auto& load : loads) results.push_back(co_await load);
  // Tested after the last wait and before any member is written.
  if (!*alive) co_return;
  for (std::size_t i = 0; i < covering.size(); ++i) applyListResult(covering[i], results[i]);

  // Lists from an earlier load count too, so this branch is taken only when no provider has ever
  // delivered one.
  if (stationsByProvider.empty()) {
    std::optional<FetchOutcome> first;
    for (std::size_t i = 0; i < covering.size() && !first; ++i) {
      if (!results[i]) first = results[i].error().outcome();
    }
    // The first failure in provider order names the reason; if no provider covers the place there
    // is none, and the outcome is unknown.
    const std::string text = outcomeText(first.value_or(FetchOutcome::unknown));
    if (!pinnedLoad) {
      issueLog.addIssueError(text);
      loading = false;
      rebuild();
    } else {
      // Only a warning, since the pinned station can still show data. Its fetch lowers the loading
      // flag, which is why that is not done here.
      issueLog.addIssueWarning(text);
      co_await *pinnedLoad;
    }
    co_return;
  }

  if (!failuresByProvider.empty()) {
    const std::shared_ptr<const common::AppLocalizations> messages = common::appLocalizationsOf(view_);
    // All failed countries are named, but the reason is that of the first failure alone.
    issueLog.addIssueWarning(messages->formatMessage(
        "noaa_tide_country_load_failed",
        {{"countries", countryList()}, {"reason", outcomeText(failuresByProvider.begin()->second)}}));
  }

  std::optional<TideStation> chosen;
  if (preferredStationId) {
    auto findIn = [this](const TideStationList& list) -> std::optional<TideStation> {
      for (const TideStation& candidate : list) {
        if (candidate.id == *preferredStationId) return candidate;
      }
      return std::nullopt;
    };
    // The preferred provider's list is searched first; the others are tried in order only when it
    // gives nothing.
    if (preferredProvider) {
      if (const TideStationList* list = stationsByProvider.get(*preferredProvider)) chosen = findIn(*list);
    }
    for (auto it = stationsByProvider.begin(); !chosen && it != stationsByProvider.end(); ++it) {
      chosen = findIn(it->second);
    }
    // The preferred station gives way to the nearest one when the place has moved out of its
    // reach. With a latitude of 0 there is no distance test.
    if (chosen && latitude != 0 &&
        common::haversineKm(latitude, longitude, chosen->latitude, chosen->longitude) > kReachKm) {
      chosen.reset();
    }
  }
  // Finds the nearest station of each list, then the nearest of those. If one list's best is 12 km
  // away and the next list's is 8 km, the second replaces the first. Both comparisons are strict,
  // so at equal distances the earlier station stays.
  if (!chosen && latitude != 0) {
    double best = 0;
    for (const auto& [listProvider, list] : stationsByProvider) {
      const TideStation* nearest = nullptr;
      double nearestKm = 0;
      for (const TideStation& candidate : list) {
        const double km = common::haversineKm(latitude, longitude, candidate.latitude, candidate.longitude);
        if (!nearest || km < nearestKm) {
          nearest = &candidate;
          nearestKm = km;
        }
      }
      if (nearest && (!chosen || nearestKm < best)) {
        chosen = *nearest;
        best = nearestKm;
      }
    }
  }
  // The nearest station can still be out of reach. It is kept as the station, but noStationNearby
  // is raised and no series is fetched.
  const bool tooFar = !chosen || (latitude != 0 && common::haversineKm(latitude, longitude, chosen->latitude,
                                                                       chosen->longitude) > kReachKm);

  // The pinned fetch already under way is for this very station, so it is awaited and no second
  // one is started. The list's record replaces the one built from the pin, which has no region;
  // the key is the same, so the fetch result is still accepted.
  if (pinnedLoad && chosen && !tooFar && station && tideStationKey(*station) == tideStationKey(*chosen)) {
    station = chosen;
    rebuild();
    publishStationMapGroup();
    co_await *pinnedLoad;
    co_return;
  }
  station = chosen;
  if (chosen) provider = chosen->provider;
  noStationNearby = tooFar;
  rebuild();
  publishStationMapGroup();
  // A pinned load of another station goes on by itself; its result is
  // dropped, as the station changed.
  if (pinnedLoad) platform::runDetached(std::move(*pinnedLoad));
  if (tooFar) {
    loading = false;
    rebuild();
    co_return;
  }
  co_await fetchSelectedSeries(std::nullopt);
}

// Starts the pinned station's fetch without needing any list, or returns none when the pin cannot
// be used: it differs from the preference, lacks coordinates or lies beyond the reach of the
// place. The returned task is already running; the caller decides whether to await it or let it go
// on alone.
std::optional<QCoro::Task<>> TideDataController::usePinnedStation(double placeLatitude, double placeLongitude) {
  const std::optional<TideStationChoice>& pinned = pinnedTideStation();
  if (!pinned || !preferredStationId || !preferredProvider) return std::nullopt;
  if (pinned->id != *preferredStationId || pinned->provider != *preferredProvider) return std::nullopt;
  if (!pinned->latitude || !pinned->longitude) return std::nullopt;
  if (placeLatitude != 0 &&
      common::haversineKm(placeLatitude, placeLongitude, *pinned->latitude, *pinned->longitude) > kReachKm) {
    return std::nullopt;
  }
  // Kartverket is asked by place name.
  if (pinned->provider == TideProvider::kartverket && pinned->name.value_or("").empty()) return std::nullopt;
  // A station already selected under the same id and provider is left alone, as it may be the
  // fuller record from a list. Without a saved name the id serves as the name.
  if (!station || station->id != pinned->id || station->provider != pinned->provider) {
    station = TideStation{.id = pinned->id,
                          .name = pinned->name && !pinned->name->empty() ? *pinned->name : pinned->id,
                          .latitude = *pinned->latitude,
                          .longitude = *pinned->longitude,
                          .region = {},
                          .provider = pinned->provider};
  }
  provider = station->provider;
  noStationNearby = false;
  rebuild();
  publishStationMapGroup();
  return fetchSelectedSeries(std::nullopt);
}

QCoro::Task<> TideDataController::loadProviderStationsQuietly(TideProvider stationProvider) {
  const std::shared_ptr<bool> alive = alive_;
  const TideStationsResult result = co_await services_.loadStations(stationProvider);
  // A failure is ignored, since these lists only add to the choice and the provider does not cover
  // the place.
  if (!*alive || !result) co_return;
  stationsByProvider.insert_or_assign(stationProvider, result->value);
  rebuild();
}

QCoro::Task<> TideDataController::fetchSelectedSeries(std::optional<base::DateTime> start) {
  const std::shared_ptr<bool> alive = alive_;
  if (!*alive || !station) co_return;
  loading = true;
  rebuild();
  // Copied because the selected station may change during the wait; the key then tells whether the
  // answer is still for the selected one.
  const TideStation requested = *station;
  const std::string key = tideStationKey(requested);
  const TideDataResult result = co_await services_.fetchTides(requested, start, kSeriesDays);
  // A dropped answer leaves the loading flag alone, as it now belongs to whatever replaced the
  // station.
  if (!*alive || !station || tideStationKey(*station) != key) co_return;

  // Recorded on failure too, so refetchForPlanningTime does not ask for the same start again and
  // again.
  lastRequestedStart = start;
  const bool fromCache = result && result->fromCache;
  if (!result) issueLog.addIssueError(outcomeText(result.error().outcome()));
  cachedAt = fromCache ? result->fetchedAt : std::nullopt;
  if (fromCache) issueLog.addIssueWarning(outcomeText(FetchOutcome::offline));

  if (result) tideData = result->value;
  loading = false;
  staleWarning.reset();
  // Only a fresh answer is judged; a cached one has already been reported as offline. A level
  // observed at 09:00 warns at 13:00, four hours later, but not at 12:00, as exactly three hours
  // is still accepted.
  if (result && !fromCache && result->value.observedAt) {
    const base::Duration elapsed = base::DateTime::now().difference(*result->value.observedAt);
    if (elapsed > base::Duration::hours(3)) {
      const std::shared_ptr<const common::AppLocalizations> messages = common::appLocalizationsOf(view_);
      staleWarning = messages->formatMessage(
          "card_feed_stale_warning", {{"source", tideProviderDisplayName(requested.provider)},
                                      {"elapsed", common::formatCompactDuration(elapsed, messages->localeName())}});
      issueLog.addIssueWarning(*staleWarning);
    }
  }
  rebuild();

  // Cleared so that the regime is worked out again even when the day is the same as before.
  regimeDay.reset();
  co_await updateStationTideRegime(planningTime());
  if (!*alive) co_return;
  // The planning time may lie outside the span just fetched, in which case this starts one more
  // fetch.
  refetchForPlanningTime();
}

TideChartWindow TideDataController::shownWindowFor(const base::DateTime& t) const {
  // A panel always looks at one day, whatever span the charts use.
  return shownWindow(t, panel_ ? base::Duration::days(1) : tideChartSpan().value());
}

void TideDataController::refetchForPlanningTime() {
  if (!*alive_ || !station || noStationNearby) return;
  const base::DateTime t = planningTime();
  platform::runDetached(updateStationTideRegime(t));
  // The flag also stops the call at the end of fetchSelectedSeries from starting another fetch
  // inside the running one.
  if (!tideData || refetchInFlight) return;
  const TideChartWindow window = shownWindowFor(t);
  // Both ends of the shown window must be covered; otherwise part of the chart would have no
  // curve.
  if (seriesCoversTime(tideData->series, window.start) && seriesCoversTime(tideData->series, window.end)) return;

  const base::DateTime now = base::DateTime::now();
  std::optional<base::DateTime> wanted;
  // Near the present the default span is wanted, which an empty start stands for. Further away the
  // start is a week before the planned day: for 20 June at 14:00 it is 13 June at 00:00, and the
  // fetch then covers 12 June to 28 June.
  if (t.isBefore(now.subtract(base::Duration::hours(18))) || !t.isBefore(now.add(base::Duration::days(14)))) {
    wanted = localMidnightOf(t).subtract(base::Duration::days(7));
  }
  // The same start would bring the same span again, so nothing is gained by asking.
  if (wanted == lastRequestedStart) return;
  refetchInFlight = true;
  // Takes its values as parameters, not captures: a coroutine's parameters live in its frame,
  // while captures would be gone with the lambda object once this method returns.
  auto run = [](TideDataController* self, std::shared_ptr<bool> alive,
                std::optional<base::DateTime> from) -> QCoro::Task<> {
    co_await self->fetchSelectedSeries(from);
    if (*alive) self->refetchInFlight = false;
  };
  platform::runDetached(run(this, alive_, wanted));
}

QCoro::Task<> TideDataController::updateStationTideRegime(base::DateTime time) {
  const std::shared_ptr<bool> alive = alive_;
  const base::DateTime day = localMidnightOf(time);
  if (regimeDay && *regimeDay == day) co_return;
  // Set before the wait, so further calls for the same day return at once. If a call for another
  // day comes in meanwhile, the test after the wait drops this answer.
  regimeDay = day;
  const std::optional<double> percent = co_await services_.moonIlluminationPercent(time);
  if (!*alive || !percent || regimeDay != day) co_return;
  regime = classifyTideRegime(*percent);
  rebuild();
}

QCoro::Task<> TideDataController::pickStation(TideStation chosen) {
  const std::shared_ptr<bool> alive = alive_;
  station = chosen;
  provider = chosen.provider;
  rebuild();
  // These must be set before the pin: setPinnedTideStation raises the revision at once, and
  // onPinnedStationChanged then finds nothing new and does not start a load of its own.
  preferredStationId = chosen.id;
  preferredProvider = chosen.provider;
  publishStationMapGroup();
  co_await setPinnedTideStation(tideStationChoiceOf(chosen));
  if (!*alive) co_return;
  co_await fetchSelectedSeries(std::nullopt);
}

void TideDataController::publishStationMapGroup() {
  // Only a panel puts points on the map.
  if (!panel_) return;
  if (!station || noStationNearby) {
    map::publishTideMapGroup(this, nullptr);
    return;
  }
  auto group = std::make_shared<map::TideMapGroup>();
  group->kind = map::TideMapKind::station;
  group->focus = pointOf(*station, station->name);
  group->points = nearbyTideMapPoints(stationsByProvider, station, latitude, longitude);
  // The map may hold the group longer than the controller lives, so the handler keeps only a weak
  // hold on the flag and does nothing once it is gone or lowered.
  group->onPointTap = [this, alive = std::weak_ptr<bool>(alive_)](const std::string& key) {
    const std::shared_ptr<bool> living = alive.lock();
    if (!living || !*living) return;
    // The key is looked up in the lists as they are at the time of the tap. The station is passed
    // by value, so later changes to the lists do not affect it.
    for (const auto& [listProvider, list] : stationsByProvider) {
      for (const TideStation& candidate : list) {
        if (tideStationKey(candidate) == key) {
          platform::runDetached(pickStation(candidate));
          return;
        }
      }
    }
  };
  map::publishTideMapGroup(this, std::move(group));
}

QCoro::Task<> TideDataController::refreshSelectedSeries() {
  const std::shared_ptr<bool> alive = alive_;
  refreshing = true;
  rebuild();
  // Cleared before the fetch, so the log then holds only what this refresh reports.
  issueLog.clearIssueLog();
  // Asks for the same start as before, so a chart moved to a distant planning time keeps its span.
  co_await fetchSelectedSeries(lastRequestedStart);
  if (!*alive) co_return;
  refreshing = false;
  rebuild();
}

QCoro::Task<> TideDataController::retryFailedProviders() {
  const std::shared_ptr<bool> alive = alive_;
  // Copied first because applyListResult erases from the failure map as lists arrive.
  std::vector<TideProvider> failed;
  for (const auto& [failedProvider, outcome] : failuresByProvider) failed.push_back(failedProvider);
  if (failed.empty()) co_return;
  std::vector<TideStationFetch> loads;
  loads.reserve(failed.size());
  for (TideProvider again : failed) loads.push_back(services_.loadStations(again));
  std::vector<TideStationsResult> results;
  for (auto& load : loads) results.push_back(co_await load);
  if (!*alive) co_return;
  bool anySucceeded = false;
  for (std::size_t i = 0; i < failed.size(); ++i) {
    applyListResult(failed[i], results[i]);
    anySucceeded = anySucceeded || results[i].ok();
  }
  rebuild();
  // A new list may hold a nearer station or the preferred one, so the choice is made again; if all
  // fail again, the present station stays.
  if (anySucceeded) co_await loadForPlanningPlace();
}

void TideDataController::onNetworkRestored() {
  if (*alive_) platform::runDetached(loadForPlanningPlace());
}

void TideDataController::onChartSpanChanged() {
  // Compared with the controller's own copy, so a notification without a new value causes no
  // redraw.
  if (tideChartSpan().value() == chartSpan) return;
  chartSpan = tideChartSpan().value();
  if (*alive_) rebuild();
}

void TideDataController::onPlanningPlaceChanged() {
  const auto [newLatitude, newLongitude] = planningPlace();
  // Measured from the place of the last load, which is not moved by skipped changes. Two moves of
  // 3 km in the same direction therefore add up: the first is ignored, the second makes 6 km and
  // loads.
  if (latitude != 0 && tideData &&
      common::haversineKm(latitude, longitude, newLatitude, newLongitude) < kKeepDataKm) {
    return;
  }
  platform::runDetached(loadForPlanningPlace());
}

void TideDataController::onPinnedStationChanged() {
  if (!*alive_) return;
  const std::optional<TideStationChoice>& pinned = pinnedTideStation();
  const std::optional<std::string> id = pinned ? std::optional(pinned->id) : std::nullopt;
  const std::optional<TideProvider> pinnedProvider = pinned ? std::optional(pinned->provider) : std::nullopt;
  // Equal values mean that the change came from pickStation or is already known here. A cleared
  // pin gives two empty values, which drop the preference and let the nearest station be chosen.
  if (id == preferredStationId && pinnedProvider == preferredProvider) return;
  preferredStationId = id;
  preferredProvider = pinnedProvider;
  platform::runDetached(loadForPlanningPlace());
}

}  // namespace orvane::weather
