/*
 * Holds the state of the tide search page: it picks a station near the planning place, loads that
 * station's or the model's tides, derives the height slider's range and runs the search. A full
 * load goes through loadTideSearchData, loadTideSearchSeries, applyTideSearchData and
 * runTideSearch in that order; a change of source or window enters at the series step. Settings
 * and hits live in the shared tideSearchSession(), while the loaded waters belong to the page.
 * Coroutines hold a copy of alive_ and test it before touching the page again after a wait,
 * because dispose() may have run meanwhile.
 */
#include "weather/tides/tide_search_page_state.h"

#include <QCoro/QCoroFuture>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "common/format/small_values.h"
#include "common/net/fetch_outcome.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "weather/tides/tide_search_map_point.h"

namespace orvane::weather {
namespace {

// The providers in the order their station lists are asked for and searched.
constexpr TideProvider kLoadOrder[] = {
    TideProvider::noaa,         TideProvider::dfo, TideProvider::hko, TideProvider::kartverket,
    TideProvider::dmi,          TideProvider::meteogalicia, TideProvider::jma, TideProvider::cwa,
    TideProvider::marineInstitute, TideProvider::linz,
};

// The value written with `decimals` decimals and read back, as stored values are.
double throughText(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return std::strtod(buffer, nullptr);
}

}  // namespace

// Hands out one instance by reference, made at the first call, so a change made through it is seen
// by later callers.
TideSearchSources& tideSearchSources() {
  static TideSearchSources sources;
  return sources;
}

std::pair<double, double> tideSliderRange(double low, double high) {
  return {throughText(std::floor(low * 10) / 10, 1), throughText(std::ceil(high * 10) / 10, 1)};
}

TideSearchPageState::TideSearchPageState(bool panel, double heightFactor, TideSearchSources sources)
    : panel_(panel), heightFactor_(heightFactor), sources_(std::move(sources)) {}

TideSearchPageState::~TideSearchPageState() { dispose(); }

void TideSearchPageState::setHeightFactor(double factor) {
  // Clamped before the comparison, so a drag past the end (1.4 while the factor is already 1)
  // notifies nobody.
  factor = std::clamp(factor, 0.0, 1.0);
  if (factor == heightFactor_) return;
  heightFactor_ = factor;
  bump();
}

std::string TideSearchPageState::message(std::string_view key, const common::MessageArguments& arguments) const {
  return text ? text(key, arguments) : std::string(key);
}

std::pair<double, double> TideSearchPageState::place() const {
  return sources_.planningPlace ? sources_.planningPlace() : std::pair<double, double>{0, 0};
}

void TideSearchPageState::init() {
  if (sources_.networkRestored) {
    listening_.push_back(sources_.networkRestored->addListener([this] { onSearchPageNetworkRestored(); }));
  }
  if (sources_.planningPlaceChanges) {
    listening_.push_back(sources_.planningPlaceChanges->addListener([this] { onSearchPagePlaceChanged(); }));
  }
  if (sources_.pinnedStationChanges) {
    listening_.push_back(
        sources_.pinnedStationChanges->addListener([this] { onSearchPageStationChoiceChanged(); }));
  }
  listening_.push_back(tideSearchSession().addListener([this] { onSearchPageSelectionChanged(); }));
  lastSelectedIndex_ = tideSearchSession().selectedIndex;
  // Shares ownership of the flag, so it can still be read after the page is destroyed.
  const std::shared_ptr<bool> alive = alive_;
  // The lambda captures nothing and takes parameters instead: those are copied into the
  // coroutine's frame, whereas captures would vanish with the temporary lambda at the first
  // suspension.
  platform::runDetached([](TideSearchPageState* self, std::shared_ptr<bool> alive) -> QCoro::Task<> {
    co_await tideSearchSession().ensureSessionRestored();
    if (!*alive) co_return;
    co_await self->loadTideSearchData();
  }(this, alive));
}

void TideSearchPageState::dispose() {
  // The destructor calls this too, so a second call must do nothing.
  if (!*alive_) return;
  *alive_ = false;
  listening_.clear();
  if (panel_) withdrawTideSearchMapGroup(this);
}

// Without a station the page works from the model whatever the session says; the session's own
// choice is left alone and applies again once a station is found.
TideSource TideSearchPageState::effectiveTideSource() const {
  return hasStation_ ? tideSearchSession().source : TideSource::global;
}

QCoro::Task<> TideSearchPageState::loadTideSearchData() {
  const std::shared_ptr<bool> alive = alive_;
  if (!*alive) co_return;
  loading_ = true;
  bump();
  const auto [latitude, longitude] = place();
  if (latitude != 0 && sources_.loadStations) {
    std::vector<TideProvider> providers;
    for (TideProvider provider : kLoadOrder) {
      if (tideProviderCovers(provider, latitude, longitude)) providers.push_back(provider);
    }
    // Every covering service at once; then the answers in provider order.
    std::vector<TideStationFetch> loads;
    loads.reserve(providers.size());
    for (TideProvider provider : providers) loads.push_back(sources_.loadStations(provider));
    std::vector<TideStationsResult> answers;
    answers.reserve(loads.size());
    // Waiting in request order keeps answers[i] paired with providers[i], whichever service
    // replies first; the loops below rely on that.
    for (auto& load : loads) answers.push_back(co_await std::move(load));
    if (!*alive) co_return;

    // Cleared only now, so the earlier lists stay readable while the new ones are on their way.
    stationLists_.clear();
    std::vector<std::string> failed;
    std::optional<common::FetchOutcome> lastOutcome;
    for (std::size_t i = 0; i < answers.size(); ++i) {
      if (!answers[i]) {
        failed.push_back(countryLabel ? countryLabel(providers[i])
                                               : std::string(tideProviderName(providers[i])));
        // Each failure overwrites this, so the single warning names all failed countries but gives
        // the reason of the last one in load order.
        lastOutcome = answers[i].error().outcome();
      } else {
        stationLists_.insert_or_assign(providers[i], answers[i]->value);
      }
    }
    if (!failed.empty()) {
      std::string countries;
      for (const std::string& country : failed) countries += (countries.empty() ? "" : ", ") + country;
      issues_.addIssueWarning(
          message("noaa_tide_country_load_failed",
                  {{"countries", countries},
                   {"reason", message(common::fetchOutcomeMessageKey(*lastOutcome))}}));
    }

    std::optional<std::pair<std::string, TideProvider>> saved;
    if (sources_.savedStation) saved = co_await sources_.savedStation();
    if (!*alive) co_return;

    std::optional<TideStation> taken;
    if (saved) {
      for (std::size_t i = 0; i < answers.size() && !taken; ++i) {
        if (!answers[i]) continue;
        const auto& list = answers[i]->value;
        const auto found = std::find_if(list.begin(), list.end(), [&](const TideStation& station) {
          // The id counts only together with its provider, since two services may use the same id.
          return station.id == saved->first && station.provider == saved->second;
        });
        if (found == list.end()) continue;
        // The first list holding it decides, even when it is too far away.
        if (common::haversineKm(latitude, longitude, found->latitude, found->longitude) <= kSavedStationMaxKm) {
          taken = *found;
        }
        break;
      }
    }
    // With no saved station taken, the nearest one of all the lists is used. Both comparisons are
    // strict, so at equal distance the earlier service in kLoadOrder wins, and within a list the
    // earlier station.
    if (!taken) {
      double best = std::numeric_limits<double>::infinity();
      for (const auto& answer : answers) {
        if (!answer || answer->value.empty()) continue;
        const TideStation* nearest = nullptr;
        double nearestKm = std::numeric_limits<double>::infinity();
        for (const TideStation& station : answer->value) {
          const double km = common::haversineKm(latitude, longitude, station.latitude, station.longitude);
          if (km < nearestKm) {
            nearestKm = km;
            nearest = &station;
          }
        }
        if (nearest != nullptr && nearestKm < best) {
          best = nearestKm;
          taken = *nearest;
        }
      }
    }
    station_ = taken;
    hasStation_ = taken.has_value();
  }
  // Must follow the choice of station, which decides between station and model data. The map point
  // comes after it because it uses the coordinates of the loaded data.
  const bool ok = co_await loadTideSearchSeries();
  if (!*alive) co_return;
  loading_ = false;
  bump();
  publishTideSearchMapPoint();
  if (ok) co_await runTideSearch();
}

// Gives true only when new waters were applied, which callers take as leave to search. A failed
// fetch, a disposed page or too little data gives false.
QCoro::Task<bool> TideSearchPageState::loadTideSearchSeries() {
  const std::shared_ptr<bool> alive = alive_;
  const auto [latitude, longitude] = place();
  const TideSearchSession& session = tideSearchSession();
  if (hasStation_ && session.source == TideSource::noaa && station_ && sources_.fetchStation) {
    // A copy, because another load may replace station_ while this one waits.
    const TideStation station = *station_;
    // Started before the height range is awaited, so the two requests overlap. It asks for one day
    // more than the search window: 7 days fetch 8.
    QCoro::Task<TideSearchResult> fetching = sources_.fetchStation(station, session.noaaDays + 1);
    std::optional<std::pair<double, double>> range;
    if (sources_.stationHeightRange) range = co_await sources_.stationHeightRange(station);
    const TideSearchResult result = co_await std::move(fetching);
    if (!*alive) co_return false;
    co_return applyTideSearchData(result, range);
  }
  if (!sources_.fetchModel) co_return false;
  const TideSearchResult result = co_await sources_.fetchModel(latitude, longitude);
  if (!*alive) co_return false;
  co_return applyTideSearchData(result);
}

// On a failure, or an answer too short to use, it returns before series_ and extremes_ are
// assigned, so the earlier waters remain.
bool TideSearchPageState::applyTideSearchData(const TideSearchResult& result,
                                              std::optional<std::pair<double, double>> yearRange) {
  if (!result) {
    loadFailed_ = true;
    if (*alive_) issues_.addIssueError(message(result.error().messageKey()));
    return false;
  }
  cachedAt_ = result->fromCache ? result->fetchedAt : std::nullopt;
  if (result->fromCache && *alive_) {
    issues_.addIssueWarning(message(common::fetchOutcomeMessageKey(common::FetchOutcome::offline)));
  }
  const TideSearchData& data = result->value;
  loadFailed_ = false;
  // Usable data has at least two heights or one extreme. This also guarantees that the list of
  // heights below is not empty when front() is read.
  if (data.series.size() <= 1 && data.extremes.empty()) return false;

  // The range of the waters, else of the series; a NaN met after the first
  // height is passed over.
  std::vector<double> heights;
  if (!data.extremes.empty()) {
    for (const TideExtreme& extreme : data.extremes) heights.push_back(extreme.height);
  } else {
    for (const TidePoint& point : data.series) heights.push_back(point.height);
  }
  double low = heights.front();
  double high = heights.front();
  for (std::size_t i = 1; i < heights.size(); ++i) {
    if (std::isnan(heights[i])) continue;
    low = std::min(low, heights[i]);
    high = std::max(high, heights[i]);
  }
  series_ = data.series;
  extremes_ = data.extremes;
  dataLatitude_ = data.latitude;
  dataLongitude_ = data.longitude;
  // The year's range can only widen the slider: waters from -0.2 to 1.1 with a year from -0.6 to
  // 1.4 give -0.6 to 1.4.
  if (yearRange) {
    // With a NaN, the result of std::min and std::max depends on the order of the arguments; here
    // a NaN on either side gives NaN.
    const auto nanAware = [](double a, double b, bool lower) {
      if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
      return lower ? std::min(a, b) : std::max(a, b);
    };
    low = nanAware(low, yearRange->first, true);
    high = nanAware(high, yearRange->second, false);
  }
  std::tie(minHeight_, maxHeight_) = tideSliderRange(low, high);
  TideSearchSession& session = tideSearchSession();
  // A target outside the new range moves to its middle: with a slider from -0.5 to 1.3, a target
  // of 2.0 becomes 0.4.
  if (session.targetHeight < minHeight_ || session.targetHeight > maxHeight_) {
    // Not notified or stored here: the next change or search stores it.
    session.targetHeight = throughText((minHeight_ + maxHeight_) / 2, 2);
  }
  bump();
  return true;
}

QCoro::Task<> TideSearchPageState::runTideSearch() {
  const std::shared_ptr<bool> alive = alive_;
  if (!*alive || !holdsData() || !sources_.search) co_return;
  searching_ = true;
  bump();
  const TideSearchSession& session = tideSearchSession();
  const bool stationMode = effectiveTideSource() == TideSource::noaa && station_.has_value();
  const base::DateTime now = sources_.now ? sources_.now() : base::DateTime::now();
  // The query takes copies of the waters and settings, so changes made while the search runs do
  // not affect it.
  TideSearchInput query;
  query.series = series_;
  query.extremes = extremes_;
  query.dir = session.dir;
  query.event = session.event;
  // Starts at the beginning of the local day rather than at the present moment, so waters earlier
  // today can be found too.
  query.start = sources_.startOfLocalDay ? sources_.startOfLocalDay(now) : now;
  // Only a station search gets an end here; it follows the window chosen in the session.
  if (stationMode && sources_.localDayStartAfter) query.end = sources_.localDayStartAfter(now, session.noaaDays);
  // One threshold serves both modes: 1.2 becomes the least high water in mode high and the
  // greatest low water in mode low. Other modes set neither limit.
  if (session.mode == TideTargetMode::high) query.highMin = session.threshold;
  if (session.mode == TideTargetMode::low) query.lowMax = session.threshold;
  query.latitude = dataLatitude_;
  query.longitude = dataLongitude_;
  query.targetHeight = session.targetHeight;
  query.mode = session.mode;
  std::vector<TideSearchHit> hits = co_await sources_.search(std::move(query));
  if (!*alive) co_return;
  const auto [latitude, longitude] = place();
  TideSearchSession& shared = tideSearchSession();
  // onSearchPagePlaceChanged later measures from this place to decide whether the hits still
  // apply.
  shared.lat = latitude;
  shared.lng = longitude;
  shared.dataLat = dataLatitude_;
  shared.dataLng = dataLongitude_;
  if (stationMode) {
    shared.stationId = station_->id;
    shared.stationProvider = station_->provider;
    shared.stationName = station_->name;
  } else {
    // Clears what an earlier station search left, so model hits are not shown under that station's
    // name.
    shared.stationId.reset();
    shared.stationProvider.reset();
    shared.stationName.reset();
  }
  // Comes after the fields above, so that whoever reads the session once the hits are in finds the
  // place and station that go with them.
  setTideSearchResults(std::move(hits));
  searching_ = false;
  bump();
}

QCoro::Task<> TideSearchPageState::selectTideSearchSource(TideSource source) {
  const std::shared_ptr<bool> alive = alive_;
  if (!*alive || source == tideSearchSession().source) co_return;
  // Stored before the load, because loadTideSearchSeries reads the source from the session.
  updateTideSearchSession([source](TideSearchSession& session) { session.source = source; });
  loading_ = true;
  bump();
  const bool ok = co_await loadTideSearchSeries();
  if (!*alive) co_return;
  loading_ = false;
  bump();
  publishTideSearchMapPoint();
  if (ok) co_await runTideSearch();
}

QCoro::Task<> TideSearchPageState::selectTideSearchWindow(int days) {
  const std::shared_ptr<bool> alive = alive_;
  if (!*alive) co_return;
  // The window sets how many days are fetched as well as where the search ends, so the series is
  // loaded again and not just searched again.
  updateTideSearchSession([days](TideSearchSession& session) { session.noaaDays = days; });
  searching_ = true;
  bump();
  const bool ok = co_await loadTideSearchSeries();
  if (!*alive) co_return;
  if (ok) {
    co_await runTideSearch();
  } else {
    // No search follows a failed load, so the flag set above has to be cleared here.
    searching_ = false;
    bump();
  }
}

void TideSearchPageState::publishTideSearchMapPoint() {
  if (!panel_ || !*alive_) return;
  publishTideSearchMapGroup(*this);
}

void TideSearchPageState::selectFromList(int index) {
  // Set before selectHit, so that onSearchPageSelectionChanged can tell this selection from one
  // made elsewhere.
  selectionFromList_ = true;
  tideSearchSession().selectHit(index);
}

void TideSearchPageState::onSearchPageNetworkRestored() {
  if (*alive_) reloadSearchPageIfEmpty();
}

void TideSearchPageState::reloadSearchPageIfEmpty() {
  // The same measure of usable data as in applyTideSearchData: a page that already has waters is
  // not reloaded when the network returns.
  if (series_.size() < 2 && extremes_.empty()) platform::runDetached(loadTideSearchData());
}

void TideSearchPageState::onSearchPagePlaceChanged() {
  if (!*alive_) return;
  const auto [latitude, longitude] = place();
  TideSearchSession& session = tideSearchSession();
  // Measured from the place of the last search, not from the previous place, so several small
  // moves add up until the hits are dropped. The tides are reloaded after any move.
  if (session.searched &&
      common::haversineKm(session.lat, session.lng, latitude, longitude) >= kClearResultsKm) {
    session.clearSearchResults();
  }
  platform::runDetached(loadTideSearchData());
}

void TideSearchPageState::onSearchPageStationChoiceChanged() {
  // Runs the full load, since only loadTideSearchData reads the saved station and chooses again.
  if (*alive_) platform::runDetached(loadTideSearchData());
}

void TideSearchPageState::onSearchPageSelectionChanged() {
  if (!*alive_) return;
  // Read and reset at once, so the mark covers a single notification and the next one counts as
  // coming from elsewhere.
  const bool fromList = selectionFromList_;
  selectionFromList_ = false;
  const std::optional<int> index = tideSearchSession().selectedIndex;
  // Asks for a reveal only when the selection moved to another hit from outside the list: from 2
  // to 5 sets 5, while clearing the selection leaves revealIndex_ as it was.
  if (index != lastSelectedIndex_ && !fromList && index) revealIndex_ = index;
  lastSelectedIndex_ = index;
  bump();
}

}  // namespace orvane::weather
