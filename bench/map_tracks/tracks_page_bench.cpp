// The tracks page over 1,000 stored tracks to its first frame: the page built
// from the loaded index, its rows sorted, sectioned and laid out at 420 x 720,
// and grabbed (the goal is under 200 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QPixmap>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/support/scratch_application.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/selection/ui/tracks/user_track_list_page.h"
#include "platform/core/async.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/track_index.h"

namespace {

using namespace orvane;

constexpr int kTracks = 1000;

// Tests the condition before the deadline, so one that already holds returns true without running
// the event loop. Otherwise events are handled in slices of at most 5 ms until it holds, or 120 s
// pass and the result is false.
bool runUntil(const std::function<bool()>& condition) {
  QDeadlineTimer deadline(std::chrono::seconds(120));
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// Track i: a short walk, flight or rocket path over a day of its own.
nlohmann::json trackJson(int i) {
  nlohmann::json samples = nlohmann::json::array();
  for (int s = 0; s < 20; ++s) {
    samples.push_back(nlohmann::json::array({46.0 + i * 0.001 + s * 0.0005, 7.0 + s * 0.0005, 0, nullptr, nullptr,
                                             nullptr, nullptr}));
  }
  // Milliseconds, one day apart: track 2 starts at 1,700,172,800,000 and ends 30 minutes later.
  // The cast comes before the multiplication because i * 86,400,000 would overflow a 32-bit int
  // from i = 25 on.
  const std::int64_t start = 1'700'000'000'000 + static_cast<std::int64_t>(i) * 86'400'000;
  return {{"t", "Track " + std::to_string(i)}, {"s", samples}, {"os", start}, {"oe", start + 1'800'000},
          {"k", i % 3},  {"tm", 0},          {"n", 20},     {"src", i % 2 ? "walks.gpx" : "flights.kml"},
          {"vis", i % 4 == 0}};
}

// The tracks in the store and the index loaded, once per process.
bool storeTracksOnce() {
  bench::ensureScratchWidgetApplication("tracks_page_bench");
  // The static keeps the first outcome, failure included, so later calls neither import again nor
  // retry.
  static const bool stored = [] {
    std::vector<user_data::UserDataBatchEntry> entries;
    for (int i = 0; i < kTracks; ++i) entries.push_back({trackJson(i).dump(), "benchtrk" + std::to_string(i)});
    bool done = false;
    // The batch and the flag are passed as parameters, which the coroutine frame keeps; captures
    // would die with the temporary lambda at its first suspension.
    platform::runDetached([](std::vector<user_data::UserDataBatchEntry> batch, bool& finished) -> QCoro::Task<> {
      co_await user_data::userDataSyncService().importUserDataItems(std::move(batch),
                                                                   user_data::OrvaneUserDataKind::track);
      co_await user_data::trackIndex().load();
      finished = true;
    }(std::move(entries), done));
    // The flag is set after the index load, so the count is read only then. Any number other than
    // 1,000 counts as a failure.
    return runUntil([&done] { return done; }) && user_data::trackIndex().tracks().size() == kTracks;
  }();
  return stored;
}

void tracksPageFirstFrame(benchmark::State& state) {
  if (!storeTracksOnce()) {
    state.SkipWithError("the tracks could not be stored");
    return;
  }
  QWidget window;
  window.resize(420, 720);
  // Theme and messages are provided on the window before any page is built as its child.
  platform::ui::provideScope(&window, std::make_shared<platform::ui::Theme>());
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  window.show();
  for (auto _ : state) {
    auto* page = new map::UserTrackListPage(&window);
    page->resize(420, 720);
    page->show();
    // Renders the window and its children at once, so the frame needs no turn of the event loop.
    const QPixmap first = window.grab();
    benchmark::DoNotOptimize(first.cacheKey());
    // The row check, the page's deletion and the events left over from it stay off the clock.
    // Deleting the page each round also keeps old pages from piling up in the window and being
    // grabbed again.
    state.PauseTiming();
    if (page->displayed().size() != kTracks) {
      state.SkipWithError("the page does not list every track");
      delete page;
      return;
    }
    delete page;
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(tracksPageFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
