#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

#include "common/net/sntp_client.h"
#include "base/date_time.h"
#include "platform/core/value_notifier.h"

namespace orvane::common::inline net {

// The network time measured against public time servers: the last chosen
// answer, when it was had, and whether a sync is under way. Replaced whole on
// every change.
struct TimeSyncState {
  std::optional<NtpSample> lastSample{};
  std::optional<base::DateTime> lastSyncAt{};  // local
  bool running = false;

  friend bool operator==(const TimeSyncState&, const TimeSyncState&) = default;
};

// Preference key of the time servers' names (a list of texts; "host:port" for
// another port than 123).
inline constexpr const char* kTimeSyncServersKey = "timesync.servers";

// The time-sync state of the process, (none, none, not running) at first.
platform::ValueNotifier<TimeSyncState>& timeSyncState();

// The servers asked by a sync: the setting, else six public pools.
std::vector<std::string> timeSyncServers();

// Replaces the six public pools asked without a setting (none: the pools
// again), so that tests never reach the internet.
void useDefaultTimeServersForTesting(std::optional<std::vector<std::string>> servers);

// The device's local time corrected by the last measured offset (zero before
// the first successful sync).
base::DateTime syncedNow();
// The same instant in UTC.
base::DateTime syncedNowUtc();

// Syncs unless a sync runs or the last one is less than 30 minutes old;
// completes when that sync ends. Never throws.
QCoro::Task<> ensureTimeSync();

// Asks every server in parallel, picks one answer and stores it with the
// time; when none answers or anything fails the previous answer stays. Does
// nothing while a sync runs. Never throws.
QCoro::Task<> runTimeSync();

}  // namespace orvane::common::net
