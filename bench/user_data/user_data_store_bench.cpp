// Costs of the user-data store at the size of a heavy user: 100,000 markers.
// The list pages must stay well under a frame budget (one page of 50 and a
// text search each under 20 ms), and a batch save of 1,000 items runs in one
// transaction.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/user_data_writes.h"

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;

constexpr int kLargeStoreItems = 100'000;

// A scratch folder removed at exit (after the stores, which were opened later).
class BenchFolder {
 public:
  BenchFolder() : path_(fs::temp_directory_path() / ("orvane_user_data_bench_" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& benchFolder() {
  static const BenchFolder folder;
  return folder.path();
}

// A marker as the marker editor writes it, spread over the Alps.
std::string markerJson(int i) {
  const double lat = 45.5 + (i % 1000) * 0.002;
  const double lng = 6.0 + (i / 1000) * 0.04;
  return R"({"title":"Marker )" + std::to_string(i) + R"(","tags":")" + (i % 7 == 0 ? "summit" : "view") +
         R"(","lat":)" + std::to_string(lat) + R"(,"lng":)" + std::to_string(lng) +
         R"(,"icon":101,"description":"A place worth a second visit at blue hour.","height":12})";
}

// The 100,000-marker store, built once per run.
UserDataStore& largeStore() {
  static UserDataStore store = [] {
    UserDataStore built = openUserDataStoreAt(benchFolder() / "large.db");
    for (int start = 0; start < kLargeStoreItems; start += 1000) {
      std::vector<UserDataBatchEntry> entries;
      for (int i = start; i < start + 1000; ++i) entries.push_back({markerJson(i), std::to_string(100000 + i)});
      writeUserDataItems(built, entries, OrvaneUserDataKind::marker);
    }
    return built;
  }();
  return store;
}

void BM_WriteBatchOf1000NewItems(benchmark::State& state) {
  UserDataStore store = openUserDataStoreAt(benchFolder() / "batch.db");
  std::vector<UserDataBatchEntry> entries;
  for (int i = 0; i < 1000; ++i) entries.push_back({markerJson(i), std::nullopt});
  for (auto _ : state) benchmark::DoNotOptimize(writeUserDataItems(store, entries, OrvaneUserDataKind::marker));
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_WriteBatchOf1000NewItems)->Unit(benchmark::kMillisecond);

void BM_WriteOneItem(benchmark::State& state) {
  UserDataStore store = openUserDataStoreAt(benchFolder() / "single.db");
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(writeUserDataItem(store, markerJson(i++), OrvaneUserDataKind::marker, "one", std::nullopt));
  }
}
BENCHMARK(BM_WriteOneItem)->Unit(benchmark::kMicrosecond);

void BM_FirstPageOf50NewestFirst(benchmark::State& state) {
  UserDataStore& store = largeStore();
  for (auto _ : state) benchmark::DoNotOptimize(queryUserDataItems(store, OrvaneUserDataKind::marker, 50));
}
BENCHMARK(BM_FirstPageOf50NewestFirst)->Unit(benchmark::kMillisecond);

void BM_KeysetPageOf50(benchmark::State& state) {
  UserDataStore& store = largeStore();
  for (auto _ : state) {
    benchmark::DoNotOptimize(queryUserDataItems(store, OrvaneUserDataKind::marker, 50, std::string("150000")));
  }
}
BENCHMARK(BM_KeysetPageOf50)->Unit(benchmark::kMillisecond);

void BM_TextSearchPageOf50(benchmark::State& state) {
  UserDataStore& store = largeStore();
  for (auto _ : state) {
    benchmark::DoNotOptimize(queryUserDataItems(store, OrvaneUserDataKind::marker, 50, std::nullopt, "marker 4242"));
  }
}
BENCHMARK(BM_TextSearchPageOf50)->Unit(benchmark::kMillisecond);

void BM_SummaryPageOf1000(benchmark::State& state) {
  UserDataStore& store = largeStore();
  for (auto _ : state) {
    benchmark::DoNotOptimize(queryUserDataItemSummaries(store, "150000", OrvaneUserDataKind::marker));
  }
}
BENCHMARK(BM_SummaryPageOf1000)->Unit(benchmark::kMillisecond);

void BM_MarkersInBox(benchmark::State& state) {
  UserDataStore& store = largeStore();
  for (auto _ : state) {
    benchmark::DoNotOptimize(queryUserDataItemsInBox(store, 3000, 46.0, 7.0, 45.8, 6.5));
  }
}
BENCHMARK(BM_MarkersInBox)->Unit(benchmark::kMillisecond);

void BM_CountLiveItems(benchmark::State& state) {
  UserDataStore& store = largeStore();
  for (auto _ : state) benchmark::DoNotOptimize(countUserDataItems(store, OrvaneUserDataKind::marker));
}
BENCHMARK(BM_CountLiveItems)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane::user_data
