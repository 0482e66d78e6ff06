#pragma once

#include <string>

#include "weather/sun_imagery/sun_frame_source.h"
#include "weather/sun_imagery/sun_imagery_channel.h"

namespace orvane::weather {

// The Helioviewer screenshot of the channel's source at `moment` (512 × 512
// at the channel's scale); empty for a channel without a Helioviewer source.
std::string helioviewerScreenshotUrl(const SunImageryChannel& channel, const base::DateTime& moment);

// The frames of a channel with a Helioviewer source: screenshots at times
// computed from the window, so nothing is requested and nothing fails.
class HelioviewerFrameSource : public SunFrameSource {
 public:
  explicit HelioviewerFrameSource(SunImageryChannel channel) : channel_(std::move(channel)) {}

  QCoro::Task<SunFrameListResult> frameList(base::Duration window) const override;
  // The screenshot of the moment itself, fetched now.
  QCoro::Task<SunFrameResult> frameAt(base::DateTime moment) const override;

 private:
  SunImageryChannel channel_;
};

}  // namespace orvane::weather
