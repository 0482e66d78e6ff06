#include "weather/sun_imagery/sun_day_folder_archive.h"

#include <optional>
#include <utility>

#include "common/net/cached_fetch.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "weather/sun_imagery/core/sun_frame_listing.h"

namespace orvane::weather {
namespace {

using common::FetchOutcome;

QCoro::Task<common::CachedTextResult> fetchListing(const std::string& url) {
  // A listing without frames is a folder's answer (a new day has none yet),
  // so only an empty body is no listing: it never replaces the last one.
  common::CachedFetchOptions options{.timeout = kSunListingTimeout,
                                     .accepts = [](const std::string& body) { return !body.empty(); }};
  co_return co_await common::fetchCachedText(url, "sun", std::move(options));
}

// Why a listing gave no body; a failed request is logged under `logPrefix`.
// The outcome of the client's error counts "no network" as unreachable: the
// page tells offline apart from its own connectivity test.
common::SourceError listingFailure(const std::string& source, const common::CachedTextResult& fetched,
                                   const std::string& logPrefix, const std::string& url) {
  if (fetched.statusCode) return common::sourceErrorOfStatus(source, *fetched.statusCode);
  if (!fetched.error) return common::sourceErrorOfOutcome(source, FetchOutcome::server);
  const std::string failure = platform::describeError(fetched.error);
  platform::logLine(logPrefix + platform::redactedUrl(url) + "): " + failure);
  return common::sourceErrorOfOutcome(source, common::fetchOutcomeOfError(fetched.error), failure);
}

}  // namespace

QCoro::Task<SunFrameListResult> scanSunDayFolders(SunDayFolderArchive archive, base::Duration window) {
  const base::DateTime end = base::DateTime::now().toUtc();
  const base::DateTime start = end - window;
  std::vector<SunFrame> found;
  bool fromCache = false;
  std::optional<base::DateTime> oldestFetch;
  std::optional<common::SourceError> lastFailure;
  // One folder after the other: the archives' servers are small.
  for (const base::DateTime& day : utcDaysBetween(start, end)) {
    const std::string url = archive.folderUrl(day);
    const common::CachedTextResult fetched = co_await fetchListing(url);
    if (!fetched.body) {
      lastFailure = listingFailure(archive.source, fetched, archive.listFailureLog, url);
      continue;
    }
    if (fetched.fromCache) fromCache = true;
    if (fetched.fetchedAt && (!oldestFetch || *fetched.fetchedAt < *oldestFetch)) oldestFetch = fetched.fetchedAt;
    for (SunFrame& frame : archive.framesOf(*fetched.body, url)) found.push_back(std::move(frame));
  }
  std::vector<SunFrame> frames = windowFrames(found, start, end);
  if (frames.empty() && lastFailure) co_return std::as_const(*lastFailure);
  co_return common::Fetched<std::vector<SunFrame>>{
      .value = std::move(frames), .fetchedAt = oldestFetch.value_or(base::DateTime::now()), .fromCache = fromCache};
}

QCoro::Task<SunFrameResult> nearestInSunDayFolder(SunDayFolderArchive archive, base::DateTime moment) {
  const std::string url = archive.folderUrl(moment.toUtc());
  const common::CachedTextResult fetched = co_await fetchListing(url);
  if (!fetched.body) co_return listingFailure(archive.source, fetched, archive.atFailureLog, url);
  const std::optional<SunFrame> nearest = nearestSunFrame(archive.framesOf(*fetched.body, url), moment);
  if (!nearest) co_return common::sourceErrorOfOutcome(archive.source, FetchOutcome::notFound, "no frame that day");
  co_return common::Fetched<SunFrame>{
      .value = *nearest, .fetchedAt = fetched.fetchedAt, .fromCache = fetched.fromCache};
}

}  // namespace orvane::weather
