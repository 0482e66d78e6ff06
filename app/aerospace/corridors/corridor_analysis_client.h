#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "aerospace/corridors/core/corridor_region_key.h"
#include "aerospace/corridors/core/corridor_request_error.h"
#include "aerospace/corridors/core/corridor_json.h"
#include "platform/core/http_client.h"
#include "platform/core/preferences.h"

namespace orvane::aerospace {

// The preference that holds the last downloaded analysis archive as standard
// Base64 text: one slot for the whole application.
inline constexpr const char* kCorridorCacheKey = "aircraft_corridors_cache_v1";
// The backend class of stored analyses and the function that asks for one.
inline constexpr const char* kCorridorAnalysisClass = "AircraftCorridorAnalysis";
inline constexpr const char* kCorridorRequestFunction = "orvaneRequestAircraftCorridors";
// The largest analysis archive accepted (exactly this many bytes pass).
inline constexpr std::size_t kCorridorArchiveMaxBytes = 60'000'000;

// The time-out of each network step; an expired one fails with the HTTP
// client's error of kind timeout.
inline constexpr std::chrono::milliseconds kCorridorQueryTimeout{30'000};
inline constexpr std::chrono::milliseconds kCorridorRequestTimeout{15'000};
inline constexpr std::chrono::milliseconds kCorridorArchiveTimeout{60'000};
inline constexpr std::chrono::milliseconds kCorridorExistenceTimeout{10'000};

// Answers the session token of the signed-in user, or none.
using SessionTokenGetter = std::function<std::optional<std::string>()>;

// The session token of the user signed in to the cloud account; none when
// nobody is.
std::optional<std::string> signedInSessionToken();

// The handle through which corridor analysis requests go: an HTTP client and
// the session-token getter. Copies share one handle, so a fetch that holds a
// copy sees the close of the controller's. Once closed, every request made
// through it fails with platform::HttpCancelledError, and so does a step
// whose reply arrives after the close: a closed client never stores a result.
// UI thread only.
class CorridorAnalysisClient {
 public:
  explicit CorridorAnalysisClient(platform::HttpClient http = {},
                                  SessionTokenGetter currentSessionToken = signedInSessionToken);

  const platform::HttpClient& http() const;
  // The getter's token, read when a request starts.
  std::optional<std::string> currentSessionToken() const;
  bool isClosed() const;

 private:
  friend void closeCorridorAnalysisClient(CorridorAnalysisClient& client);
  struct Handle;
  std::shared_ptr<Handle> handle_;
};

// Closes the client's HTTP client (see CorridorAnalysisClient).
void closeCorridorAnalysisClient(CorridorAnalysisClient& client);

// The named arguments of fetchCorridorAnalysis.
struct CorridorFetchOptions {
  // Ask for a new analysis even when one is stored (skips the cache).
  bool force = false;
  // The revision remembered when the backend said the region's analysis was
  // pending; while the stored revision still equals it the fetch fails with
  // pending.
  std::optional<std::string> pendingRevision{};
};

// The corridor analysis of the region around the point (WGS84 degrees): the
// cached one when it covers the point and the backend still has it, else the
// stored one of the point's region, downloaded, checked and cached.
// `mayRequest` allows asking the backend for a new analysis when none is
// stored (or `force`); when the backend then says the analysis is ready, one
// more pass without that permission downloads it, skipping the cache (which
// holds at best the analysis the request meant to replace). Fails with CorridorRequestError, with the HTTP client's
// HttpError (time-outs, transport errors, a closed client) or with
// nlohmann::json::parse_error for a reply body that is not JSON. A failed
// fetch leaves the cache as it was.
QCoro::Task<CorridorSiteResult> fetchCorridorAnalysis(CorridorAnalysisClient client, bool mayRequest,
                                                      double latitude, double longitude,
                                                      CorridorFetchOptions options = {});

// The cached analysis; none when there is none or it does not decode (a
// broken entry stays until a new download replaces it).
QCoro::Task<std::optional<CorridorSiteResult>> loadCachedCorridorSite();

// Whether the backend still has the analysis of the cached `site`. Only an
// empty answer of the backend gives false, and then removes the cache entry
// from `preferences`; a time-out, a transport error, another status or an
// unreadable body give true, so that the cache stays usable offline.
QCoro::Task<bool> confirmCorridorAnalysisExists(CorridorAnalysisClient client, CorridorSiteResult site,
                                                platform::Preferences& preferences);

// Whether the reply body, read by its declared character set, is a JSON
// object whose "error" is a text containing `text`.
bool backendErrorMentions(const platform::HttpResponse& reply, std::string_view text);

}  // namespace orvane::aerospace
