// Upload rate of the user-data sync: 1,000 items written locally are pushed
// to a real backend (the tests' parse-server peer over PostgreSQL on this
// machine), as after a long offline session: fifty to a batch request, each
// recorded on its own result. Reported as items per second (goal: 1,000).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "bench/support/scratch_application.h"
#include "platform/core/http_client.h"
#include "support/backend_peer.h"
#include "user_data/account/account_service.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/sync_exchange.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;

constexpr int kItemCount = 1000;

template <typename T>
QCoro::Task<> keep(QCoro::Task<T> task, T& into, bool& done) {
  into = co_await std::move(task);
  done = true;
}

template <typename T>
T await(QCoro::Task<T> task) {
  T value{};
  bool done = false;
  QCoro::Task<> waiting = keep(std::move(task), value, done);
  while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return value;
}

void BM_PushThousandDirtyItems(benchmark::State& state) {
  bench::ensureScratchApplication("user_data_sync_bench");
  testing::BackendPeer peer;
  peer.useAsAppBackend();
  AccountService accounts;
  const json reply = await(accounts.sendAccountRequest(
      {.method = "POST", .path = "/users", .body = json{{"username", "bench"}, {"password", "bench pass"}}}));
  const CloudUser user{.objectId = reply.at("objectId"), .username = "bench", .sessionToken = reply.at("sessionToken")};

  // A store of items written locally, none of them uploaded yet.
  const auto storeOfPendingItems = [](const std::string& prefix) {
    UserDataStore store = openUserDataStoreAt(kInMemoryUserDataPath);
    std::vector<UserDataBatchEntry> entries;
    for (int i = 0; i < kItemCount; ++i) {
      const std::string number = std::to_string(i);
      entries.push_back({.json = json{{"title", number}, {"lat", 46.0 + i * 1e-4}, {"lng", 8.0}}.dump(),
                         .sid = std::string(prefix).append(number)});
    }
    writeUserDataItems(store, entries, OrvaneUserDataKind::marker);
    return store;
  };
  // A backend in service has the class and its columns, and its server code
  // runs compiled: the first thousand stores of a fresh peer create the one
  // and warm up the other, which is no part of the rate.
  {
    UserDataStore store = storeOfPendingItems("warm-up-");
    UserDataSyncClient client(platform::HttpClient{}, user, UserDataSyncRun{});
    await(pushPending(store, client, std::nullopt));
  }

  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // New ids each round, so that every round creates its objects.
    UserDataStore store = storeOfPendingItems(std::to_string(round).append("-"));
    UserDataSyncClient client(platform::HttpClient{}, user, UserDataSyncRun{});
    ++round;
    state.ResumeTiming();
    const std::int64_t pushed = await(pushPending(store, client, std::nullopt));
    if (pushed != kItemCount) state.SkipWithError("not every item was pushed");
  }
  state.SetItemsProcessed(state.iterations() * kItemCount);
}
BENCHMARK(BM_PushThousandDirtyItems)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

}  // namespace
}  // namespace orvane::user_data
