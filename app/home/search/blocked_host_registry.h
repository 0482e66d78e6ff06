#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "base/date_time.h"
#include "platform/core/http_client.h"

namespace orvane::home {

// The geocoder hosts that failed on the user's network, so that requests to
// them are skipped or handed to the backend relay at once instead of waiting
// for a time-out. A blocked host is probed again, once at a time, 24 hours
// after its last failure. The blocked hosts survive restarts in the
// preference "geo_blocked_hosts" (host -> milliseconds since the epoch);
// probes and failure counts live only in memory. UI loop only.
class BlockedHostRegistry {
 public:
  using Clock = std::function<base::DateTime()>;

  static constexpr const char* kPreferenceKey = "geo_blocked_hosts";
  static constexpr std::int64_t kReprobeAfterMicros = 86'400'000'000;      // 24 h
  static constexpr std::int64_t kRestoreWithinMicros = 2'592'000'000'000;  // 30 days

  // The process-wide registry, on the device clock.
  static BlockedHostRegistry& instance();

  explicit BlockedHostRegistry(Clock clock = &base::DateTime::now);

  bool isHostBlocked(const std::string& host) const;
  // The host is blocked, its failure is at least 24 hours old and no probe of
  // it runs.
  bool shouldReprobeHost(const std::string& host) const;
  // Test-and-add: true when no probe of the host ran (the caller may probe).
  bool beginHostProbe(const std::string& host);
  void endHostProbe(const std::string& host);
  // Forgets the host's failures; saves when it was blocked.
  void clearHostBlock(const std::string& host);
  // Records the host as failed now and saves.
  void blockHost(const std::string& host);
  // One member of the stored form: kept when `storedValue` is an integer of
  // milliseconds less than 30 days before `now` and the host was not blocked
  // during this run already. Does not save.
  void restoreBlockedHost(const std::string& host, const nlohmann::json& storedValue, const base::DateTime& now);

  // Consecutive failures of a host (reset by clearHostBlock): adds one and
  // answers the new count.
  int countHostFailure(const std::string& host);

  // The blocked hosts; the time the host was blocked.
  std::set<std::string> blockedHostNames() const;
  std::optional<base::DateTime> blockedSince(const std::string& host) const;

  // Writes the blocked hosts to the preference, or removes it when there are
  // none. Errors are logged and swallowed: the memory stays authoritative.
  void saveBlockedHosts() const;

  // Empties all three collections (tests of the process-wide registry).
  void resetForTesting();

 private:
  Clock clock_;
  std::map<std::string, base::DateTime> blockedHosts_;
  std::set<std::string> probingHosts_;
  std::map<std::string, int> hostFailureCounts_;
};

// A background probe of a blocked host: when beginHostProbe allows it, one
// GET of `url` with the headers and limit; any HTTP response clears the
// block, a failure renews it. The answer itself is dropped.
QCoro::Task<> probeBlockedHost(BlockedHostRegistry& registry, std::string url, platform::HttpHeaders headers,
                               std::chrono::milliseconds timeout);

}  // namespace orvane::home
