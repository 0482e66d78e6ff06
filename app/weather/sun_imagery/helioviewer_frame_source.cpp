/*
 * Builds screenshot addresses for a channel from times alone, without a listing or a request. Both
 * lookups put the same address builder behind the frame times they return, so the image itself is
 * loaded later from the frame's URL.
 */
#include "weather/sun_imagery/helioviewer_frame_source.h"

#include <vector>

#include "weather/sun_imagery/core/sun_frame_listing.h"
#include "weather/sun_imagery/sun_imagery_services.h"

namespace orvane::weather {

std::string helioviewerScreenshotUrl(const SunImageryChannel& channel, const base::DateTime& moment) {
  if (!channel.helioviewerSourceId) return {};
  return sunImageryServiceAddress(kHelioviewerHostKey, kDefaultHelioviewerHost) +
         helioviewerScreenshotPath(*channel.helioviewerSourceId, channel.helioviewerScale, moment);
}

QCoro::Task<SunFrameListResult> HelioviewerFrameSource::frameList(base::Duration window) const {
  // One reading of the clock serves the frame times and fetchedAt, so the list and its age agree.
  const base::DateTime now = base::DateTime::now().toUtc();
  std::vector<SunFrame> frames;
  for (const base::DateTime& time : helioviewerFrameTimes(now, window)) {
    frames.push_back({time, helioviewerScreenshotUrl(channel_, time)});
  }
  co_return common::Fetched<std::vector<SunFrame>>{.value = std::move(frames), .fetchedAt = now};
}

QCoro::Task<SunFrameResult> HelioviewerFrameSource::frameAt(base::DateTime moment) const {
  // The moment is not moved to one of the times frameList would give.
  co_return common::Fetched<SunFrame>{.value = SunFrame{moment.toUtc(), helioviewerScreenshotUrl(channel_, moment)},
                                      .fetchedAt = base::DateTime::now()};
}

}  // namespace orvane::weather
