#include "aerospace/aircraft/dongle_snapshot_fetch.h"

#include <exception>
#include <string>

#include "base/date_time.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/method_channel.h"
#include "platform/core/platform_error.h"

namespace orvane::aerospace {
namespace {

// The dongle service answered something other than a list of aircraft.
class DongleReplyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

bool mentions(const std::string& text, std::string_view word) { return text.find(word) != std::string::npos; }

FetchOutcome outcomeOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const platform::MissingPluginError&) {
    return FetchOutcome::notFound;
  } catch (const platform::TimeoutError&) {
    return FetchOutcome::timeout;
  } catch (const platform::PlatformError& failure) {
    const std::string text = failure.code() + " " + failure.message();
    if (mentions(text, "permission_denied") || mentions(text, "no_device")) return FetchOutcome::notFound;
    if (mentions(text, "timeout")) return FetchOutcome::timeout;
  } catch (const std::exception& failure) {
    if (mentions(failure.what(), "timeout")) return FetchOutcome::timeout;
  } catch (...) {
  }
  return FetchOutcome::server;
}

std::string describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const platform::MissingPluginError&) {
    return "not available on this platform";
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

DongleSnapshotMemory& dongleSnapshotMemory() {
  static DongleSnapshotMemory memory;
  return memory;
}

QCoro::Task<DongleFetchResult> fetchDongleSnapshot(double latitude, double longitude, double radiusNm,
                                                   std::chrono::milliseconds limit) {
  std::exception_ptr error;
  try {
    const platform::MethodChannel channel(kRtlSdrChannel);
    const nlohmann::json reply = co_await platform::withTimeout(
        channel.invokeMethod("snapshot", {{"lat", latitude}, {"lng", longitude}, {"radiusNm", radiusNm}}), limit);
    if (!reply.is_array()) throw DongleReplyError("the snapshot is not a list but " + std::string(reply.type_name()));
    std::vector<LiveAircraft> aircraft;
    for (const nlohmann::json& item : reply) {
      if (auto read = liveAircraftFromSnapshotJson(item)) aircraft.push_back(std::move(*read));
    }
    if (!aircraft.empty()) dongleSnapshotMemory().store(aircraft, base::DateTime::now());
    co_return DongleFetchResult{.aircraft = std::move(aircraft)};
  } catch (...) {
    error = std::current_exception();
  }
  platform::logLine("USB RTL-SDR dongle: " + describe(error));
  if (auto last = dongleSnapshotMemory().lastDongleSnapshot(base::DateTime::now())) {
    co_return DongleFetchResult{.aircraft = std::move(*last)};
  }
  co_return DongleFetchResult{.failure = outcomeOf(error)};
}

}  // namespace orvane::aerospace
