#pragma once

#include <qcoro/qcorotask.h>

#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"
#include "common/net/cached_fetch.h"
#include "weather/sun_imagery/core/sun_frame.h"
#include "weather/sun_imagery/sun_imagery_channel.h"

namespace orvane::weather {

// The past frames of the Sun image channels: SDO browse and GONG H-alpha day
// folders listed through the card response cache (kind "sun"; a listing read
// once still answers offline), Helioviewer frames computed. None of these
// throws; every failure ends as the result's outcome.

// Time limit of one day folder's listing.
inline constexpr std::chrono::milliseconds kSunListingTimeout{15000};

using SunFrameListResult = common::FetchResult<std::vector<SunFrame>>;
using SunFrameResult = common::FetchResult<SunFrame>;

// The channel's frames of the last `window`, oldest first, at most 60:
// Helioviewer frames for a channel with a Helioviewer source (no request),
// the GONG archive's for an H-alpha channel, the SDO browse archive's for a
// channel with an SDO code, else an empty list. An empty listing body is not
// kept: the stored listing stands in for it. A scan whose day folders all
// failed and found nothing gives the last failure's outcome; otherwise the
// frames found, from the cache when a listing was (fetchedAt: the oldest
// listing's).
QCoro::Task<SunFrameListResult> fetchSunFrameList(SunImageryChannel channel, base::Duration window);
// The same for the GONG H-alpha archive, stations A and Z left out.
QCoro::Task<SunFrameListResult> fetchGongHalphaFrameList(base::Duration window);

// The channel's frame nearest to `moment` in the one day folder of the
// moment's UTC date (a moment just after midnight does not see the day
// before), with the listing's fetchedAt and fromCache; notFound when the
// folder lists none. A Helioviewer channel gives its frame of the moment; a
// channel of no archive gives unknown.
QCoro::Task<SunFrameResult> fetchSunFrameAt(SunImageryChannel channel, base::DateTime moment);
// The same for the GONG H-alpha archive.
QCoro::Task<SunFrameResult> fetchGongHalphaFrameAt(base::DateTime moment);

// The Helioviewer screenshot of the channel's source at `moment` (512 × 512
// at the channel's scale); empty for a channel without a Helioviewer source.
std::string helioviewerScreenshotUrl(const SunImageryChannel& channel, const base::DateTime& moment);

}  // namespace orvane::weather
