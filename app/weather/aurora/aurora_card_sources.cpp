#include "weather/aurora/aurora_card_state.h"
#include "weather/aurora/aurora_data.h"
#include "weather/cards/cached_network_image.h"

namespace orvane::weather {
namespace {

// The identity and age of a pre-loaded picture: revision 0, any cached copy.
QCoro::Task<QImage> preloadCardImage(std::string url) {
  const CachedUrlImage image{.url = std::move(url), .revision = 0, .maxAge = std::nullopt};
  co_return co_await image.load();
}

}  // namespace

AuroraCardSources defaultAuroraCardSources() {
  return AuroraCardSources{
      .pointForecast = &fetchAuroraPointForecast,
      .frames = &fetchAuroraFrames,
      .currentKp = &fetchCurrentKp,
      .archiveRange = &queryAuroraArchiveRange,
      .snapshot = &fetchAuroraSnapshot,
      .preloadImage = &preloadCardImage,
  };
}

}  // namespace orvane::weather
