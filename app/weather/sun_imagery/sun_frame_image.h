#pragma once

#include <qcoro/qcorotask.h>

#include <QImage>
#include <cstdint>
#include <string>
#include <variant>

#include "weather/cards/cached_network_image.h"
#include "weather/sun_imagery/tinted_halpha_image.h"

namespace orvane::weather {

// Frames of a tinted channel decode at this width; others at most this one.
inline constexpr int kTintedSunFrameWidth = 1024;
inline constexpr int kSunFrameWidth = 512;

// The image source of one Sun frame, the same for the preloading and the
// viewer so that a preloaded frame is found in the cache.
using SunFrameImage = std::variant<TintedHalphaImage, CachedUrlImage>;

// A tinted channel's frame as a TintedHalphaImage at 1024 pixels; any other
// as a cached picture keyed by the reload counter.
SunFrameImage sunFrameImage(const std::string& url, bool tinted, std::int64_t reloadCounter);

// The decoded frame: tinted frames at their decode width, others scaled down
// to 512 pixels wide, never enlarged.
QCoro::Task<QImage> loadSunFrameImage(SunFrameImage image);

}  // namespace orvane::weather
