/*
 * Judges one aircraft source by sending a single nearby-aircraft request and turning its outcome
 * into a health record. Both entry points only build the request's context, with the poller's
 * readers and, for a user's source, its address or endpoint; runCheck then sends the request,
 * times it and counts the altitudes. The context holds a pointer into the poller, so the poller
 * must outlive the returned task.
 */
#include "aerospace/aircraft/aircraft_source_check.h"

#include <exception>
#include <utility>

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "aerospace/aircraft/aircraft_nearby_fetch.h"
#include "aerospace/aircraft/core/aircraft_feed_screening.h"
#include "aerospace/aircraft/core/aircraft_user_source.h"
#include "platform/core/uncaught_error.h"

namespace orvane::aerospace {
namespace {

constexpr double kCheckRadiusNm = 30;

QCoro::Task<AircraftSourceHealth> runCheck(AircraftSourceKind kind, NearbyAircraftContext context,
                                           common::GeoPoint centre) {
  AircraftSourceHealth health;
  try {
    const NearbyAircraftResult result = co_await fetchNearbyAircraft(
        std::move(context),
        {.sources = {kind}, .latitude = centre.latitude, .longitude = centre.longitude, .radiusNm = kCheckRadiusNm});
    const std::int64_t latency = result.elapsed.count();
    // The limit itself still passes: 4000 ms is working, 4001 ms is slow.
    health.status = latency > kSlowSourceCheckMs ? SourceStatus::slow : SourceStatus::working;
    health.latencyMs = latency;
    health.aircraftCount = static_cast<std::int64_t>(result.aircraft.size());
    std::int64_t geom = 0;
    std::int64_t baro = 0;
    for (const LiveAircraft& aircraft : result.aircraft) {
      // An aircraft adds at most one to each count, even with both forms of an altitude, but may
      // be in both counts. So neither count exceeds the aircraft count, while their sum can.
      if (aircraft.geometricAltitude || aircraft.geometricAltitudeMsl) ++geom;
      if (aircraft.barometricAltitude || aircraft.barometricAltitudeQnh) ++baro;
    }
    health.geomAltitudeCount = geom;
    health.baroAltitudeCount = baro;
  } catch (const std::exception&) {
    // The message is set before the status because the status is decided from its text.
    health.message = platform::describeError(std::current_exception());
    health.status = isBlockedFailureText(health.message) ? SourceStatus::blocked : SourceStatus::failed;
  }
  // Reached after success and failure alike, so both verdicts carry their UTC time.
  health.checkedAt = base::DateTime::now().toUtc();
  co_return health;
}

}  // namespace

QCoro::Task<AircraftSourceHealth> checkBuiltInAircraftSource(AircraftSourceKind kind, common::GeoPoint centre,
                                                             AircraftFeedPoller& poller) {
  co_return co_await runCheck(kind, {.readers = &poller.sourceReaders}, centre);
}

QCoro::Task<AircraftSourceHealth> checkUserAircraftSourceHealth(
    AircraftSourceConfig source, common::GeoPoint centre, AircraftFeedPoller& poller,
    std::vector<user_data::AircraftSourceCatalogEntry> catalogue) {
  NearbyAircraftContext context{.readers = &poller.sourceReaders};
  switch (source.type) {
    case AirplaneUserSourceType::receiver: context.receiverUrl = source.url; break;
    case AirplaneUserSourceType::tcpSbs: context.tcpSbsUrl = source.url; break;
    case AirplaneUserSourceType::custom: context.customUrl = source.url; break;
    case AirplaneUserSourceType::catalog:
      context.customEndpoint = catalogEndpointFor(source, catalogue);
      if (!context.customEndpoint) {
        co_return AircraftSourceHealth{.status = SourceStatus::invalid, .checkedAt = base::DateTime::now().toUtc()};
      }
      break;
    // This type passes no address; the source kind alone tells the request what to read.
    case AirplaneUserSourceType::usbRtlSdr: break;
  }
  co_return co_await runCheck(aircraftSourceKindOf(source), std::move(context), centre);
}

}  // namespace orvane::aerospace
