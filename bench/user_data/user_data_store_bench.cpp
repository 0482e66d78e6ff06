// Costs of the user-data store at the size of a heavy user: 100,000 markers,
// and 1,000,000 for the queries whose cost must not grow with the store. The
// list pages must stay well under a frame budget (one page of 50 under 20 ms,
// a text search under 2 ms), a map area's markers cost what the area holds
// (1,313 markers in the box below, under 2 ms at either size), the count of
// live markers does not grow with the store (under 2 ms at either size), and
// a batch save of 1,000 items runs in one transaction.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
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
constexpr int kHugeStoreItems = 1'000'000;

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

// Writes markers 0 to count - 1 in batches of 1000, as an import does.
void fillWithMarkers(UserDataStore& store, int count) {
  for (int start = 0; start < count; start += 1000) {
    std::vector<UserDataBatchEntry> entries;
    for (int i = start; i < start + 1000; ++i) entries.push_back({markerJson(i), std::to_string(1000000 + i)});
    writeUserDataItems(store, entries, OrvaneUserDataKind::marker);
  }
}

// A store of `count` markers, built once per run and size.
UserDataStore& storeOf(int count) {
  static std::map<int, UserDataStore> stores;
  auto found = stores.find(count);
  if (found != stores.end()) return found->second;
  UserDataStore built = openUserDataStoreAt(benchFolder() / ("markers_" + std::to_string(count) + ".db"));
  fillWithMarkers(built, count);
  return stores.emplace(count, std::move(built)).first->second;
}

UserDataStore& largeStore() { return storeOf(kLargeStoreItems); }

void BM_WriteBatchOf1000NewItems(benchmark::State& state) {
  UserDataStore store = openUserDataStoreAt(benchFolder() / "batch.db");
  std::vector<UserDataBatchEntry> entries;
  for (int i = 0; i < 1000; ++i) entries.push_back({markerJson(i), std::nullopt});
  for (auto _ : state) benchmark::DoNotOptimize(writeUserDataItems(store, entries, OrvaneUserDataKind::marker));
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_WriteBatchOf1000NewItems)->Unit(benchmark::kMillisecond);

// An empty store filled with 100,000 markers: every batch pays for the
// indexes of a store that grows to that size.
void BM_FillStoreWithMarkers(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path path = benchFolder() / ("fill_" + std::to_string(run++) + ".db");
    UserDataStore store = openUserDataStoreAt(path);
    state.ResumeTiming();
    fillWithMarkers(store, count);
    state.PauseTiming();
    store.close();
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path.string() + suffix);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FillStoreWithMarkers)->Arg(kLargeStoreItems)->Iterations(1)->Unit(benchmark::kMillisecond);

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
    benchmark::DoNotOptimize(queryUserDataItems(store, OrvaneUserDataKind::marker, 50, std::string("1050000")));
  }
}
BENCHMARK(BM_KeysetPageOf50)->Unit(benchmark::kMillisecond);

// A search of the first page of 50 newest matches, at the store size of the
// argument: a text that few items hold (11 here), one that every seventh
// holds, one of two characters (served by the walk), and one nobody holds.
void textSearch(benchmark::State& state, const char* text) {
  UserDataStore& store = storeOf(static_cast<int>(state.range(0)));
  std::size_t found = 0;
  for (auto _ : state) {
    const auto items = queryUserDataItems(store, OrvaneUserDataKind::marker, 50, std::nullopt, text);
    found = items.size();
    benchmark::DoNotOptimize(items);
  }
  state.counters["found"] = static_cast<double>(found);
}

void BM_TextSearchPageOf50(benchmark::State& state) { textSearch(state, "marker 4242"); }
BENCHMARK(BM_TextSearchPageOf50)->Arg(kLargeStoreItems)->Arg(kHugeStoreItems)->Unit(benchmark::kMillisecond);

void BM_TextSearchCommonText(benchmark::State& state) { textSearch(state, "SUMMIT"); }
BENCHMARK(BM_TextSearchCommonText)->Arg(kLargeStoreItems)->Unit(benchmark::kMillisecond);

void BM_TextSearchTwoCharacters(benchmark::State& state) { textSearch(state, "42"); }
BENCHMARK(BM_TextSearchTwoCharacters)->Arg(kLargeStoreItems)->Unit(benchmark::kMillisecond);

void BM_TextSearchWithoutMatch(benchmark::State& state) { textSearch(state, "nowhere"); }
BENCHMARK(BM_TextSearchWithoutMatch)->Arg(kLargeStoreItems)->Unit(benchmark::kMillisecond);

void BM_SummaryPageOf1000(benchmark::State& state) {
  UserDataStore& store = largeStore();
  for (auto _ : state) {
    benchmark::DoNotOptimize(queryUserDataItemSummaries(store, "1050000", OrvaneUserDataKind::marker));
  }
}
BENCHMARK(BM_SummaryPageOf1000)->Unit(benchmark::kMillisecond);

// The markers of a map area (1,313 of them) at the store size of the argument.
void BM_MarkersInBox(benchmark::State& state) {
  UserDataStore& store = storeOf(static_cast<int>(state.range(0)));
  std::size_t found = 0;
  for (auto _ : state) {
    const auto items = queryUserDataItemsInBox(store, 3000, 46.0, 7.0, 45.8, 6.5);
    found = items.size();
    benchmark::DoNotOptimize(items);
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_MarkersInBox)->Arg(kLargeStoreItems)->Arg(kHugeStoreItems)->Unit(benchmark::kMillisecond);

// Every marker of the store: the largest area a caller asks for.
void BM_MarkersInTheWorld(benchmark::State& state) {
  UserDataStore& store = largeStore();
  for (auto _ : state) benchmark::DoNotOptimize(queryUserDataItemsInBox(store, 100000, 90, 180, -90, -180));
}
BENCHMARK(BM_MarkersInTheWorld)->Unit(benchmark::kMillisecond);

// The live markers of the store, at the store size of the argument.
void BM_CountLiveItems(benchmark::State& state) {
  UserDataStore& store = storeOf(static_cast<int>(state.range(0)));
  std::int64_t counted = 0;
  for (auto _ : state) {
    counted = countUserDataItems(store, OrvaneUserDataKind::marker);
    benchmark::DoNotOptimize(counted);
  }
  state.counters["counted"] = static_cast<double>(counted);
}
BENCHMARK(BM_CountLiveItems)->Arg(kLargeStoreItems)->Arg(kHugeStoreItems)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane::user_data
