#pragma once

#include <qcoro/qcorotask.h>

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "base/date_time.h"
#include "platform/core/value_notifier.h"
#include "weather/sun_imagery/sun_imagery_channel.h"

namespace orvane::weather {

// The real Sun image the viewfinder's sky lays on the Sun's disc. The sky asks
// once per frame it draws, so the answer comes from memory at once: the image
// of the planning time's 15-minute slot when it is loaded, else none while a
// background load fetches the channel's frame nearest that time and raises
// viewfinderSunImageRevision() when it ends, so that the sky draws again.
// UI loop only.

// The length of one slot of time (ms): every time in it shares one image.
inline constexpr std::int64_t kViewfinderSunSlotMs = 900000;
// The most decoded images kept; one more empties the table down to it.
inline constexpr std::size_t kMaxViewfinderSunImages = 12;
// The code of the viewfinder's tinted H-alpha channel.
inline constexpr const char* kViewfinderTintedSunCode = "GONGHACOLOR";

// The counter the viewfinder's sky redraws on; raised once per finished load
// that stored an image. Process-wide.
platform::ValueNotifier<int>& viewfinderSunImageRevision();

// The slot of `code` holding `utc`: the code, "@" and the slot's start as
// milliseconds since 1970 ("GONGHA@1709460000000").
std::string viewfinderSunSlotKey(const std::string& code, const base::DateTime& utc);

// The image: `tintHalphaImage` with the viewfinder's tone curves.
QImage tintViewfinderSunImage(const QImage& image);

// The tables behind the viewfinder's Sun image: the image address found per
// slot, the decoded images per address (tinted ones apart) and the slots
// loading now. One process-wide instance; tests make their own.
class ViewfinderSunImages {
 public:
  static ViewfinderSunImages& instance();

  // The decoded image of the channel's slot of `time` (a future time counts
  // as now) when loaded; otherwise none, and the slot's load starts unless it
  // runs already. A channel without an SDO code has no image. With a title,
  // the load shows as a background activity of the viewfinder.
  std::optional<QImage> image(const SunImageryChannel& channel, const base::DateTime& time,
                              const std::optional<std::string>& activityTitle);

  // One slot's load: the channel's frame nearest `utc` (now when `utc` lies
  // ahead), its bytes through the Sun image file cache, decoded at full size
  // and tinted for the tinted channel. No failure leaves it: a missing frame
  // or a failed download or decoding is logged and leaves the slot without
  // an image, to be tried again on the next request (bytes that do not decode
  // are dropped from the file cache first, so that the retry downloads).
  QCoro::Task<> load(SunImageryChannel channel, base::DateTime utc, std::string slotKey,
                     std::optional<std::string> activityTitle);

  // Whether a slot's load is running.
  bool isLoading(const std::string& slotKey) const { return loading_.contains(slotKey); }
  std::size_t imageCount() const { return images_.size(); }

 private:
  std::map<std::string, std::string> slotAddresses_;
  std::map<std::string, QImage> images_;
  std::set<std::string> loading_;
};

// ViewfinderSunImages::instance().image(...): what the viewfinder's sky asks.
std::optional<QImage> viewfinderSunImage(const SunImageryChannel& channel, const base::DateTime& time,
                                         const std::optional<std::string>& activityTitle);

}  // namespace orvane::weather
