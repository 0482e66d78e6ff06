// The marker list over 10,000 markers: one filter pass with its sort and the
// nearby sections, the page to its first frame (the store read, the rows
// built, filtered and sectioned, the page laid out at 420 x 720 and grabbed)
// and one page of scrolling through the loaded list.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QPixmap>
#include <QScrollBar>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/app_directories.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "user_data/lists/core/list_geometry.h"
#include "user_data/lists/marker_list_filters.h"
#include "user_data/lists/ui/marker_section_list.h"
#include "user_data/lists/ui/user_marker_list_page.h"
#include "user_data/lists/ui/user_marker_sections.h"
#include "user_data/sync/user_data_sync_service.h"
#include "bench/support/scratch_application.h"

namespace {

using namespace orvane::user_data;

constexpr int kMarkers = 10000;
constexpr double kLatitude = 46;
constexpr double kLongitude = 8;

void ensureApplication() { orvane::bench::ensureScratchWidgetApplication("marker_list_bench"); }

bool runUntil(const std::function<bool()>& condition) {
  QDeadlineTimer deadline(std::chrono::seconds(120));
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// Marker i a little north of the previous one, some untitled, some tagged.
nlohmann::json markerJson(int i) {
  nlohmann::json marker = {{"lat", kLatitude + (i % 5000) * 0.0004}, {"lng", kLongitude + (i / 5000) * 0.01},
                           {"icon", 100 + i % 7}, {"ratings", {i % 6, i % 4, 0, 0, 0, 0}}};
  if (i % 40 != 0) marker["title"] = "Marker " + std::to_string(i);
  if (i % 3 == 0) marker["tags"] = "three;view";
  return marker;
}

std::vector<UserDataListRow> memoryRows() {
  std::vector<UserDataListRow> rows;
  for (int i = 0; i < kMarkers; ++i) {
    UserDataListRow row;
    row.sid = "m" + std::to_string(i);
    row.title = i % 40 != 0 ? "Marker " + std::to_string(i) : "Untitled marker";
    row.searchText = row.title;
    row.latitude = kLatitude + (i % 5000) * 0.0004;
    row.longitude = kLongitude + (i / 5000) * 0.01;
    row.iconId = 100 + i % 7;
    row.ratings[0] = i % 6;
    row.modifiedAt = 1'700'000'000'000 + i;
    row.item.data = markerJson(i).dump();
    rows.push_back(std::move(row));
  }
  return rows;
}

void BM_MarkerListFilterSortSection(benchmark::State& state) {
  const std::vector<UserDataListRow> rows = memoryRows();
  const std::unordered_set<std::string> duplicates = possibleDuplicateSids(rows);
  MarkerListFilters filters;
  filters.sortFromTab(false);
  filters.ratings[0] = {2, RatingOperator::atLeast};
  for (auto _ : state) {
    MarkerFilterPass pass(filters, {.search = "marker", .untitledMarker = "Untitled marker", .duplicateSids = &duplicates});
    for (const UserDataListRow& row : rows) {
      pass.add(row, greatCircleMetres(kLatitude, kLongitude, *row.latitude, *row.longitude));
    }
    MarkerFilterResult result = std::move(pass).finish(kMarkers);
    const auto sections = groupRowsByDistanceBand<UserDataListRow>(
        1000,
        [&result](const UserDataListRow& row) { return result.rowDistances.at(row.sid); }, result.rows,
        [](int band) { return std::to_string(band); });
    benchmark::DoNotOptimize(sections.size());
  }
}
BENCHMARK(BM_MarkerListFilterSortSection)->Unit(benchmark::kMillisecond);

// The page to its first frame (the rows load after it, behind the progress
// indicator) or, with `loaded`, until its rows are filtered, sectioned and drawn.
// The markers in the shared store, once per process.
bool storeMarkersOnce() {
  ensureApplication();
  static const bool stored = [] {
    std::vector<UserDataBatchEntry> entries;
    for (int i = 0; i < kMarkers; ++i) entries.push_back({markerJson(i).dump(), "bench" + std::to_string(i)});
    bool done = false;
    orvane::platform::runDetached([](std::vector<UserDataBatchEntry> batch, bool& finished) -> QCoro::Task<> {
      co_await userDataSyncService().importUserDataItems(std::move(batch), OrvaneUserDataKind::marker);
      finished = true;
    }(std::move(entries), done));
    return runUntil([&done] { return done; });
  }();
  return stored;
}

void runPage(benchmark::State& state, bool loaded) {
  if (!storeMarkersOnce()) {
    state.SkipWithError("the markers could not be stored");
    return;
  }
  QWidget window;
  window.resize(420, 720);
  orvane::platform::ui::provideScope(&window, std::make_shared<orvane::platform::ui::Theme>());
  orvane::common::LocalizationScope::provide(&window, orvane::l10n::cards::makeLocaleMessages("en"),
                                             orvane::l10n::viviz::makeLocaleMessages("en"));
  window.show();
  for (auto _ : state) {
    UserMarkerListState::Services services;
    services.sync = &userDataSyncService();
    services.imperial = [] { return false; };
    auto* page = new UserMarkerListPage({.referenceLatitude = kLatitude, .referenceLongitude = kLongitude}, services,
                                        &window);
    page->resize(420, 720);
    page->show();
    const QPixmap first = window.grab();
    benchmark::DoNotOptimize(first.cacheKey());
    orvane::platform::FrameScheduler::instance().pumpFrame();
    if (loaded && !runUntil([page] { return !page->state().loading(); })) {
      state.SkipWithError("the list did not load");
      return;
    }
    const QPixmap frame = window.grab();
    benchmark::DoNotOptimize(frame.cacheKey());
    state.PauseTiming();
    if (!loaded) runUntil([page] { return !page->state().loading(); });
    delete page;
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
void BM_MarkerListPageFirstFrame(benchmark::State& state) { runPage(state, false); }
BENCHMARK(BM_MarkerListPageFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MarkerListPageLoaded(benchmark::State& state) { runPage(state, true); }
BENCHMARK(BM_MarkerListPageLoaded)->Unit(benchmark::kMillisecond)->Iterations(5);

// One page of scrolling through the loaded list: the rows that come into view
// are built and the list is drawn.
void BM_MarkerListScrollPage(benchmark::State& state) {
  if (!storeMarkersOnce()) {
    state.SkipWithError("the markers could not be stored");
    return;
  }
  QWidget window;
  window.resize(420, 720);
  orvane::platform::ui::provideScope(&window, std::make_shared<orvane::platform::ui::Theme>());
  orvane::common::LocalizationScope::provide(&window, orvane::l10n::cards::makeLocaleMessages("en"),
                                             orvane::l10n::viviz::makeLocaleMessages("en"));
  window.show();
  UserMarkerListState::Services services;
  services.sync = &userDataSyncService();
  services.imperial = [] { return false; };
  auto* page = new UserMarkerListPage({.referenceLatitude = kLatitude, .referenceLongitude = kLongitude}, services,
                                      &window);
  page->resize(420, 720);
  page->show();
  if (!runUntil([page] { return !page->state().loading() && page->list()->isVisible(); })) {
    state.SkipWithError("the list did not load");
    return;
  }
  QScrollBar* bar = page->list()->verticalScrollBar();
  for (auto _ : state) {
    bar->setValue(bar->value() + bar->pageStep() > bar->maximum() ? 0 : bar->value() + bar->pageStep());
    QApplication::processEvents();
    const QPixmap frame = page->list()->viewport()->grab();
    benchmark::DoNotOptimize(frame.cacheKey());
  }
  delete page;
}
BENCHMARK(BM_MarkerListScrollPage)->Unit(benchmark::kMillisecond);

}  // namespace
