#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "aerospace/aircraft/core/aircraft_source_endpoint.h"
#include "aerospace/aircraft/core/aircraft_source_kind.h"
#include "aerospace/aircraft/core/aircraft_source_rotation.h"
#include "aerospace/aircraft/core/live_aircraft_fixes.h"

namespace orvane::aerospace {

class WebViewJsonFetcher;

// The readers of the sources that are not plain ADS-B JSON requests. An empty
// member means the source is not available in this build: asking it fails
// with "not available".
struct AircraftSourceReaders {
  // The FlightRadar24 zone feed around a centre (degrees, NM).
  std::function<QCoro::Task<std::vector<LiveAircraft>>(double latitude, double longitude, double radiusNm)> fr24{};
  // An SBS receiver at `address` ("host:port"), aircraft within the radius.
  std::function<QCoro::Task<std::vector<LiveAircraft>>(std::string address, double latitude, double longitude,
                                                       double radiusNm)>
      tcpSbs{};
  // The USB radio dongle's snapshot.
  std::function<QCoro::Task<std::vector<LiveAircraft>>(double latitude, double longitude, double radiusNm)> rtlSdr{};
  // The flights of an AeroAPI flight search body; throws on a bad body.
  std::function<std::vector<LiveAircraft>(std::string_view body)> aeroApi{};
};

// Preference keys of the public ADS-B networks' request addresses (URL
// templates as for a custom endpoint), with their defaults.
inline constexpr const char* kAirplanesLiveUrlKey = "aircraft.airplanes_live_url";
inline constexpr const char* kAdsbFiUrlKey = "aircraft.adsb_fi_url";
inline constexpr const char* kAdsbLolUrlKey = "aircraft.adsb_lol_url";
inline constexpr const char* kDefaultAirplanesLiveUrl = "https://api.airplanes.live/v2/point/{lat}/{lon}/{radius}";
inline constexpr const char* kDefaultAdsbFiUrl = "https://opendata.adsb.fi/api/v2/lat/{lat}/lon/{lon}/dist/{radius}";
inline constexpr const char* kDefaultAdsbLolUrl = "https://api.adsb.lol/v2/point/{lat}/{lon}/{radius}";

// The request address template of a public network member (its setting,
// else its default); none for other kinds.
std::optional<std::string> networkUrlTemplate(AircraftSourceKind kind);

// Every listed source failed (or none could be asked); the text is the last
// failure's.
class AircraftFetchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One poll over a list of sources.
struct NearbyAircraftQuery {
  std::vector<AircraftSourceKind> sources;  // in the order to try
  double latitude = 0;
  double longitude = 0;
  double radiusNm = 30;
  // The automatic choice spreads over the listed sources with backoff.
  bool rotation = false;
};

// What the poll needs of its poller; the objects pointed to must outlive the
// poll (the application's poller lives as long as the process).
struct NearbyAircraftContext {
  AircraftSourceRotation* rotation = nullptr;  // required when `rotation` is set
  AircraftMotionRegistry* motionRegistry = nullptr;
  const AircraftSourceReaders* readers = nullptr;
  std::optional<AircraftSourceEndpoint> customEndpoint{};
  std::string customUrl{};
  std::string receiverUrl{};
  std::string tcpSbsUrl{};
  // The web-view fetcher for endpoints readable only through one; null: none.
  std::function<WebViewJsonFetcher*()> webViewFetcher{};
  // Told of every backoff decision of the rotation.
  std::function<void(const SourceRotationEvent&)> onRotationEvent{};
};

struct NearbyAircraftResult {
  std::vector<LiveAircraft> aircraft;
  AircraftSourceKind source = AircraftSourceKind::adsbNetwork;  // the source that answered
  std::chrono::milliseconds elapsed{0};                         // of the answering request
};

// Asks the sources in turn until one answers and gives its aircraft; logs
// every request in the request log and moves the rotation's backoffs. Throws
// AircraftFetchError when none answers.
QCoro::Task<NearbyAircraftResult> fetchNearbyAircraft(NearbyAircraftContext context, NearbyAircraftQuery query);

// The aircraft of the next public network around a centre (NM, rounded),
// within 2 s, to fill in a local receiver's weak fixes; empty on failure.
// The networks take turns across the process.
QCoro::Task<std::vector<LiveAircraft>> fetchReceiverSupplement(double latitude, double longitude, double radiusNm);

}  // namespace orvane::aerospace
