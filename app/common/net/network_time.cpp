#include "common/net/network_time.h"

#include <exception>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline net {
namespace {

using base::DateTime;
using base::Duration;

constexpr Duration kResyncInterval = Duration::minutes(30);

std::optional<std::vector<std::string>>& defaultServersForTesting() {
  static std::optional<std::vector<std::string>> servers;
  return servers;
}

Duration currentOffset() {
  const auto& answer = timeSyncState().value().lastSample;
  return answer ? answer->offset : Duration();
}

}  // namespace

platform::ValueNotifier<TimeSyncState>& timeSyncState() {
  static platform::ValueNotifier<TimeSyncState> state;
  return state;
}

std::vector<std::string> timeSyncServers() {
  if (auto configured = platform::Preferences::instance().getStringList(kTimeSyncServersKey)) return *configured;
  if (defaultServersForTesting()) return *defaultServersForTesting();
  return {"time.google.com", "time.cloudflare.com", "pool.ntp.org",
          "time.apple.com",  "time.windows.com",    "time.nist.gov"};
}

void useDefaultTimeServersForTesting(std::optional<std::vector<std::string>> servers) {
  defaultServersForTesting() = std::move(servers);
}

DateTime syncedNow() { return DateTime::now().add(currentOffset()); }

DateTime syncedNowUtc() { return syncedNow().toUtc(); }

QCoro::Task<> ensureTimeSync() {
  const TimeSyncState& state = timeSyncState().value();
  if (state.running) co_return;
  if (!state.lastSyncAt || DateTime::now().difference(*state.lastSyncAt) >= kResyncInterval) {
    co_await runTimeSync();
  }
}

QCoro::Task<> runTimeSync() {
  auto& state = timeSyncState();
  if (state.value().running) co_return;
  const TimeSyncState previous = state.value();
  state.setValue({previous.lastSample, previous.lastSyncAt, true});
  try {
    // Every query starts here, so the servers are asked in parallel.
    std::vector<QCoro::Task<std::optional<NtpSample>>> queries;
    for (const std::string& server : timeSyncServers()) queries.push_back(queryNtpServer(server));
    std::vector<NtpSample> answers;
    for (auto& query : queries) {
      if (auto answer = co_await query) answers.push_back(std::move(*answer));
    }
    if (const auto chosen = pickNtpSample(answers)) {
      platform::logLine("timesync: " + chosen->server + " offset " + std::to_string(chosen->offset.inMilliseconds()) +
                        " ms (rtt " + std::to_string(chosen->roundTrip.inMilliseconds()) + " ms)");
      state.setValue({*chosen, DateTime::now(), false});
      co_return;
    }
    platform::logLine("timesync: no server answered");
  } catch (...) {
    platform::logLine("timesync: failed — " + platform::describeError(std::current_exception()));
  }
  state.setValue({previous.lastSample, previous.lastSyncAt, false});
}

}  // namespace orvane::common::net
