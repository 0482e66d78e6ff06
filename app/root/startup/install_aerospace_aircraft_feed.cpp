#include "root/startup/install_aerospace_aircraft_feed.h"

#include <stdexcept>
#include <string>

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "aerospace/aircraft/core/aeroapi_flights.h"
#include "aerospace/aircraft/dongle_snapshot_fetch.h"
#include "aerospace/aircraft/fr24_fetch.h"
#include "aerospace/aircraft/live_aircraft_feed.h"
#include "aerospace/aircraft/sbs_receiver_client.h"
#include "home/timers/ports.h"

namespace orvane::root {

namespace {

using aerospace::LiveAircraft;

// A reader that ended with a recorded failure fails its source with the
// failure's name, so the rotation backs it off and the request log says why.
std::vector<LiveAircraft> aircraftOrThrow(std::vector<LiveAircraft> aircraft,
                                          const std::optional<common::FetchOutcome>& failure, const char* source) {
  if (failure) throw std::runtime_error(std::string(source) + ": " + std::string(common::fetchOutcomeName(*failure)));
  return aircraft;
}

// The sources that are not plain ADS-B JSON requests.
aerospace::AircraftSourceReaders sourceReaders() {
  return {
      .fr24 = [](double latitude, double longitude, double radiusNm) -> QCoro::Task<std::vector<LiveAircraft>> {
        co_return (co_await aerospace::fetchFr24(latitude, longitude, radiusNm)).aircraft;
      },
      .tcpSbs = [](std::string address, double latitude, double longitude,
                   double radiusNm) -> QCoro::Task<std::vector<LiveAircraft>> {
        aerospace::SbsPollResult result =
            co_await aerospace::pollSbsReceiver(std::move(address), latitude, longitude, radiusNm);
        co_return aircraftOrThrow(std::move(result.aircraft), result.failure, "SBS receiver");
      },
      .rtlSdr = [](double latitude, double longitude, double radiusNm) -> QCoro::Task<std::vector<LiveAircraft>> {
        aerospace::DongleFetchResult result = co_await aerospace::fetchDongleSnapshot(latitude, longitude, radiusNm);
        co_return aircraftOrThrow(std::move(result.aircraft), result.failure, "USB RTL-SDR dongle");
      },
      .aeroApi = [](std::string_view body) { return aerospace::parseAeroApiFlights(body, base::DateTime::now()); },
  };
}

}  // namespace

void installAerospaceAircraftFeed() {
  aerospace::AircraftFeedPoller& poller = aerospace::AircraftFeedPoller::instance();
  poller.sourceReaders = sourceReaders();
  aerospace::LiveAircraftFeed::instance().bindPoller(&poller);
  // Other features attach through the same port: only this member is set.
  home::PostFirstFrameAttachPort attachments = home::postFirstFrameAttachPort.get();
  attachments.attachLiveAircraftFeed = [&poller] {
    if (poller.listenersAttached) return;
    poller.loadAircraftSourceSettings();
    poller.attachAircraftPollerListeners();
  };
  home::postFirstFrameAttachPort.fill(std::move(attachments));
}

}  // namespace orvane::root
