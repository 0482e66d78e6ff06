// Counting one keyed request on the UI loop: the day-map update, the
// pruning, the listeners' notice and the preference write, with the
// preference file written once per burst of 100 requests as the store's
// batching does (the goal is under 50 µs a request).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "map/engines/providers/provider_credentials_store.h"
#include "platform/core/preferences.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"

namespace {

using namespace orvane;

void ensureApplication() {
  static QApplication* app = [] {
    const auto home = std::filesystem::temp_directory_path() / ("usage_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "usage_bench";
    static char* argv[] = {name, nullptr};
    auto* application = new QApplication(argc, argv);
    platform::Preferences::reopenForTesting();
    return application;
  }();
  (void)app;
}

void BM_CountKeyedRequest(benchmark::State& state) {
  ensureApplication();
  orvane::testing::ScopedInMemorySecureStore keyring;
  map::ProviderCredentialsStore& store = map::ProviderCredentialsStore::instance();
  store.resetForTesting();
  orvane::testing::runTask(store.load());
  // A year of history for a few providers, as a long-used installation has.
  for (int day = 0; day < 365; ++day) {
    std::int64_t t = (1'700'000'000LL - day * 86'400LL) * 1'000'000LL;
    store.setUsageClockForTesting([t] { return t; });
    for (const char* id : {"gpxz", "google_geocoding", "mapbox_geocoding", "kakao_maps"}) store.recordProviderUsage(id);
  }
  store.setUsageClockForTesting({});
  int burst = 0;
  for (auto _ : state) {
    store.recordProviderUsage("google_geocoding");
    if (++burst == 100) {
      burst = 0;
      // The store's save and the preference file's write, both queued.
      QCoreApplication::processEvents();
    }
  }
  QCoreApplication::processEvents();
  store.resetForTesting();
}
BENCHMARK(BM_CountKeyedRequest)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The same count without the batched writes: what the request itself costs.
void BM_CountKeyedRequestInMemory(benchmark::State& state) {
  ensureApplication();
  orvane::testing::ScopedInMemorySecureStore keyring;
  orvane::map::ProviderCredentialsStore& store = orvane::map::ProviderCredentialsStore::instance();
  store.resetForTesting();
  for (auto _ : state) store.recordProviderUsage("google_geocoding");
  store.resetForTesting();
}
BENCHMARK(BM_CountKeyedRequestInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
