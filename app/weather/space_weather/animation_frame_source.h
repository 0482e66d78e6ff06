#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/net/fetched.h"
#include "common/net/source_result.h"
#include "weather/space_weather/core/animation_frames.h"

namespace orvane::weather {

// The URL of an SWPC frame list: the service address (kSwpcBaseUrlKey) and
// `path`.
std::string animationFramesUrl(std::string_view path);

// The frames of the list at `url` (parseAnimationFrames, relative frame
// addresses put under the SWPC service's origin), oldest first, fetched with
// sunFetchJson (the source "SWPC animation frames") under the request kind
// "space_weather". Never throws.
QCoro::Task<common::SourceResult<common::Fetched<std::vector<AnimationFrame>>>> fetchAnimationFrames(std::string url);

// Loads the frame images one after the other into the card picture cache,
// stopping before a frame once `stillShown` answers false. A frame that fails
// is logged as `logPrefix` and the error, and the next one follows.
QCoro::Task<> precacheFrames(std::function<bool()> stillShown, std::vector<AnimationFrame> frames,
                             std::string logPrefix);

// How many frame precaches are running in the process; a precache whose card
// has gone still ends the download it is in (tests wait for none). UI thread.
int runningFramePrecaches();

}  // namespace orvane::weather
