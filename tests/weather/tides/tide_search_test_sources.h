/*
 * Builds tide stations, series and a set of fake services for tests of the tide search page. A
 * test fills the fields of a FakeSources, hands the result of sources() to the page and afterwards
 * reads what was asked. The fakes look at those fields when they are called, so an answer changed
 * later takes effect with the next request. Times are fixed in June 2026, with the clock at noon
 * on the 1st, so results do not depend on the day of the run.
 */
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <QFuture>
#include <QPromise>
#include <QCoro/QCoroFuture>
#include <memory>

#include "platform/core/value_notifier.h"
#include "source_answers.h"
#include "weather/tides/tide_search_page_state.h"

namespace orvane::weather::tidetest {

using common::FetchOutcome;

inline base::DateTime at(int day, int hour) { return base::DateTime::utc(2026, 6, day, hour); }

inline TideStation stationAt(std::string id, TideProvider provider, double latitude, double longitude) {
  return TideStation{.id = std::move(id), .name = "Station " + id, .latitude = latitude, .longitude = longitude,
                     .region = "", .provider = provider};
}

// Gives 48 hourly heights from 1 June, 00:00, as 1 + sin(h / 2), which swing between 0 and 2 about
// every 12.6 hours. The extremes are set by hand and not computed from the curve: at 9 hours the
// curve has 0.02, the low water 0.1.
inline TideSearchData tideAt(double latitude, double longitude) {
  TideSearchData data;
  data.latitude = latitude;
  data.longitude = longitude;
  for (int h = 0; h < 48; ++h) data.series.push_back({at(1, 0).add(base::Duration::hours(h)), 1.0 + std::sin(h / 2.0)});
  data.extremes = {{at(1, 3), 2.0, true}, {at(1, 9), 0.1, false}};
  return data;
}

// The services a page is given: answers the test sets, and what it was asked.
struct FakeSources {
  // A provider without an entry answers with an empty list, not with a failure.
  std::map<TideProvider, TideStationsResult> lists;
  std::optional<std::pair<std::string, TideProvider>> saved;
  TideSearchResult stationAnswer = answerOf(tideAt(47.6, -122.3));
  TideSearchResult modelAnswer = answerOf(tideAt(47.5, -122.5));
  std::optional<std::pair<double, double>> yearRange;
  std::pair<double, double> place{47.6, -122.3};
  std::vector<std::pair<std::string, int>> stationFetches;
  int modelFetches = 0;
  std::vector<TideSearchInput> queries;
  std::vector<TideSearchHit> hits{{.time = at(2, 6), .height = 0.5, .kind = TideHitKind::rising}};
  platform::ValueNotifier<int> network{0}, pinned{0}, placeMoves{0};
  // While set, model fetches wait until release().
  std::shared_ptr<QPromise<void>> modelGate;
  void holdModel() {
    modelGate = std::make_shared<QPromise<void>>();
    modelGate->start();
  }
  // A waiting fetch holds its own reference to the promise, which therefore outlasts the reset;
  // fetches made afterwards are not held. Without a gate nothing happens.
  void release() {
    if (modelGate) modelGate->finish();
    modelGate.reset();
  }

  // The functions capture this and the notifiers are passed by address, so the FakeSources must
  // stay where it is and outlive whoever uses the result.
  TideSearchSources sources() {
    // Each answer is a copy: a coroutine's co_return moves from what it names.
    TideSearchSources s;
    s.loadStations = [this](TideProvider provider) -> TideStationFetch {
      const auto found = lists.find(provider);
      co_return found == lists.end() ? TideStationsResult(answerOf(TideStationList{})) : TideStationsResult(found->second);
    };
    s.savedStation = [this]() -> QCoro::Task<std::optional<std::pair<std::string, TideProvider>>> { co_return std::optional<std::pair<std::string, TideProvider>>(saved); };
    s.fetchStation = [this](const TideStation& station, int days) -> QCoro::Task<TideSearchResult> {
      stationFetches.emplace_back(station.id, days);
      co_return TideSearchResult(stationAnswer);
    };
    s.stationHeightRange = [this](const TideStation&) -> QCoro::Task<std::optional<std::pair<double, double>>> {
      co_return std::optional<std::pair<double, double>>(yearRange);
    };
    s.fetchModel = [this](double, double) -> QCoro::Task<TideSearchResult> {
      // Counted before the wait, so a test can see the request while its answer is held; the
      // answer itself is read after the wait.
      ++modelFetches;
      if (const std::shared_ptr<QPromise<void>> gate = modelGate) co_await gate->future();
      co_return TideSearchResult(modelAnswer);
    };
    s.search = [this](TideSearchInput query) -> QCoro::Task<std::vector<TideSearchHit>> {
      queries.push_back(query);
      co_return std::vector<TideSearchHit>(hits);
    };
    // The local day is pinned to midnight UTC on 1 June whatever time is passed, and later day
    // starts are counted from there.
    s.startOfLocalDay = [](const base::DateTime&) { return at(1, 0); };
    s.localDayStartAfter = [](const base::DateTime&, int days) { return at(1, 0).add(base::Duration::days(days)); };
    s.networkRestored = &network;
    s.pinnedStationChanges = &pinned;
    s.planningPlaceChanges = &placeMoves;
    s.planningPlace = [this] { return place; };
    s.now = [] { return at(1, 12); };
    return s;
  }
};

// The page's message texts in tests: the key, then each text argument as name=value.
inline std::string keyText(std::string_view key, const common::MessageArguments& arguments) {
  std::string text(key);
  for (const auto& [name, value] : arguments) {
    // Arguments of other kinds leave no trace in the text.
    if (const auto* s = std::get_if<std::string>(&value)) text += " " + name + "=" + *s;
  }
  return text;
}

}  // namespace orvane::weather::tidetest
