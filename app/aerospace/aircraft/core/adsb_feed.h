#pragma once

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "aerospace/aircraft/core/aircraft_source_endpoint.h"
#include "aerospace/aircraft/core/fr24_reply.h"
#include "aerospace/aircraft/core/live_aircraft_fixes.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// A source answered with an error member instead of aircraft.
class AircraftProviderRejected : public std::runtime_error {
 public:
  explicit AircraftProviderRejected(const std::string& providerText)
      : std::runtime_error("provider rejected request: " + providerText) {}
};

// One fetched feed body and its timing.
struct AircraftFeedResponse {
  std::string body;
  std::string via = "direct";  // the transport, for the request log
  base::DateTime receivedAt = base::DateTime::fromMillisecondsSinceEpoch(0, true);
  std::optional<base::DateTime> serverDate{};  // the "date" header
  double ageHeaderSec = 0;                     // the "age" header
  double halfRttSec = 0;                       // half the round trip, 0 ... 3
};

// Half of a request's round trip in seconds, within 0 ... 3.
double fetchLatencySeconds(std::chrono::milliseconds elapsed);

// The record of a completed plain HTTP request (via "direct"): its body, its
// "date" and "age" headers (unreadable ones are ignored) and its timing.
AircraftFeedResponse readFeedResponse(std::string body, std::optional<std::string_view> dateHeader,
                                      std::optional<std::string_view> ageHeader, std::chrono::milliseconds elapsed,
                                      const base::DateTime& receivedAt);

// The request address for a query around a centre (degrees) with a radius in
// nautical miles; `key` must already be percent-encoded.
std::string expandEndpointUrl(std::string_view urlTemplate, double latitude, double longitude, double radiusNm,
                              std::string_view key = "");

// "Accept: */*" and the endpoint's headers with {key} replaced by its API key,
// in the endpoint's order (an "Accept" of the endpoint replaces the first).
std::vector<std::pair<std::string, std::string>> endpointRequestHeaders(const AircraftSourceEndpoint& endpoint);

// How old the source's snapshot was when its reply arrived (seconds; NaN
// stays NaN): from the body's "now" against the server's or the local clock,
// the half round trip when "now" cannot be trusted.
double adsbSnapshotAgeSec(const base::DateTime& receivedAt, const std::optional<base::DateTime>& serverDate,
                          std::optional<double> now, double ageHeaderSec, double halfRttSec);

// The aircraft at most radiusNm from the centre, in order.
std::vector<LiveAircraft> keepWithinRadius(const std::vector<LiveAircraft>& aircraft, double latitude,
                                           double longitude, double radiusNm);

// The aircraft of an ADS-B JSON body (readsb family and its relatives), in
// body order; elements that cannot be read are skipped. Throws
// AircraftFeedFormatError ("adsb: ...") for a body of the wrong shape and
// AircraftProviderRejected for an error answer.
std::vector<LiveAircraft> parseAdsbAircraftJson(std::string_view body, std::optional<base::DateTime> receivedAt,
                                                std::optional<base::DateTime> serverDate, double ageHeaderSec,
                                                double halfRttSec, bool fromLocalReceiver = false);

}  // namespace orvane::aerospace
