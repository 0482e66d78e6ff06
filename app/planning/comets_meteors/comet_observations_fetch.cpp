/*
 * Requests one comet's observations and turns the reply into a list, timing the request for the
 * network log. A transport failure and a status other than 200 both end early with an empty list
 * after a failure entry. Only a 200 reaches the parser, whose exception is passed on to the
 * caller.
 */
#include "planning/comets_meteors/comet_observations_fetch.h"

#include <chrono>
#include <optional>

#include "common/net/network_log.h"
#include "planning/comets_meteors/core/comet_orbital_elements.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"

namespace orvane::planning {
namespace {

constexpr const char* kLogSource = "comets";

}  // namespace

QCoro::Task<std::vector<CometObservation>> fetchCometObservations(std::string shortName, base::DateTime start,
                                                                  base::DateTime end) {
  // A copy, so a change to the process's settings during the request does not reach this call.
  const CometServiceSettings settings = cometServiceSettings();
  const std::string url = cometObservationsUrl(settings.cobsBaseUrl, shortName, start, end);
  // The steady clock keeps the measured time right when the system time is adjusted meanwhile.
  const auto started = std::chrono::steady_clock::now();
  const auto elapsedMs = [started] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  };
  platform::HttpResponse response;
  std::optional<platform::HttpErrorKind> failure;
  try {
    response = co_await platform::HttpClient().get(url, {}, settings.requestTimeout);
  } catch (const platform::HttpError& error) {
    failure = error.kind();
  }
  if (failure) {
    // The note names the kind of failure ("timeout", "unreachable").
    common::networkLog().recordNetworkFetch(kLogSource, false, elapsedMs(),
                                            std::string(platform::httpErrorKindName(*failure)));
    co_return std::vector<CometObservation>{};
  }
  if (response.status != 200) {
    common::networkLog().recordNetworkFetch(kLogSource, false, elapsedMs(),
                                            "COBS obs HTTP " + std::to_string(response.status));
    co_return std::vector<CometObservation>{};
  }
  // Parsed before the success is recorded, so a body that throws leaves no success entry.
  std::vector<CometObservation> observations = parseCometObservations(response.body, "COBS observation list");
  common::networkLog().recordNetworkFetch(kLogSource, true, elapsedMs(), "COBS obs HTTP 200");
  co_return observations;
}

}  // namespace orvane::planning
