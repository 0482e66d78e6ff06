#include "weather/sun_imagery/sun_frame_source.h"

#include <functional>
#include <optional>
#include <string_view>

#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "weather/sun_imagery/core/sun_frame_listing.h"

namespace orvane::weather {

namespace {

using common::FetchOutcome;

// One archive: where a day's folder is, how its listing reads, what a failed
// request logs.
struct FrameArchive {
  std::function<std::string(const base::DateTime&)> folderUrl;
  std::function<std::vector<SunFrame>(std::string_view listing, const std::string& folderUrl)> framesOf;
  std::string listFailureLog;  // "SDO browse fetch failed ("
  std::string atFailureLog;    // "fetchSunFrameAt failed ("
};

FrameArchive sdoArchive(std::string code) {
  return {
      [](const base::DateTime& day) {
        return sunImageryServiceAddress(kSdoHostKey, kDefaultSdoHost) + sdoDayFolderPath(day);
      },
      [code](std::string_view listing, const std::string& folderUrl) {
        return listedSdoFrames(listing, code, folderUrl);
      },
      "SDO browse fetch failed (",
      "fetchSunFrameAt failed (",
  };
}

FrameArchive gongArchive() {
  return {
      [](const base::DateTime& day) {
        return sunImageryServiceAddress(kGongHostKey, kDefaultGongHost) + gongDayFolderPath(day);
      },
      [](std::string_view listing, const std::string& folderUrl) { return listedGongFrames(listing, folderUrl); },
      "GONG H-alpha browse fetch failed (",
      "_fetchGongHalphaFrameAt failed (",
  };
}

QCoro::Task<common::CachedTextResult> fetchListing(const std::string& url) {
  // A listing without frames is a folder's answer (a new day has none yet),
  // so only an empty body is no listing: it never replaces the last one.
  common::CachedFetchOptions options{.timeout = kSunListingTimeout,
                                     .accepts = [](const std::string& body) { return !body.empty(); }};
  co_return co_await common::fetchCachedText(url, "sun", std::move(options));
}

// Why a listing gave no body; a failed request is logged under `logPrefix`.
FetchOutcome listingFailure(const common::CachedTextResult& fetched, const std::string& logPrefix,
                            const std::string& url) {
  if (fetched.statusCode) return *fetched.statusCode == 404 ? FetchOutcome::notFound : FetchOutcome::server;
  if (!fetched.error) return FetchOutcome::server;
  platform::logLine(logPrefix + platform::redactedUrl(url) + "): " + platform::describeError(fetched.error));
  return common::fetchOutcomeOfError(fetched.error);
}

QCoro::Task<SunFrameListResult> scanDayFolders(FrameArchive archive, base::Duration window) {
  const base::DateTime end = base::DateTime::now().toUtc();
  const base::DateTime start = end - window;
  std::vector<SunFrame> found;
  bool fromCache = false;
  std::optional<base::DateTime> oldestFetch;
  std::optional<FetchOutcome> lastFailure;
  // One folder after the other: the archives' servers are small.
  for (const base::DateTime& day : utcDaysBetween(start, end)) {
    const std::string url = archive.folderUrl(day);
    const common::CachedTextResult fetched = co_await fetchListing(url);
    if (!fetched.body) {
      lastFailure = listingFailure(fetched, archive.listFailureLog, url);
      continue;
    }
    if (fetched.fromCache) fromCache = true;
    if (fetched.fetchedAt && (!oldestFetch || *fetched.fetchedAt < *oldestFetch)) oldestFetch = fetched.fetchedAt;
    for (SunFrame& frame : archive.framesOf(*fetched.body, url)) found.push_back(std::move(frame));
  }
  std::vector<SunFrame> frames = windowFrames(found, start, end);
  if (frames.empty() && lastFailure) co_return SunFrameListResult{.outcome = lastFailure};
  co_return SunFrameListResult{
      .value = std::move(frames), .fetchedAt = oldestFetch.value_or(base::DateTime::now()), .fromCache = fromCache};
}

QCoro::Task<SunFrameResult> nearestInDayFolder(FrameArchive archive, base::DateTime moment) {
  const std::string url = archive.folderUrl(moment.toUtc());
  const common::CachedTextResult fetched = co_await fetchListing(url);
  if (!fetched.body) co_return SunFrameResult{.outcome = listingFailure(fetched, archive.atFailureLog, url)};
  const std::optional<SunFrame> nearest = nearestSunFrame(archive.framesOf(*fetched.body, url), moment);
  if (!nearest) co_return SunFrameResult{.outcome = FetchOutcome::notFound};
  co_return SunFrameResult{.value = *nearest, .fetchedAt = fetched.fetchedAt, .fromCache = fetched.fromCache};
}

}  // namespace

std::string helioviewerScreenshotUrl(const SunImageryChannel& channel, const base::DateTime& moment) {
  if (!channel.helioviewerSourceId) return {};
  return sunImageryServiceAddress(kHelioviewerHostKey, kDefaultHelioviewerHost) +
         helioviewerScreenshotPath(*channel.helioviewerSourceId, channel.helioviewerScale, moment);
}

QCoro::Task<SunFrameListResult> fetchSunFrameList(SunImageryChannel channel, base::Duration window) {
  if (channel.helioviewerSourceId) {
    const base::DateTime now = base::DateTime::now().toUtc();
    std::vector<SunFrame> frames;
    for (const base::DateTime& time : helioviewerFrameTimes(now, window)) {
      frames.push_back({time, helioviewerScreenshotUrl(channel, time)});
    }
    co_return SunFrameListResult{.value = std::move(frames), .fetchedAt = now};
  }
  if (channel.isGongHalpha) co_return co_await fetchGongHalphaFrameList(window);
  if (!channel.sdoCode) {
    co_return SunFrameListResult{.value = std::vector<SunFrame>{}, .fetchedAt = base::DateTime::now()};
  }
  // A local, not a temporary: GCC 12 destroys aggregate temporaries of a
  // co_await expression twice.
  FrameArchive archive = sdoArchive(*channel.sdoCode);
  co_return co_await scanDayFolders(std::move(archive), window);
}

QCoro::Task<SunFrameListResult> fetchGongHalphaFrameList(base::Duration window) {
  FrameArchive archive = gongArchive();
  co_return co_await scanDayFolders(std::move(archive), window);
}

QCoro::Task<SunFrameResult> fetchSunFrameAt(SunImageryChannel channel, base::DateTime moment) {
  if (channel.helioviewerSourceId) {
    co_return SunFrameResult{.value = SunFrame{moment.toUtc(), helioviewerScreenshotUrl(channel, moment)},
                             .fetchedAt = base::DateTime::now()};
  }
  if (channel.isGongHalpha) co_return co_await fetchGongHalphaFrameAt(moment);
  if (!channel.sdoCode) co_return SunFrameResult{.outcome = FetchOutcome::unknown};
  FrameArchive archive = sdoArchive(*channel.sdoCode);
  co_return co_await nearestInDayFolder(std::move(archive), moment);
}

QCoro::Task<SunFrameResult> fetchGongHalphaFrameAt(base::DateTime moment) {
  FrameArchive archive = gongArchive();
  co_return co_await nearestInDayFolder(std::move(archive), moment);
}

}  // namespace orvane::weather
