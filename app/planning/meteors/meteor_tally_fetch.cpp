/*
 * Downloads and parses camera tallies and keeps the successes in a process-wide map by full
 * address. A call finds its tally there or makes one request, whose outcome goes to the network
 * log. Only a parsed tally enters the map, so a failed address is requested again on the next
 * call, while a stored one is reused without an age limit.
 */
#include "planning/meteors/meteor_tally_fetch.h"

#include <chrono>

#include "common/net/network_log.h"
#include "planning/meteors/meteor_network_settings.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"

namespace orvane::planning {

std::map<std::string, MeteorTally>& meteorTallyCache() {
  static std::map<std::string, MeteorTally> cache;
  return cache;
}

QCoro::Task<std::optional<MeteorTally>> fetchMeteorTally(std::string address) {
  if (const auto hit = meteorTallyCache().find(address); hit != meteorTallyCache().end()) {
    common::networkLog().recordCacheHit(kMeteorNetworkLogSource, "GMN tally cache");
    // A copy: the task's promise moves from a non-const lvalue, which would
    // empty the cached tally.
    co_return MeteorTally(hit->second);
  }
  const auto started = std::chrono::steady_clock::now();
  const auto elapsedMs = [started] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  };
  // These three carry the outcome out of the try block: a non-empty failure means a caught error,
  // neither failure nor tally means a status other than 200, and a tally means success.
  std::string failure;
  std::optional<MeteorTally> tally;
  int status = 0;
  try {
    const platform::HttpResponse response =
        co_await platform::HttpClient().get(address, {}, meteorNetworkSettings().tallyTimeout);
    status = response.status;
    if (status == 200) tally = parseMeteorTally(response.body, "GMN camera tally " + address);
  } catch (const platform::HttpError& error) {
    failure = platform::httpErrorKindName(error.kind());
  } catch (const MeteorTallyFormatError& error) {
    // The parser's full message goes to the log, while the network log gets just the name of the
    // badData kind.
    platform::logLine(std::string("[meteors] ") + error.what());
    failure = platform::httpErrorKindName(platform::HttpErrorKind::badData);
  }
  if (!failure.empty()) {
    common::networkLog().recordNetworkFetch(kMeteorNetworkLogSource, false, elapsedMs(), "GMN tally " + failure);
    co_return std::nullopt;
  }
  if (!tally) {
    common::networkLog().recordNetworkFetch(kMeteorNetworkLogSource, false, elapsedMs(), "GMN tally HTTP " + std::to_string(status));
    co_return std::nullopt;
  }
  // Stored as a copy, since the tally itself is still returned below.
  meteorTallyCache()[address] = *tally;
  common::networkLog().recordNetworkFetch(kMeteorNetworkLogSource, true, elapsedMs(), "GMN tally HTTP 200");
  co_return tally;
}

}  // namespace orvane::planning
