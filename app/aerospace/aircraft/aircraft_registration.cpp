/*
 * Connects the live aircraft feed to its parts at start-up. It wraps the FlightRadar24, SBS,
 * dongle and AeroAPI code in the uniform function types of AircraftSourceReaders, then hands
 * these, the alert hooks and the web-view factory to the one shared poller. Reader results that
 * carry a failure are turned into exceptions, the form in which the poll recognises a failed
 * source.
 */
#include "aerospace/aircraft/aircraft_registration.h"

#include <stdexcept>
#include <string>

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "aerospace/aircraft/aircraft_transit_alerts.h"
#include "aerospace/aircraft/core/aeroapi_flights.h"
#include "aerospace/aircraft/dongle_snapshot_fetch.h"
#include "aerospace/aircraft/embedded_web_view_json_fetcher.h"
#include "aerospace/aircraft/fr24_fetch.h"
#include "aerospace/aircraft/live_aircraft_feed.h"
#include "aerospace/aircraft/sbs_receiver_client.h"
#include "platform/services/beep_player.h"

namespace orvane::aerospace {
namespace {

// A reader that ended with a recorded failure fails its source with the
// failure's name, so the rotation backs it off and the request log says why.
std::vector<LiveAircraft> aircraftOrThrow(std::vector<LiveAircraft> aircraft,
                                          const std::optional<common::FetchOutcome>& failure, const char* source) {
  // Aircraft delivered along with a failure are dropped. The message is the source's name, a colon
  // and the failure's name.
  if (failure) throw std::runtime_error(std::string(source) + ": " + std::string(common::fetchOutcomeName(*failure)));
  return aircraft;
}

// The sources that are not plain ADS-B JSON requests.
AircraftSourceReaders sourceReaders() {
  // The lambdas capture nothing, which matters for the coroutines among them: captures would live
  // in the closure object and not in the coroutine's frame. Their parameters, the address
  // included, are taken by value and so last across the waits.
  return {
      .fr24 = [](double latitude, double longitude, double radiusNm) -> QCoro::Task<std::vector<LiveAircraft>> {
        co_return (co_await fetchFr24(latitude, longitude, radiusNm)).aircraft;
      },
      .tcpSbs = [](std::string address, double latitude, double longitude,
                   double radiusNm) -> QCoro::Task<std::vector<LiveAircraft>> {
        SbsPollResult result = co_await pollSbsReceiver(std::move(address), latitude, longitude, radiusNm);
        co_return aircraftOrThrow(std::move(result.aircraft), result.failure, "SBS receiver");
      },
      .rtlSdr = [](double latitude, double longitude, double radiusNm) -> QCoro::Task<std::vector<LiveAircraft>> {
        DongleFetchResult result = co_await fetchDongleSnapshot(latitude, longitude, radiusNm);
        co_return aircraftOrThrow(std::move(result.aircraft), result.failure, "USB RTL-SDR dongle");
      },
      .aeroApi = [](std::string_view body) { return parseAeroApiFlights(body, base::DateTime::now()); },
  };
}

}  // namespace

void registerAircraft() {
  AircraftFeedPoller& poller = AircraftFeedPoller::instance();
  // The readers are in place before the feed is given the poller.
  poller.sourceReaders = sourceReaders();
  LiveAircraftFeed::instance().bindPoller(&poller);
  poller.alertHooks = aircraftTransitAlertHooks();
  poller.webViewFetcherFactory = createWebViewFetcher;
  platform::services::setBeepSynthesizer(synthesizeBeepClip);
}

}  // namespace orvane::aerospace
