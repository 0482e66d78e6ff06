/*
 * Maps a channel to the archive its past frames come from and forwards list and single-frame
 * requests to it. Each fetch makes its own source, which lives until the awaited call ends.
 */
#include "weather/sun_imagery/sun_frame_source.h"

#include "weather/sun_imagery/gong_halpha_frame_source.h"
#include "weather/sun_imagery/helioviewer_frame_source.h"
#include "weather/sun_imagery/sdo_browse_frame_source.h"

namespace orvane::weather {

// The order matters: a channel made by gongChannel carries both isGongHalpha and an sdoCode, so
// testing the code first would send it to the SDO browse archive.
std::unique_ptr<SunFrameSource> sunFrameSourceFor(const SunImageryChannel& channel) {
  if (channel.helioviewerSourceId) return std::make_unique<HelioviewerFrameSource>(channel);
  if (channel.isGongHalpha) return std::make_unique<GongHalphaFrameSource>();
  if (channel.sdoCode) return std::make_unique<SdoBrowseFrameSource>(*channel.sdoCode);
  return nullptr;
}

QCoro::Task<SunFrameListResult> fetchSunFrameList(SunImageryChannel channel, base::Duration window) {
  // Held in the frame: the source outlives the task it runs.
  const std::unique_ptr<SunFrameSource> source = sunFrameSourceFor(channel);
  if (!source) {
    co_return common::Fetched<std::vector<SunFrame>>{.value = {}, .fetchedAt = base::DateTime::now()};
  }
  co_return co_await source->frameList(window);
}

QCoro::Task<SunFrameResult> fetchSunFrameAt(SunImageryChannel channel, base::DateTime moment) {
  const std::unique_ptr<SunFrameSource> source = sunFrameSourceFor(channel);
  if (!source) {
    // A single frame has no empty value to return, so this case is an error, unlike the list
    // above.
    co_return common::SourceError{
        .kind = common::SourceErrorKind::notConfigured, .source = "Sun frames", .detail = "the channel has no archive"};
  }
  co_return co_await source->frameAt(moment);
}

}  // namespace orvane::weather
