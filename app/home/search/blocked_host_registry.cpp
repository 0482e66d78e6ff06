/*
 * Remembers which hosts failed and controls when a blocked one may be tried again. Block times,
 * running probes and failure counts are kept separately, and only the block times are stored in
 * the preferences. probeBlockedHost claims a host with beginHostProbe, sends one request, records
 * the outcome through clearHostBlock or blockHost, and then releases the host with endHostProbe.
 */
#include "home/search/blocked_host_registry.h"

#include <QUrl>
#include <exception>
#include <limits>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/uncaught_error.h"

namespace orvane::home {

BlockedHostRegistry& BlockedHostRegistry::instance() {
  static BlockedHostRegistry registry;
  return registry;
}

BlockedHostRegistry::BlockedHostRegistry(Clock clock) : clock_(std::move(clock)) {}

bool BlockedHostRegistry::isHostBlocked(const std::string& host) const { return blockedHosts_.contains(host); }

bool BlockedHostRegistry::shouldReprobeHost(const std::string& host) const {
  const auto found = blockedHosts_.find(host);
  // This only asks and claims nothing; the claim is made by beginHostProbe, whose insert fails
  // while another probe holds the host.
  if (found == blockedHosts_.end() || probingHosts_.contains(host)) return false;
  return clock_().microsecondsSinceEpoch() - found->second.microsecondsSinceEpoch() >= kReprobeAfterMicros;
}

bool BlockedHostRegistry::beginHostProbe(const std::string& host) { return probingHosts_.insert(host).second; }

void BlockedHostRegistry::endHostProbe(const std::string& host) { probingHosts_.erase(host); }

void BlockedHostRegistry::clearHostBlock(const std::string& host) {
  hostFailureCounts_.erase(host);
  // The failure count is reset in either case, but the preference is written only if a block was
  // really removed, so successes on ordinary hosts cost no write.
  if (blockedHosts_.erase(host) > 0) saveBlockedHosts();
}

void BlockedHostRegistry::blockHost(const std::string& host) {
  // Overwrites an earlier time, so a failed probe starts a new 24-hour wait. The failure count is
  // left alone.
  blockedHosts_.insert_or_assign(host, clock_());
  saveBlockedHosts();
}

void BlockedHostRegistry::restoreBlockedHost(const std::string& host, const nlohmann::json& storedValue,
                                             const base::DateTime& now) {
  if (!storedValue.is_number_integer() || blockedHosts_.contains(host)) return;
  // Times beyond what microseconds can hold are not real block times.
  constexpr std::int64_t kLimitMs = std::numeric_limits<std::int64_t>::max() / 1000;
  // Must come before the signed read: an unsigned value above the signed range would turn negative
  // there and could slip past the limit check.
  if (storedValue.is_number_unsigned() && storedValue.get<std::uint64_t>() > static_cast<std::uint64_t>(kLimitMs)) {
    return;
  }
  const std::int64_t ms = storedValue.get<std::int64_t>();
  if (ms > kLimitMs || ms < -kLimitMs) return;
  const base::DateTime at = base::DateTime::fromMillisecondsSinceEpoch(ms);
  // The comparison is strict, so a block exactly 30 days old is dropped.
  if (now.microsecondsSinceEpoch() - at.microsecondsSinceEpoch() < kRestoreWithinMicros) {
    blockedHosts_.emplace(host, at);
  }
}

// operator[] starts a new host at 0, so its first failure answers 1. Counting does not block the
// host.
int BlockedHostRegistry::countHostFailure(const std::string& host) { return ++hostFailureCounts_[host]; }

std::set<std::string> BlockedHostRegistry::blockedHostNames() const {
  std::set<std::string> names;
  for (const auto& [host, at] : blockedHosts_) names.insert(host);
  return names;
}

std::optional<base::DateTime> BlockedHostRegistry::blockedSince(const std::string& host) const {
  const auto found = blockedHosts_.find(host);
  if (found == blockedHosts_.end()) return std::nullopt;
  return found->second;
}

void BlockedHostRegistry::saveBlockedHosts() const {
  // An exception escaping from here would make probeBlockedHost skip endHostProbe and leave the
  // host marked as being probed.
  try {
    platform::Preferences& preferences = platform::Preferences::instance();
    if (blockedHosts_.empty()) {
      preferences.remove(kPreferenceKey);
      return;
    }
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& [host, at] : blockedHosts_) stored[host] = at.millisecondsSinceEpoch();
    preferences.setString(kPreferenceKey, stored.dump());
  } catch (...) {
    platform::logLine("[geo] blocked hosts not saved: " + platform::describeError(std::current_exception()));
  }
}

void BlockedHostRegistry::resetForTesting() {
  blockedHosts_.clear();
  probingHosts_.clear();
  hostFailureCounts_.clear();
}

// The URL and headers are taken by value so that they live in the coroutine across the wait. The
// registry is held by reference and must outlive the probe.
QCoro::Task<> probeBlockedHost(BlockedHostRegistry& registry, std::string url, platform::HttpHeaders headers,
                               std::chrono::milliseconds timeout) {
  const std::string host = QUrl(QString::fromStdString(url)).host().toStdString();
  if (!registry.beginHostProbe(host)) co_return;
  bool answered = false;
  try {
    const platform::HttpClient http;
    co_await http.get(url, std::move(headers), timeout);
    answered = true;
  } catch (...) {
    platform::logLine("[geo] probe of " + host + " failed: " + platform::describeError(std::current_exception()));
  }
  if (answered) {
    registry.clearHostBlock(host);
  } else {
    registry.blockHost(host);
  }
  // Reached after success and failure alike; without it beginHostProbe would refuse this host from
  // then on.
  registry.endHostProbe(host);
}

}  // namespace orvane::home
