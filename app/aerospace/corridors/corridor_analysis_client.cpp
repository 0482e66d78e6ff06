/*
 * Gets the corridor analysis for a point, from the cache when that still serves and otherwise over
 * the network. A network fetch keeps a fixed order: query the region's newest record, request an
 * analysis if needed, download the archive, decode and check it, then write it to the cache as
 * Base64. The requests pass through one helper that reads the client's shared closed flag before
 * sending and after the wait, so closing one copy affects fetches that hold another. Decoding and
 * encoding run in background workers.
 */
#include "aerospace/corridors/corridor_analysis_client.h"

#include <QString>
#include <QUrl>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "aerospace/corridors/core/corridor_analysis_replies.h"
#include "base/json_parse.h"
#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "common/backend/signed_in_user.h"
#include "platform/core/async.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"

namespace orvane::aerospace {
namespace {

using Kind = CorridorRequestErrorKind;

std::string functionUrl() { return common::backendBaseUrl() + "/functions/" + kCorridorRequestFunction; }

// Built through the JSON library, so a quote or backslash in the key would come out escaped.
std::string whereRegion(const std::string& regionKey) { return nlohmann::json{{"regionKey", regionKey}}.dump(); }

// Sends through the client: refused before sending when it is closed, and
// dropped when it was closed while the reply was on its way.
QCoro::Task<platform::HttpResponse> sendThrough(CorridorAnalysisClient client, platform::HttpRequest request) {
  // Kept aside because the request is moved into send, while the check after the wait still needs
  // the URL for its error.
  const std::string url = request.url;
  if (client.isClosed()) throw platform::HttpCancelledError(url);
  platform::HttpResponse reply = co_await client.http().send(std::move(request));
  if (client.isClosed()) throw platform::HttpCancelledError(url);
  co_return reply;
}

// Descending endDay with a limit of 1 leaves at most the region's newest record in the reply. This
// is a plain function, not a coroutine: sendThrough takes its arguments by value, so the
// references need to live only until this call returns.
QCoro::Task<platform::HttpResponse> queryRegion(const CorridorAnalysisClient& client, const std::string& regionKey) {
  return sendThrough(client, {.url = common::backendClassQueryUrl(kCorridorAnalysisClass, {{"where", whereRegion(regionKey)},
                                                                                         {"order", "-endDay"},
                                                                                         {"limit", "1"}}),
                              .headers = common::backendAuthHeaders(),
                              .timeout = kCorridorQueryTimeout});
}

// The request function's call: the application headers, the session of the
// signed-in user when there is one, and the point.
QCoro::Task<platform::HttpResponse> requestAnalysis(const CorridorAnalysisClient& client, double latitude,
                                                    double longitude, bool force) {
  // The getter runs here, after the region query, so a token that changed during that wait is the
  // one sent.
  platform::HttpHeaders headers =
      common::backendSessionHeaders(common::backendAuthHeaders(), client.currentSessionToken().value_or(""));
  // The span sent is the same constant that goes into the region key and into the check of the
  // decoded archive; the three must stay equal.
  const nlohmann::json body{
      {"lat", latitude}, {"lon", longitude}, {"days", kCorridorAnalysisDays}, {"force", force}};
  return sendThrough(client, {.method = "POST",
                              .url = functionUrl(),
                              .headers = std::move(headers),
                              .body = body.dump(),
                              .timeout = kCorridorRequestTimeout});
}

// The archive's bytes; shared, since they are decoded and then stored.
QCoro::Task<std::shared_ptr<const std::string>> downloadArchive(const CorridorAnalysisClient& client,
                                                                const std::string& url) {
  // Declared outside the try block, so that the handler covers the send alone and the status is
  // checked after it.
  platform::HttpResponse reply;
  try {
    reply = co_await sendThrough(client, {.url = url,
                                          .timeout = kCorridorArchiveTimeout,
                                          .maxResponseBytes = kCorridorArchiveMaxBytes});
  } catch (const platform::HttpResponseTooLargeError&) {
    // Only an oversized archive gets a kind of its own; other HTTP errors pass through unchanged.
    throw CorridorRequestError(Kind::large);
  }
  // Any status but 200 fails, even another one from the success range, because the body is about
  // to be taken as the archive.
  if (reply.status != 200) throw CorridorRequestError::httpStatus(reply.status);
  co_return std::make_shared<const std::string>(std::move(reply.body));
}

bool isHttpsUrl(const std::string& url) {
  const QUrl parsed(QString::fromStdString(url));
  // The comparison ignores case. A text without a scheme yields an empty one and is refused.
  return parsed.isValid() && parsed.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

// The analysis stored for the point's region, asked for when allowed and
// needed, downloaded, checked and cached: the fetch after its cache step.
QCoro::Task<CorridorSiteResult> fetchStoredAnalysis(CorridorAnalysisClient client, bool mayRequest, double latitude,
                                                    double longitude, CorridorFetchOptions options) {
  const std::string regionKey = corridorRegionKey(kCorridorAnalysisDays, latitude, longitude);
  const platform::HttpResponse queried = co_await queryRegion(client, regionKey);
  if (queried.status != 200) {
    // Tested before the general status error, otherwise a backend that lacks the class would be
    // reported as an ordinary HTTP failure.
    if (backendErrorMentions(queried, "non-existent class")) throw CorridorRequestError(Kind::serverNotReady);
    throw CorridorRequestError::httpStatus(queried.status);
  }
  const CorridorAnalysisListing listing = readCorridorAnalysisListing(queried.body);

  // The test that a pending revision is set matters: with nothing remembered and nothing stored,
  // both sides would be empty and compare equal, and the fetch would end as pending instead of
  // asking for an analysis.
  if (!options.force && options.pendingRevision && options.pendingRevision == listing.revision) {
    // The backend has not replaced the analysis since the request was made.
    throw CorridorRequestError(Kind::pending, listing.revision);
  }

  // A stored revision that differs from the remembered one skips this block and goes straight to
  // the download, unless the fetch is forced.
  if (!listing.revision || options.force) {
    // Limits the recursion below to one extra pass: that pass comes with mayRequest false, so a
    // region still without a revision ends here as pending instead of sending another request.
    if (!mayRequest) throw CorridorRequestError(Kind::pending, options.pendingRevision);
    const platform::HttpResponse requested = co_await requestAnalysis(client, latitude, longitude, options.force);
    expectCorridorAnalysisReady(requested.status, requested.body, requested.header("Content-Type").value_or(""),
                                listing.revision);
    // One more pass finds and downloads the analysis that is now ready. It
    // skips the cache: after a forced or pending request that would serve
    // the analysis the request meant to replace, and otherwise the first pass
    // has already found it unusable.
    co_return co_await fetchStoredAnalysis(client, false, latitude, longitude, {});
  }

  // A record that has a revision but no https archive address counts as malformed, and nothing is
  // downloaded.
  if (!listing.archiveUrl || !isHttpsUrl(*listing.archiveUrl)) throw CorridorRequestError(Kind::schema);
  const std::shared_ptr<const std::string> archive = co_await downloadArchive(client, *listing.archiveUrl);
  // The lambda holds its own shared pointer, which keeps the bytes alive while the worker reads
  // them.
  CorridorSiteResult site =
      co_await platform::runInBackground([archive] { return decodeCorridorSiteBytes(*archive); });
  // An archive is only accepted for the region that was asked for.
  if (corridorSiteSpanDays(site) != double{kCorridorAnalysisDays} ||
      corridorRegionKey(kCorridorAnalysisDays, site.latitude, site.longitude) != regionKey) {
    throw CorridorRequestError(Kind::schema);
  }

  // Reached only once the archive has decoded and passed its checks, so an unusable download
  // leaves the earlier cache entry in place.
  platform::Preferences& preferences = platform::Preferences::instance();
  // Base64 writes 4 characters for 3 bytes, so an archive at the 60,000,000-byte limit becomes
  // 80,000,000 characters; a worker does this off the calling thread.
  const std::string text = co_await platform::runInBackground([archive] { return encodeBytesAsBase64(*archive); });
  // The client may have been closed while the text was encoded. Nothing suspends between this
  // check and the write, so keep the two together.
  if (client.isClosed()) throw platform::HttpCancelledError(*listing.archiveUrl);
  preferences.setString(kCorridorCacheKey, text);
  co_return site;
}

}  // namespace

std::optional<std::string> signedInSessionToken() {
  const std::optional<common::SignedInUser> user = common::signedInUser();
  // A user with an empty token counts as not signed in.
  if (!user || user->sessionToken.empty()) return std::nullopt;
  return user->sessionToken;
}

// The state that copies of a client share. It lives until the last copy goes, so a suspended fetch
// can still read the flag after the client's owner is gone.
struct CorridorAnalysisClient::Handle {
  platform::HttpClient http;
  SessionTokenGetter currentSessionToken;
  bool closed = false;
};

CorridorAnalysisClient::CorridorAnalysisClient(platform::HttpClient http, SessionTokenGetter currentSessionToken)
    : handle_(std::make_shared<Handle>(Handle{http, std::move(currentSessionToken)})) {}

const platform::HttpClient& CorridorAnalysisClient::http() const { return handle_->http; }

std::optional<std::string> CorridorAnalysisClient::currentSessionToken() const {
  // Calling an empty std::function would throw, so a client built without a getter is treated as
  // having no session.
  return handle_->currentSessionToken ? handle_->currentSessionToken() : std::nullopt;
}

bool CorridorAnalysisClient::isClosed() const { return handle_->closed; }

// Sets the flag and nothing more: a request on its way is not cut short here, but sendThrough
// discards its reply on arrival.
void closeCorridorAnalysisClient(CorridorAnalysisClient& client) { client.handle_->closed = true; }

bool backendErrorMentions(const platform::HttpResponse& reply, std::string_view text) {
  return errorReplyMentions(reply.body, reply.header("Content-Type").value_or(""), text);
}

QCoro::Task<CorridorSiteResult> fetchCorridorAnalysis(CorridorAnalysisClient client, bool mayRequest,
                                                      double latitude, double longitude,
                                                      CorridorFetchOptions options) {
  if (!options.force && !options.pendingRevision) {
    std::optional<CorridorSiteResult> cached = co_await loadCachedCorridorSite();
    // The order saves a request: the backend is asked only about a cached analysis that covers the
    // point. If it no longer has that analysis, control falls through to the stored one.
    if (cached && corridorSiteCovers(*cached, latitude, longitude) &&
        co_await confirmCorridorAnalysisExists(client, *cached, platform::Preferences::instance())) {
      co_return std::move(*cached);
    }
  }
  co_return co_await fetchStoredAnalysis(std::move(client), mayRequest, latitude, longitude, std::move(options));
}

QCoro::Task<std::optional<CorridorSiteResult>> loadCachedCorridorSite() {
  std::optional<std::string> text = platform::Preferences::instance().getString(kCorridorCacheKey);
  if (!text) co_return std::nullopt;
  // An exception thrown while decoding in the worker comes back through the co_await, so the
  // handler below sees it.
  try {
    co_return co_await platform::runInBackground(
        [text = std::move(*text)] { return std::optional<CorridorSiteResult>(decodeCorridorSiteText(text)); });
  } catch (const std::exception& error) {
    platform::logLine(std::string("[aircraft corridors] Cached analysis unreadable: ") + error.what());
    co_return std::nullopt;
  }
}

QCoro::Task<bool> confirmCorridorAnalysisExists(CorridorAnalysisClient client, CorridorSiteResult site,
                                                platform::Preferences& preferences) {
  // Rounds instead of truncating, so that a span computed as 29.9999 gives 30 and not 29, which
  // would name another region key.
  const auto days = static_cast<int>(std::lround(corridorSiteSpanDays(site)));
  // Built from the cached site's own position, not from the point the user asked about, so the
  // question concerns the cached analysis itself.
  const std::string regionKey = corridorRegionKey(days, site.latitude, site.longitude);
  try {
    const platform::HttpResponse reply = co_await sendThrough(
        client, {.url = common::backendClassQueryUrl(kCorridorAnalysisClass, {{"where", whereRegion(regionKey)},
                                                                             {"limit", "1"},
                                                                             {"keys", "objectId"}}),
                 .headers = common::backendAuthHeaders(),
                 .timeout = kCorridorExistenceTimeout});
    if (reply.status != 200) co_return true;
    const nlohmann::json body = base::parseJsonOrDiscarded(reply.body);
    // The tests go from the outside in because at() throws on a missing key or a value that is not
    // an object, and the handler below takes only HTTP errors. A discarded parse result is not an
    // object and so keeps the cache.
    if (body.is_object() && body.contains("results") && body.at("results").is_array() && body.at("results").empty()) {
      preferences.remove(kCorridorCacheKey);
      co_return false;
    }
  } catch (const platform::HttpError& error) {
    // Offline or refused: the cached analysis stays usable.
    platform::logLine(std::string("[aircraft corridors] Existence check failed: ") + error.what());
  }
  co_return true;
}

}  // namespace orvane::aerospace
