#include "weather/space_weather/animation_frame_source.h"

#include <exception>

#include "common/net/cached_fetch.h"
#include "platform/core/log.h"
#include "weather/cards/cached_network_image.h"
#include "weather/space_weather/space_weather_services.h"

namespace orvane::weather {

namespace {

int& precacheCount() {
  static int count = 0;
  return count;
}

}  // namespace

int runningFramePrecaches() { return precacheCount(); }

std::string animationFramesUrl(std::string_view path) { return swpcProductUrl(path); }

QCoro::Task<common::SourceResult<common::Fetched<std::vector<AnimationFrame>>>> fetchAnimationFrames(std::string url) {
  const std::string origin = urlOrigin(spaceWeatherServiceAddress(kSwpcBaseUrlKey, kDefaultSwpcBaseUrl));
  co_return co_await common::sunFetchJson(
      "SWPC animation frames", std::move(url),
      [origin](const nlohmann::json& document) { return parseAnimationFrames(document, origin); }, "space_weather");
}

QCoro::Task<> precacheFrames(std::function<bool()> stillShown, std::vector<AnimationFrame> frames,
                             std::string logPrefix) {
  ++precacheCount();
  const struct Done {
    ~Done() { --precacheCount(); }
  } done;
  for (const AnimationFrame& frame : frames) {
    if (!stillShown()) co_return;
    // One download at a time: each image is awaited before the next starts.
    std::string failure;
    try {
      co_await CachedUrlImage{.url = frame.url}.load();
    } catch (const std::exception& error) {
      failure = error.what();
    }
    if (!failure.empty()) platform::logLine(logPrefix + failure);
  }
}

}  // namespace orvane::weather
