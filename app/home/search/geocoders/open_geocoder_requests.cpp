/*
 * Asks four free place services for the places matching a text and gives back candidates or a
 * typed error. Each search first answers an empty list for text it will not send, then builds its
 * request, awaits the reply and passes the body through a reader and candidatesOf; exceptions go
 * through failureOf. Photon and 360 map share the blocked-host registry, so an earlier failure can
 * make them answer empty without a request. Nominatim keeps the time of its last start in a
 * process-wide value instead, and the backend table keeps no state here.
 */
#include "home/search/geocoders/open_geocoder_requests.h"

#include <exception>
#include <utility>

#include "base/text_trim.h"
#include "base/unicode_text.h"
#include "common/backend/backend_settings.h"
#include "common/net/geo_host_fallback.h"
#include "home/search/blocked_host_registry.h"
#include "home/search/core/sensitive_place_text.h"
#include "home/search/geocoders/core/geocoder_fields.h"
#include "home/search/geocoders/core/open_geocoder_replies.h"
#include "home/search/geocoders/core/open_geocoder_rules.h"
#include "home/search/geocoders/geocoder_hosts.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"

namespace orvane::home {
namespace {

constexpr std::chrono::milliseconds kPhotonTimeout{8000};
constexpr std::chrono::milliseconds kSo360Timeout{5000};
constexpr std::chrono::milliseconds kPlaceTableTimeout{12000};
// Compared with the count that countHostFailure returns: a first failure leaves an unblocked host
// open, the second blocks it.
constexpr int kPhotonFailuresToBlock = 2;

// One value shared by all Nominatim searches of the process. It is empty until the first of them
// gets past its wait, and again after the reset for tests.
std::optional<std::chrono::steady_clock::time_point>& lastNominatimStart() {
  static std::optional<std::chrono::steady_clock::time_point> value;
  return value;
}

// The length is in UTF-16 units and the text is not trimmed here, so a single Chinese character
// counts 1 and is refused, while a letter with a space before it counts 2 and passes.
bool shorterThanTwo(const std::string& query) { return base::utf16Length(query) < 2; }

// The error of a request that threw: a reply that does not decode is a bad
// reply, anything else keeps its kind.
common::SourceError failureOf(std::string service, const std::exception_ptr& error) {
  // An exception_ptr shows its type only when rethrown. The specific handler has to stand before
  // the catch-all, or a bad reply would be filed under another kind.
  try {
    std::rethrow_exception(error);
  } catch (const GeocoderReplyError& reply) {
    return {.kind = common::SourceErrorKind::badReply, .source = std::move(service), .detail = reply.what()};
  } catch (...) {
    return common::sourceErrorOf(std::move(service), error);
  }
}

// The places a reader found, or a bad reply when the answer has not the shape it reads.
CandidateAnswer candidatesOf(std::optional<std::vector<PlaceCandidate>> read, std::string service) {
  // Only a missing result is an error. A reader that returns an empty vector understood the answer
  // and found nothing, which stays a success.
  if (!read) {
    return common::SourceError{.kind = common::SourceErrorKind::badReply,
                               .source = std::move(service),
                               .detail = "the answer has not the expected shape"};
  }
  return std::move(*read);
}

// A blocked host is skipped until a retry is due; the request made then is
// the retry.
bool skipBlockedHost(const std::string& host) {
  BlockedHostRegistry& hosts = BlockedHostRegistry::instance();
  // The retry question is put only for a blocked host. False therefore means either not blocked or
  // blocked with a retry due, and in both cases the caller sends its request.
  return hosts.isHostBlocked(host) && !hosts.shouldReprobeHost(host);
}

}  // namespace

// With a last start at 10.000 s, a call at 10.300 s gives 700 ms and one at 11.000 s gives zero.
// The cast drops fractions of a millisecond from the elapsed time, so the wait is rounded up, not
// down. A `now` that lies a millisecond or more before the last start gives zero instead of a wait
// longer than a second.
std::chrono::milliseconds nominatimSpacingWait(std::optional<std::chrono::steady_clock::time_point> lastStart,
                                               std::chrono::steady_clock::time_point now) {
  if (!lastStart) return std::chrono::milliseconds(0);
  const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(now - *lastStart);
  if (since >= std::chrono::seconds(1) || since.count() < 0) return std::chrono::milliseconds(0);
  return std::chrono::milliseconds(1000) - since;
}

void resetNominatimSpacingForTesting() { lastNominatimStart().reset(); }

OpenGeocoderRequests openGeocoderRequests() {
  // Designated initializers must follow the order in which the struct declares its members, so
  // reordering them there means reordering them here.
  return {.chinaTable = placeTableSearch, .so360 = so360Search, .nominatim = nominatimSearch, .photon = photonSearch};
}

QCoro::Task<CandidateAnswer> photonSearch(std::string query, std::optional<common::GeoPoint> bias,
                                          std::string language) {
  if (shorterThanTwo(query) || isSensitivePlaceText(query)) co_return std::vector<PlaceCandidate>{};
  const std::string url = geocoderUrl(geocoderBaseUrl(kPhotonBaseUrlKey, kDefaultPhotonBaseUrl), "/api/",
                                      photonParameters(query, bias, language));
  const std::string host = urlHost(url);
  if (skipBlockedHost(host)) co_return std::vector<PlaceCandidate>{};

  const std::string service = "Photon";
  platform::HttpResponse response;
  // This block covers only the sending. Whatever throws here counts against the host; problems
  // with the content of a reply are handled after the host has been cleared.
  try {
    platform::HttpHeaders headers = mapSearchHeaders();
    const platform::HttpClient http;
    auto sending = http.get(url, std::move(headers), kPhotonTimeout);
    response = co_await std::move(sending);
  } catch (...) {
    common::SourceError failure = failureOf(service, std::current_exception());
    BlockedHostRegistry& hosts = BlockedHostRegistry::instance();
    // True when this request was the retry of a blocked host. One failure then blocks the host
    // again, without waiting for a second one.
    const bool wasBlocked = hosts.isHostBlocked(host);
    if (hosts.countHostFailure(host) >= kPhotonFailuresToBlock || wasBlocked) {
      // Forget the count, then block from now.
      hosts.clearHostBlock(host);
      hosts.blockHost(host);
    }
    co_return failure;
  }
  // Any HTTP reply shows that the host can be reached, so the block and the failure count go
  // before the status is looked at. A 500 is reported as an error but does not bring the host
  // closer to a block.
  BlockedHostRegistry::instance().clearHostBlock(host);
  if (response.status != 200) co_return common::sourceErrorOfStatus(service, response.status);
  try {
    co_return candidatesOf(photonCandidates(decodeGeocoderReply(response.body, service)), service);
  } catch (const GeocoderReplyError&) {
    co_return failureOf(service, std::current_exception());
  }
}

QCoro::Task<CandidateAnswer> nominatimSearch(std::string query, std::string language) {
  // A single character is enough here, unlike in the other three searches; only blank or sensitive
  // text is refused. Trimming serves the test alone, and the query goes on as it was given.
  if (base::trimmedText(query).empty() || isSensitivePlaceText(query)) co_return std::vector<PlaceCandidate>{};
  // Each request reads the last start when it is called and notes its own
  // only after its wait.
  const std::optional<std::chrono::steady_clock::time_point> previousStart = lastNominatimStart();
  // The loop's timers may fire a little early: wait again for what is left.
  for (auto wait = nominatimSpacingWait(previousStart, std::chrono::steady_clock::now()); wait.count() > 0;
       wait = nominatimSpacingWait(previousStart, std::chrono::steady_clock::now())) {
    QCoro::Task<> pause = platform::delay(wait);
    co_await std::move(pause);
  }
  lastNominatimStart() = std::chrono::steady_clock::now();

  // The same value goes into the URL parameters and into the fetch options, so both ask for the
  // same language.
  const std::string acceptLanguage = nominatimAcceptLanguage(language);
  const std::string url = geocoderUrl(geocoderBaseUrl(kNominatimBaseUrlKey, kDefaultNominatimBaseUrl), "/search",
                                      nominatimParameters(query, acceptLanguage));
  try {
    common::GeoFetchOptions options{.headers = mapSearchHeaders(),
                                    .language = acceptLanguage,
                                    .limit = kOpenGeocoderCandidateLimit,
                                    .query = query};
    auto fetching = common::getJsonWithFallback(url, "search", "osm", std::move(options));
    const nlohmann::json answer = co_await std::move(fetching);
    // The fetch with relay answers null for a status or a failed relay, and
    // keeps no reason.
    if (answer.is_null()) {
      co_return common::SourceError{.kind = common::SourceErrorKind::unknown,
                                    .source = "Nominatim",
                                    .detail = "no answer from the service or its relay"};
    }
    co_return candidatesOf(nominatimCandidates(answer), "Nominatim");
  } catch (...) {
    co_return failureOf("Nominatim", std::current_exception());
  }
}

QCoro::Task<CandidateAnswer> so360Search(std::string query) {
  // The service is asked only about text with Chinese characters; for other queries the empty list
  // means "not asked", not "nothing found".
  if (shorterThanTwo(query) || isSensitivePlaceText(query) || !containsChineseCharacter(query, false)) {
    co_return std::vector<PlaceCandidate>{};
  }
  const std::string url = geocoderUrl(geocoderBaseUrl(kSo360BaseUrlKey, kDefaultSo360BaseUrl), "/newapi",
                                      so360Parameters(query));
  const std::string host = urlHost(url);
  if (skipBlockedHost(host)) co_return std::vector<PlaceCandidate>{};
  const std::string service = "360 map";
  // Carries the exception out of the handler, so that blocking the host and building the error
  // happen after the try block has ended.
  std::exception_ptr thrown;
  try {
    const platform::HttpClient http;
    auto sending = http.get(url, {}, kSo360Timeout);
    const platform::HttpResponse response = co_await std::move(sending);
    // Reached once a reply has arrived, whatever its status. A status other than 200 then returns
    // directly with the host unblocked, while a body that cannot be decoded throws and ends in the
    // block below.
    BlockedHostRegistry::instance().clearHostBlock(host);
    if (response.status != 200) co_return common::sourceErrorOfStatus(service, response.status);
    co_return candidatesOf(so360Candidates(decodeGeocoderReply(response.body, service)), service);
  } catch (...) {
    thrown = std::current_exception();
  }
  // Any failure of this service blocks it at once.
  BlockedHostRegistry::instance().blockHost(host);
  co_return failureOf(service, thrown);
}

// Does not use the blocked-host registry: a failed call is reported, and the next search asks the
// backend again.
QCoro::Task<CandidateAnswer> placeTableSearch(std::string query, std::optional<common::GeoPoint> bias,
                                              std::string language) {
  if (shorterThanTwo(query) || isSensitivePlaceText(query)) co_return std::vector<PlaceCandidate>{};
  const std::string base = common::backendBaseUrl();
  if (base.empty()) {
    platform::logLine("[geocoder] place table not available: no backend address");
    co_return std::vector<PlaceCandidate>{};
  }
  const std::string url = base + "/functions/orvaneSearchGeoNames";
  platform::HttpHeaders headers = common::backendAuthHeaders();
  headers.emplace_back("Content-Type", "application/json");
  try {
    // The body is built inside the try block so that an exception from building it also becomes an
    // error value instead of leaving the coroutine.
    std::string body = placeTableRequestBody(query, bias, language);
    const platform::HttpClient http;
    auto sending = http.post(url, std::move(body), std::move(headers), kPlaceTableTimeout);
    const platform::HttpResponse response = co_await std::move(sending);
    if (response.status != 200) co_return common::sourceErrorOfStatus("backend place table", response.status);
    co_return candidatesOf(placeTableCandidates(decodeGeocoderReply(response.body, "backend place table")),
                           "backend place table");
  } catch (...) {
    co_return failureOf("backend place table", std::current_exception());
  }
}

}  // namespace orvane::home
