#pragma once

#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "base/date_time.h"

namespace orvane::weather {

// A decoded answer of the forecast services: fresh (fetchedAt now), or the
// last good body of the same URL from the card cache (fetchedAt when it was
// stored, fromCache). The empty result (empty body, no time) stands in for
// a side request that failed.
struct ForecastJsonResult {
  nlohmann::json body = nlohmann::json::object();
  std::optional<base::DateTime> fetchedAt{};
  bool fromCache = false;
};

// The card-cache kind the forecast answers are kept under.
inline constexpr const char* kForecastCacheKind = "weather";

// GET of a forecast-service URL within the settings' time limit, recorded in
// the request log under `endpoint`. A JSON object is the answer, kept in the
// card cache; with `listAllowed` a JSON list too (the answer of a request
// for several places). An answer {"error": true} whose reason speaks of a limit or a
// quota blocks the service until the next 00:00 UTC. Any failure (no answer,
// an error object, a status other than 200, a body that is no JSON object)
// gives the cached body of the URL instead when there is one; else it throws:
// the request's own error, ForecastServiceError quota after a quota answer,
// FetchOutcomeError badData for another error object, server otherwise.
// With `listAllowed` a JSON list is an answer too (one object per point of
// a request for several points).
QCoro::Task<ForecastJsonResult> getForecastJson(std::string url, std::string endpoint, bool listAllowed = false);

// The "reason" text of an answer object (empty when it has none), and
// whether a reason speaks of a limit or a quota, in any letter case: the
// service's words for its used-up daily quota.
std::string answerReason(const nlohmann::json& answer);
bool reasonSpeaksOfQuota(const std::string& reason);

// The last good body of the URL from the card cache; none when there is none
// or it is no JSON object (nor a list, with `listAllowed`).
std::optional<ForecastJsonResult> readCachedForecast(const std::string& url, bool listAllowed = false);

}  // namespace orvane::weather
