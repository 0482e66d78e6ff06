#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"
#include "common/net/fetched.h"
#include "common/net/source_result.h"
#include "weather/sun_imagery/core/sun_frame.h"
#include "weather/sun_imagery/sun_imagery_channel.h"

namespace orvane::weather {

// The past frames of the Sun image channels: SDO browse and GONG H-alpha day
// folders listed through the card response cache (kind "sun"; a listing read
// once still answers offline), Helioviewer frames computed. None of these
// throws; every failure ends as the result's error.

// Time limit of one day folder's listing.
inline constexpr std::chrono::milliseconds kSunListingTimeout{15000};

using SunFrameListResult = common::SourceResult<common::Fetched<std::vector<SunFrame>>>;
using SunFrameResult = common::SourceResult<common::Fetched<SunFrame>>;

// Where one archive's past frames come from; one implementation per archive.
class SunFrameSource {
 public:
  virtual ~SunFrameSource() = default;

  // The frames of the last `window`, oldest first, at most 60. A source that
  // lists day folders gives, when they all failed and found nothing, the last
  // failure's error; otherwise the frames found, from the cache when a
  // listing was (fetchedAt: the oldest listing's).
  virtual QCoro::Task<SunFrameListResult> frameList(base::Duration window) const = 0;
  // The frame nearest to `moment`, with the listing's fetchedAt and fromCache.
  // A day-folder source looks in the one folder of the moment's UTC date (a
  // moment just after midnight does not see the day before); notFound when
  // the folder lists none.
  virtual QCoro::Task<SunFrameResult> frameAt(base::DateTime moment) const = 0;
};

// The source of the channel's frames: Helioviewer for a channel with a
// Helioviewer source (no request), the GONG archive for an H-alpha channel,
// the SDO browse archive for a channel with an SDO code; none for a channel
// of no archive.
std::unique_ptr<SunFrameSource> sunFrameSourceFor(const SunImageryChannel& channel);

// The channel's source's frameList; an empty list for a channel of no
// archive.
QCoro::Task<SunFrameListResult> fetchSunFrameList(SunImageryChannel channel, base::Duration window);
// The channel's source's frameAt; for a channel of no archive an error whose
// outcome is unknown.
QCoro::Task<SunFrameResult> fetchSunFrameAt(SunImageryChannel channel, base::DateTime moment);

}  // namespace orvane::weather
