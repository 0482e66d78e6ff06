/*
 * Reads the tracking-rate cap straight from the preferences; the coroutine awaits nothing on the
 * way.
 */
#include "equipment/mount/mount_tracking_rate_ceiling.h"

#include "platform/core/preferences.h"

namespace orvane::equipment {

QCoro::Task<std::optional<double>> mountTrackingRateCeiling() {
  co_return platform::Preferences::instance().getDouble(kMountTrackingRateCeilingKey);
}

}  // namespace orvane::equipment
