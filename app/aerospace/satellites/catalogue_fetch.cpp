// The one fetch path of the satellite catalogue: stored bodies, shared
// requests in flight and the spaced request queue.
#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>
#include <utility>

#include "aerospace/satellites/catalogue_request_log.h"
#include "aerospace/satellites/catalogue_request_slots.h"
#include "aerospace/satellites/satellite_catalogue.h"
#include "aerospace/satellites/shared_outcome.h"
#include "platform/core/http_error.h"
#include "platform/core/preferences.h"

namespace orvane::aerospace {

namespace {

// A body younger than this is served from the store without a request.
constexpr std::int64_t kFreshMicroseconds = 6LL * 3600 * 1000 * 1000;

using SharedBody = SharedOutcome<CachedCatalogueBody>;

// A 200 body its check refused. It is not stored; it reaches the caller only
// when no stored body stands in, so that the caller's reader says why it does
// not read.
class UnreadableCatalogueBody : public CatalogueFetchError {
 public:
  // The refused body and its request time travel inside the error, since cachedFetch alone knows
  // whether a stored body can stand in.
  UnreadableCatalogueBody(const std::string& sourceLabel, CachedCatalogueBody body)
      : CatalogueFetchError(sourceLabel + " returned an answer that does not read"), body_(std::move(body)) {}
  const CachedCatalogueBody& body() const { return body_; }

 private:
  CachedCatalogueBody body_;
};

// Requests now running, by cache key. cachedFetch adds an entry, and the end callback of the
// operation takes it out again.
std::map<std::string, std::shared_ptr<SharedBody>>& inFlightFetches() {
  static std::map<std::string, std::shared_ptr<SharedBody>> fetches;
  return fetches;
}

// Empty until setCatalogueUserAgent runs. It is read after the slot wait, so a change made
// meanwhile applies to requests still queued.
std::string& userAgentText() {
  static std::string text;
  return text;
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  // All-whitespace text has to leave here, because substr with a start of npos throws
  // std::out_of_range.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

// The unqualified name of the error's dynamic type ("HttpError").
std::string errorTypeName(const std::exception& error) {
  const char* mangled = typeid(error).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // When demangling fails the mangled name stands in. The text is copied into `name` before the
  // buffer goes.
  std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
  // __cxa_demangle allocates its result with malloc, so the caller frees it; free accepts the null
  // of a failed call.
  std::free(demangled);
  // Cuts after the last "::", so "std::runtime_error" is logged as "runtime_error".
  if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

std::int64_t elapsedMsSince(const base::DateTime& start) {
  return catalogueSlotClock().now().difference(start).inMilliseconds();
}

// Makes one request, logs its outcome once the answer or failure is known, and turns errors of the
// wait and the request into CatalogueFetchError. Parameters are values because references could
// dangle while the coroutine is suspended. `now` was taken by cachedFetch before the slot wait, so
// a stored body's age counts from when it was asked for, not from its arrival.
QCoro::Task<CachedCatalogueBody> fetchAndStoreCatalogueBody(SatelliteCatalogue catalogue, std::string url,
                                                            std::string cacheKey, base::DateTime now,
                                                            std::string sourceLabel, CatalogueBodyCheck reads) {
  const std::string label = catalogueLogLabel(cacheKey);
  const base::DateTime start = catalogueSlotClock().now();
  platform::HttpResponse response;
  try {
    // The wait sits inside the try, so a failure in the queue is logged and reported like a failed
    // request.
    co_await waitForCatalogueRequestSlot(catalogue.requestSpacing());
    response = co_await catalogue.httpClient().get(
        url, {{"User-Agent", catalogueUserAgent()}, {"Accept", "text/plain, text/html, application/json"}},
        catalogue.requestTimeout());
  } catch (const platform::HttpError& error) {
    if (error.kind() == platform::HttpErrorKind::timeout) {
      catalogueRequestLog().logCatalogueRequest(label, false, elapsedMsSince(start), "timeout");
      throw CatalogueFetchError("Timed out contacting " + sourceLabel);
    }
    catalogueRequestLog().logCatalogueRequest(label, false, elapsedMsSince(start), errorTypeName(error));
    throw CatalogueFetchError("Unable to fetch " + sourceLabel + " data: " + error.what());
  } catch (const std::exception& error) {
    catalogueRequestLog().logCatalogueRequest(label, false, elapsedMsSince(start), errorTypeName(error));
    throw CatalogueFetchError("Unable to fetch " + sourceLabel + " data: " + error.what());
  }
  // Trimming comes before the checks, so a 200 answer of blank lines counts as empty and is never
  // stored.
  const std::string body = trimmed(response.body);
  // Without a check in `reads`, any non-empty 200 body is accepted.
  if (response.status == 200 && !body.empty() && reads && !reads(body)) {
    // A notice or error page sent with 200 would otherwise replace the last
    // element sets that read, which the failure below then serves.
    catalogueRequestLog().logCatalogueRequest(label, false, elapsedMsSince(start), "unreadable");
    throw UnreadableCatalogueBody(sourceLabel, CachedCatalogueBody{body, now});
  }
  if (response.status == 200 && !body.empty()) {
    CachedCatalogueBody result{body, now};
    // Reached only by a non-empty 200 body that passed its check, so a failed request leaves the
    // older stored body in place.
    writeCachedCatalogueBody(platform::Preferences::instance(), cacheKey, result);
    catalogueRequestLog().logCatalogueRequest(label, true, elapsedMsSince(start), "HTTP 200");
    co_return result;
  }
  if (response.status == 200) {
    catalogueRequestLog().logCatalogueRequest(label, false, elapsedMsSince(start), "empty");
    throw CatalogueFetchError(sourceLabel + " returned an empty body");
  }
  catalogueRequestLog().logCatalogueRequest(label, false, elapsedMsSince(start),
                                            "HTTP " + std::to_string(response.status));
  // The server's own text becomes the message when there is one. The status goes along in both
  // cases, for example 503 with a blank body.
  throw CatalogueFetchError(body.empty() ? sourceLabel + " returned a non-success status" : body, response.status);
}

// Answers from the store while the body is fresh, else joins the running request for the key or
// starts one. If that fails, a stored body of whatever age is returned instead of the error.
QCoro::Task<CachedCatalogueBody> cachedFetch(SatelliteCatalogue catalogue, std::string url, std::string cacheKey,
                                             std::string sourceLabel, CatalogueBodyCheck reads) {
  const std::optional<CachedCatalogueBody> stored =
      readCachedCatalogueBody(platform::Preferences::instance(), cacheKey);
  const base::DateTime now = catalogue.now();
  // The limit is exclusive: a body fetched at 12:00 is served without a request until just before
  // 18:00, and at 18:00 exactly a new request is made.
  if (stored && now.difference(stored->fetchedAt).inMicroseconds() < kFreshMicroseconds) {
    catalogueRequestLog().logCatalogueSkip(catalogueLogLabel(cacheKey), "cache");
    co_return std::as_const(*stored);
  }
  auto& fetches = inFlightFetches();
  std::shared_ptr<SharedBody> running;
  // The key alone decides on joining. A joining caller gets the outcome of the first caller's url
  // and check, so calls that share a key must ask for the same thing.
  if (auto it = fetches.find(cacheKey); it != fetches.end()) {
    catalogueRequestLog().logCatalogueSkip(catalogueLogLabel(cacheKey), "in-flight");
    running = it->second;
  } else {
    // The callback has to recognise its own operation, which exists only once start returns, so it
    // gets a box filled afterwards. The pointer in it is weak so that the callback does not keep
    // the operation alive.
    auto holder = std::make_shared<std::weak_ptr<SharedBody>>();
    running = SharedBody::start(fetchAndStoreCatalogueBody(catalogue, url, cacheKey, now, sourceLabel, reads),
                                [cacheKey, holder] {
                                  // Only while the map still holds this very operation.
                                  auto& map = inFlightFetches();
                                  auto it = map.find(cacheKey);
                                  // After a reset a newer request may hold the same key. The
                                  // comparison keeps the end of the older one from removing it.
                                  if (it != map.end() && it->second == holder->lock()) map.erase(it);
                                });
    *holder = running;
    // A request that ended at once (a failure before any wait) is not kept.
    if (!running->isDone()) fetches[cacheKey] = running;
  }
  std::optional<CachedCatalogueBody> unread;
  try {
    // The handler for the unreadable body must come first, since the general one below would also
    // match it. Errors of other types pass through even when a stored body exists.
    co_return co_await running->wait();
  } catch (const UnreadableCatalogueBody& error) {
    if (!stored) unread = error.body();
  } catch (const CatalogueFetchError&) {
    if (!stored) throw;
  }
  // One of the two is set here: without a stored body the handlers either filled `unread` or threw
  // again.
  co_return unread ? *unread : *stored;
}

}  // namespace

const std::string& catalogueUserAgent() { return userAgentText(); }

void setCatalogueUserAgent(std::string userAgent) { userAgentText() = std::move(userAgent); }

// Hands over a copy of the catalogue, so the task does not depend on this object while it waits.
QCoro::Task<CachedCatalogueBody> SatelliteCatalogue::cachedCatalogueFetch(std::string url, std::string cacheKey,
                                                                          std::string sourceLabel,
                                                                          CatalogueBodyCheck reads) const {
  return cachedFetch(*this, std::move(url), std::move(cacheKey), std::move(sourceLabel), std::move(reads));
}

// Only the map lets go of the requests; one still running finds no entry of its own when it ends.
void resetCatalogueFetchesForTesting() { inFlightFetches().clear(); }

}  // namespace orvane::aerospace
