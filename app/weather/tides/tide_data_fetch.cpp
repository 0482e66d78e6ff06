#include "weather/tides/tide_data_fetch.h"

#include "platform/core/http_error.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::weather::detail {

FetchOutcome tideTextOutcome(const common::net::CachedTextResult& fetched) {
  // Every failure without a reply counts as offline here (unlike
  // the JSON fetches, which tell time-outs and unreachable hosts apart).
  if (fetched.badReply) return FetchOutcome::badData;
  if (!fetched.statusCode) return FetchOutcome::offline;
  return *fetched.statusCode == 404 ? FetchOutcome::notFound : FetchOutcome::server;
}

void logTideTextParseFailure(const std::string& url, const std::exception_ptr& error) {
  // The URL without its query: queries can carry service keys.
  platform::logLine("tide text parse failed (" + platform::redactedUrl(url) + "): " + platform::describeError(error));
}

}  // namespace orvane::weather::detail
