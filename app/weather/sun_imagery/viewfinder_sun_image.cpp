/*
 * Keeps decoded Sun images in memory for a caller that asks on each drawn frame and cannot wait. A
 * request goes from time slot to image address to decoded image; a miss at either step starts one
 * detached load for the slot and returns nothing. The load fills both tables and raises the
 * revision counter, on which the caller asks again. The tables have no lock, so they must be used
 * from the UI loop alone.
 */
#include "weather/sun_imagery/viewfinder_sun_image.h"

#include <exception>
#include <utility>

#include "common/state/background_activity.h"
#include "common/state/background_work_centre.h"
#include "platform/core/async.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "weather/cards/image_bytes_cache.h"
#include "weather/sun_imagery/sun_frame_source.h"
#include "weather/sun_imagery/tinted_halpha_image.h"

namespace orvane::weather {
namespace {

bool isTintedChannel(const SunImageryChannel& channel) { return channel.sdoCode == kViewfinderTintedSunCode; }

// Tinted images are kept apart from the plain ones of the same address.
std::string imageKey(const SunImageryChannel& channel, const std::string& address) {
  return isTintedChannel(channel) ? "color:" + address : address;
}

base::DateTime notAfterNow(const base::DateTime& utc) {
  const base::DateTime now = base::DateTime::now().toUtc();
  return utc.isAfter(now) ? now : utc;
}

}  // namespace

platform::ValueNotifier<int>& viewfinderSunImageRevision() {
  static platform::ValueNotifier<int> revision{0};
  return revision;
}

std::string viewfinderSunSlotKey(const std::string& code, const base::DateTime& utc) {
  const std::int64_t ms = utc.millisecondsSinceEpoch();
  // Floor, so that a time before 1970 falls into the slot that holds it.
  std::int64_t slot = ms / kViewfinderSunSlotMs;
  // Integer division rounds towards zero. For -1 ms it gives slot 0 with remainder -1, so the slot
  // becomes -1 and starts at -900000; exactly -900000 has remainder 0 and stays in slot -1.
  if (ms % kViewfinderSunSlotMs < 0) --slot;
  return code + "@" + std::to_string(slot * kViewfinderSunSlotMs);
}

QImage tintViewfinderSunImage(const QImage& image) { return tintHalphaImage(image, viewfinderToneCurves()); }

ViewfinderSunImages& ViewfinderSunImages::instance() {
  static ViewfinderSunImages images;
  return images;
}

std::optional<QImage> ViewfinderSunImages::image(const SunImageryChannel& channel, const base::DateTime& time,
                                                 const std::optional<std::string>& activityTitle) {
  if (!channel.sdoCode || channel.sdoCode->empty()) return std::nullopt;
  const base::DateTime utc = time.toUtc();
  const std::string key = viewfinderSunSlotKey(*channel.sdoCode, notAfterNow(utc));
  // The address may be known while its image is gone, after the table was emptied; that counts as
  // a miss too and loads again.
  if (const auto address = slotAddresses_.find(key); address != slotAddresses_.end()) {
    if (const auto found = images_.find(imageKey(channel, address->second)); found != images_.end()) {
      return found->second;
    }
  }
  // The slot is marked before the load starts, since load() removes the mark at its end. insert()
  // reports false for a slot already marked, which keeps repeated requests from starting a second
  // load.
  if (loading_.insert(key).second) platform::runDetached(load(channel, utc, key, activityTitle));
  return std::nullopt;
}

// The parameters are taken by value because the detached coroutine goes on after its caller's
// references may have ended.
QCoro::Task<> ViewfinderSunImages::load(SunImageryChannel channel, base::DateTime utc, std::string slotKey,
                                        std::optional<std::string> activityTitle) {
  std::optional<common::BackgroundWorkHandle> activity;
  if (activityTitle) {
    activity = common::startActivity(common::BackgroundWorkCentre::instance(), common::BackgroundWorkGroup::viewfinder,
                                     "viewfinder:sun_image", common::BackgroundWorkPriority::background,
                                     *activityTitle);
  }
  try {
    const SunFrameResult frame = co_await fetchSunFrameAt(channel, notAfterNow(utc));
    if (!frame) {
      platform::logLine("[viewfinder] no Sun frame for " + slotKey + " (" +
                        std::string(common::fetchOutcomeName(frame.error().outcome())) + ")");
    } else {
      const std::string address = frame->value.url;
      slotAddresses_[slotKey] = address;
      const std::string key = imageKey(channel, address);
      // Neighbouring slots can lead to the same frame; the second one then only records its
      // address and skips the download.
      if (!images_.contains(key)) {
        const QByteArray bytes = co_await loadCachedImageBytes(address);
        // A full-size frame takes a while to decode and tint: off the UI loop.
        QImage decoded = co_await platform::runInBackground([bytes, tinted = isTintedChannel(channel)] {
          const QImage image = decodeImageAtWidth(bytes, std::nullopt);
          return tinted && !image.isNull() ? tintViewfinderSunImage(image) : image;
        });
        if (decoded.isNull()) {
          // Dropped from the file cache, or every retry would read the same
          // broken file instead of downloading again.
          evictCachedImage(address);
          platform::logLine("[viewfinder] Sun image of " + slotKey + " does not decode: " +
                            platform::redactedUrl(address));
        } else {
          images_[key] = std::move(decoded);
          // The 13th image drops all the others and stays as the only one. The copy is cheap, as
          // QImage shares its pixels, and it keeps them alive through clear().
          if (images_.size() > kMaxViewfinderSunImages) {
            QImage kept = images_[key];
            images_.clear();
            images_.emplace(key, std::move(kept));
          }
        }
      }
      // Raised also when the image was there already, because this slot has only now got its
      // address and the sky must ask again.
      if (images_.contains(key)) viewfinderSunImageRevision().setValue(viewfinderSunImageRevision().value() + 1);
    }
  } catch (...) {
    // The sky draws the disc without an image; the next request tries again.
    platform::logLine("[viewfinder] Sun image of " + slotKey + " failed: " +
                      platform::describeError(std::current_exception()));
  }
  // Outside the try block, so it runs after success and failure alike. A slot left marked would
  // never be loaded again.
  loading_.erase(slotKey);
  if (activity) common::completeActivity(*activity);
}

std::optional<QImage> viewfinderSunImage(const SunImageryChannel& channel, const base::DateTime& time,
                                         const std::optional<std::string>& activityTitle) {
  return ViewfinderSunImages::instance().image(channel, time, activityTitle);
}

}  // namespace orvane::weather
