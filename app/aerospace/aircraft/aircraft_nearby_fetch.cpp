/*
 * Polls aircraft sources one after the other until one answers. fetchNearbyAircraft orders the
 * sources by their backoff, hands each to fetchFromSource, and turns exceptions into log entries
 * and backoff changes before it goes on to the next. Beneath it, plain feeds share getFeed and
 * readAdsb, the custom and receiver sources have their own steps, and the rest go to readers
 * supplied by the context. A local receiver may also draw on a public network through
 * fetchReceiverSupplement, which reports its failures as an empty list so that they don't fail the
 * receiver.
 */
#include "aerospace/aircraft/aircraft_nearby_fetch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <utility>

#include "aerospace/aircraft/aircraft_feed_request_log.h"
#include "aerospace/aircraft/core/adsb_feed.h"
#include "aerospace/aircraft/web_view_json_fetcher.h"
#include "common/geo/map_app_links.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/core/preferences.h"

namespace orvane::aerospace {
namespace {

using SteadyClock = std::chrono::steady_clock;

// A feed request gives up after this long; the poll goes on with the next source.
constexpr std::chrono::milliseconds kFeedRequestTimeout{10000};
// Shorter than a normal request because the receiver's own aircraft are already at hand and wait
// for it.
constexpr std::chrono::milliseconds kSupplementTimeout{2000};

// Its text ends up in the request log and, if no later source answers, in the AircraftFetchError.
class SourceNotAvailable : public std::runtime_error {
 public:
  SourceNotAvailable() : std::runtime_error("not available") {}
};

std::chrono::milliseconds since(SteadyClock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start);
}

// A plain GET of a feed address, read into a timed response record.
QCoro::Task<AircraftFeedResponse> getFeed(std::string url, platform::HttpHeaders headers,
                                          std::chrono::milliseconds timeout) {
  // Elapsed time comes from the steady clock, which changes to the system time don't disturb; the
  // moment of receipt is wall-clock time.
  const SteadyClock::time_point start = SteadyClock::now();
  platform::HttpResponse response = co_await platform::HttpClient().get(std::move(url), std::move(headers), timeout);
  // An error status becomes an exception here, so its body never reaches a parser.
  if (!response.ok()) throw std::runtime_error("HTTP " + std::to_string(response.status));
  const std::optional<std::string> date = response.header("date");
  const std::optional<std::string> age = response.header("age");
  co_return readFeedResponse(std::move(response.body), date, age, since(start), base::DateTime::now());
}

std::vector<LiveAircraft> readAdsb(const AircraftFeedResponse& response, bool fromLocalReceiver) {
  return parseAdsbAircraftJson(response.body, response.receivedAt, response.serverDate, response.ageHeaderSec,
                               response.halfRttSec, fromLocalReceiver);
}

// A custom endpoint (the stored definition, else the plain custom URL as
// an ADS-B JSON template).
QCoro::Task<std::vector<LiveAircraft>> fetchCustom(const NearbyAircraftContext& context,
                                                   const NearbyAircraftQuery& query) {
  AircraftSourceEndpoint endpoint;
  // A stored definition wins outright: customUrl is not consulted even if the definition's
  // template is empty, and the next check then fails the source.
  if (context.customEndpoint) {
    endpoint = *context.customEndpoint;
  } else {
    endpoint.urlTemplate = context.customUrl;
  }
  if (endpoint.urlTemplate.empty()) throw std::runtime_error("no custom address set");
  // The key is percent-encoded for use inside an address, so characters such as & or # in it can't
  // change the address's structure.
  const std::string url = expandEndpointUrl(endpoint.urlTemplate, query.latitude, query.longitude, query.radiusNm,
                                            common::encodeUriComponent(endpoint.apiKey));
  AircraftFeedResponse response;
  // The web view delivers only a body. The server date, age and round-trip fields therefore keep
  // the defaults of AircraftFeedResponse, unlike on the getFeed path.
  if (endpoint.viaWebview) {
    WebViewJsonFetcher* fetcher = context.webViewFetcher ? context.webViewFetcher() : nullptr;
    if (!fetcher) throw std::runtime_error("WebView unsupported on this platform");
    response.body = co_await fetcher->fetchViaWebView(aircraftSourceLabel(AircraftSourceKind::custom), url,
                                                      std::nullopt);
    response.via = "webview";
    response.receivedAt = base::DateTime::now();
  } else {
    response = co_await getFeed(url, endpointRequestHeaders(endpoint), kFeedRequestTimeout);
  }
  std::vector<LiveAircraft> aircraft;
  if (endpoint.format == AircraftFeedFormat::aeroapi) {
    if (!context.readers || !context.readers->aeroApi) throw SourceNotAvailable();
    aircraft = context.readers->aeroApi(response.body);
  } else {
    aircraft = readAdsb(response, false);
  }
  // An endpoint marked as a global dump is cut down to the query's radius here, after parsing.
  if (endpoint.globalDump) aircraft = keepWithinRadius(aircraft, query.latitude, query.longitude, query.radiusNm);
  co_return aircraft;
}

// A local decoder's aircraft file: velocities derived where it sends
// positions only, weak fixes filled in from a public network.
QCoro::Task<std::vector<LiveAircraft>> fetchReceiver(const NearbyAircraftContext& context,
                                                     const NearbyAircraftQuery& query) {
  if (context.receiverUrl.empty()) throw std::runtime_error("no receiver address set");
  const AircraftFeedResponse response = co_await getFeed(context.receiverUrl, {{"Accept", "*/*"}}, kFeedRequestTimeout);
  std::vector<LiveAircraft> aircraft = readAdsb(response, true);
  // The motion memory is looked up by the receiver's address. Without a registry the aircraft stay
  // as they were read.
  if (context.motionRegistry) {
    aircraft = deriveVelocities(context.motionRegistry->motionMemoryForSource(context.receiverUrl), aircraft,
                                response.receivedAt);
  }
  // One aircraft that needs a supplement is enough to cause the extra request; if none does, no
  // public network is asked.
  if (std::none_of(aircraft.begin(), aircraft.end(), needsSupplement)) co_return aircraft;
  const SteadyClock::time_point start = SteadyClock::now();
  std::vector<LiveAircraft> supplement =
      co_await fetchReceiverSupplement(query.latitude, query.longitude, query.radiusNm);
  // The receiver's fixes aged while the supplement was fetched; both lists
  // must refer to the same moment.
  const double spent = static_cast<double>(since(start).count()) / 1000.0;
  // If the supplement took 1.5 s, a fix that was 4 s old is now 5.5 s old. A missing data age
  // stays missing.
  for (LiveAircraft& fix : aircraft) {
    fix.posAgeSec += spent;
    if (fix.dataAgeSec) *fix.dataAgeSec += spent;
  }
  co_return mergeSupplementFixes(aircraft, supplement);
}

// Runs a single source to its result and throws on failure; it neither logs nor touches the
// rotation, which is left to fetchNearbyAircraft. A source whose reader is absent throws like a
// failed request, so the poll moves on.
QCoro::Task<std::vector<LiveAircraft>> fetchFromSource(const NearbyAircraftContext& context,
                                                       const NearbyAircraftQuery& query, AircraftSourceKind source) {
  const AircraftSourceReaders* readers = context.readers;
  switch (source) {
    case AircraftSourceKind::airplanesLive:
    case AircraftSourceKind::adsbFi:
    case AircraftSourceKind::adsbLol: {
      // networkUrlTemplate has a value for these three kinds. A kind added to this group needs a
      // case there too, or the dereference has nothing to read.
      const std::string url = expandEndpointUrl(*networkUrlTemplate(source), query.latitude, query.longitude,
                                                query.radiusNm);
      const AircraftFeedResponse response = co_await getFeed(url, {{"Accept", "*/*"}}, kFeedRequestTimeout);
      co_return readAdsb(response, false);
    }
    case AircraftSourceKind::custom: co_return co_await fetchCustom(context, query);
    case AircraftSourceKind::receiver: co_return co_await fetchReceiver(context, query);
    case AircraftSourceKind::fr24:
      if (!readers || !readers->fr24) throw SourceNotAvailable();
      co_return co_await readers->fr24(query.latitude, query.longitude, query.radiusNm);
    case AircraftSourceKind::rtlSdr:
      if (!readers || !readers->rtlSdr) throw SourceNotAvailable();
      co_return co_await readers->rtlSdr(query.latitude, query.longitude, query.radiusNm);
    case AircraftSourceKind::tcpSbs:
      if (!readers || !readers->tcpSbs) throw SourceNotAvailable();
      if (context.tcpSbsUrl.empty()) throw std::runtime_error("no SBS receiver address set");
      co_return co_await readers->tcpSbs(context.tcpSbsUrl, query.latitude, query.longitude, query.radiusNm);
    case AircraftSourceKind::adsbNetwork:
    case AircraftSourceKind::adsbOne:
    case AircraftSourceKind::theAirTraffic:
    case AircraftSourceKind::adsbIq: break;
  }
  // The group is always expanded before a poll, and retired sources have no
  // address any more.
  throw SourceNotAvailable();
}

}  // namespace

std::optional<std::string> networkUrlTemplate(AircraftSourceKind kind) {
  const char* key = nullptr;
  const char* fallback = nullptr;
  switch (kind) {
    case AircraftSourceKind::airplanesLive: key = kAirplanesLiveUrlKey, fallback = kDefaultAirplanesLiveUrl; break;
    case AircraftSourceKind::adsbFi: key = kAdsbFiUrlKey, fallback = kDefaultAdsbFiUrl; break;
    case AircraftSourceKind::adsbLol: key = kAdsbLolUrlKey, fallback = kDefaultAdsbLolUrl; break;
    default: return std::nullopt;
  }
  // An empty stored address counts as unset, so clearing the setting brings the default back.
  std::string stored = platform::Preferences::instance().getString(key).value_or("");
  return stored.empty() ? std::string(fallback) : stored;
}

// Takes both arguments by value because the coroutine outlives the caller's expression; the
// helpers' references then point into this coroutine's frame while it awaits them. The pointers
// inside the context are still the caller's to keep alive.
QCoro::Task<NearbyAircraftResult> fetchNearbyAircraft(NearbyAircraftContext context, NearbyAircraftQuery query) {
  std::vector<AircraftSourceKind> sources = query.sources;
  // Backoff filters the list only when the query asks for it and there is a choice; a single
  // source is asked even while it is backed off.
  if (query.rotation && context.rotation && sources.size() >= 2) {
    auto [candidates, events] = rotationCandidates(*context.rotation, sources);
    for (const SourceRotationEvent& event : events) {
      if (context.onRotationEvent) context.onRotationEvent(event);
    }
    // With every source backed off the poll still asks them all.
    if (!candidates.empty()) sources = std::move(candidates);
  }
  // Stays the error text when the list of sources is empty.
  std::string lastFailure = "no aircraft source to ask";
  for (AircraftSourceKind source : sources) {
    const std::string label = aircraftSourceLabel(source);
    const SteadyClock::time_point start = SteadyClock::now();
    std::exception_ptr failure;
    try {
      std::vector<LiveAircraft> aircraft = co_await fetchFromSource(context, query, source);
      const std::chrono::milliseconds elapsed = since(start);
      logFeedRequest(label, true, static_cast<int>(elapsed.count()), std::to_string(aircraft.size()) + " ac");
      // Successes and failures are recorded whenever a rotation is present, even if this query
      // didn't use it to choose. An answer with zero aircraft is also a success and ends the poll.
      if (context.rotation) {
        if (auto event = markSourceRecovered(*context.rotation, source); event && context.onRotationEvent) {
          context.onRotationEvent(*event);
        }
      }
      co_return NearbyAircraftResult{std::move(aircraft), source, elapsed};
    } catch (...) {
      failure = std::current_exception();
    }
    const std::string text = platform::describeError(failure);
    logFeedRequest(label, false, static_cast<int>(since(start).count()), text);
    if (context.rotation) {
      const SourceRotationEvent event = markSourceFailed(*context.rotation, source, text);
      if (context.onRotationEvent) context.onRotationEvent(event);
    }
    // Overwritten by each failure, so the exception names the last source tried; the earlier ones
    // are found in the request log.
    lastFailure = label + ": " + text;
  }
  throw AircraftFetchError(lastFailure);
}

QCoro::Task<std::vector<LiveAircraft>> fetchReceiverSupplement(double latitude, double longitude, double radiusNm) {
  static std::size_t turn = 0;
  const std::vector<AircraftSourceKind> networks{AircraftSourceKind::airplanesLive, AircraftSourceKind::adsbFi,
                                                 AircraftSourceKind::adsbLol};
  // The turn advances before the request, so a network that fails is not asked again by the next
  // call. Successive calls ask airplanesLive, adsbFi, adsbLol, then airplanesLive again.
  const AircraftSourceKind network = networks[turn++ % networks.size()];
  const std::string label = aircraftSourceLabel(network);
  std::exception_ptr failure;
  try {
    const std::string url =
        expandEndpointUrl(*networkUrlTemplate(network), latitude, longitude, std::round(radiusNm));
    const AircraftFeedResponse response = co_await getFeed(url, {{"Accept", "*/*"}}, kSupplementTimeout);
    std::vector<LiveAircraft> aircraft = readAdsb(response, false);
    platform::logLine("Receiver supplement: " + label + " ok " + std::to_string(aircraft.size()) + " ac");
    co_return aircraft;
  } catch (...) {
    failure = std::current_exception();
  }
  platform::logLine("Receiver supplement: " + label + " " + platform::describeError(failure));
  co_return std::vector<LiveAircraft>{};
}

}  // namespace orvane::aerospace
